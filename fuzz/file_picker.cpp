// The open-file dialog's output as the report form takes it: `picked_paths` cuts it into paths, and
// each goes through `add_attachment` as the form adds picked files. A relative path is taken inside
// a scratch folder holding a picture, a text and a log too big to attach, so the checks meet real
// files; the draft never holds more files or bytes than it takes, nor one path twice.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "menu/form/attachment.h"
#include "platform/file_picker.h"

using namespace kelvane;
namespace fs = std::filesystem;

namespace {

const fs::path& picked_folder() {
  static const fs::path folder = [] {
    const fs::path made = fuzz::scratch_folder() / "picked";
    fs::create_directories(made / "sub");
    std::ofstream(made / "fish.png", std::ios::binary) << "\x89PNG\r\n\x1a\n";
    std::ofstream(made / "notes.txt") << "a note\n";
    std::ofstream(made / "sub" / "clip.mp4", std::ios::binary) << "....ftyp";
    std::ofstream(made / "big.log").close();
    fs::resize_file(made / "big.log", max_attachment_bytes + 1);
    return made;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view output = fuzz::as_text(data, size);
  const std::vector<fs::path> paths = picked_paths(output);
  std::size_t feeds = 0;
  for (const char c : output) feeds += c == '\n' ? 1 : 0;
  fuzz::check(paths.size() <= feeds + 1, "more paths than lines");
  std::vector<Attachment> files;
  for (const fs::path& picked : paths) {
    const std::string text = picked.string();
    fuzz::check(!text.empty() && text.find('\n') == std::string::npos,
                "a path holds its line's end or nothing");
    const fs::path path = picked.is_absolute() ? picked : picked_folder() / picked;
    std::expected<Attachment, AttachmentRefusal> added = add_attachment(path, files);
    if (!added) {
      fuzz::check(!attachment_message(added.error()).empty(), "a refusal without its message");
      continue;
    }
    for (const Attachment& kept : files) fuzz::check(fs::path(kept.path) != path, "one file added twice");
    files.push_back(std::move(*added));
  }
  std::uint64_t bytes = 0;
  for (const Attachment& kept : files) bytes += kept.size;
  fuzz::check(files.size() <= max_attachments && bytes <= max_attachments_bytes, "a draft over its limits");
  return 0;
}
