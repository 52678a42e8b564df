// The names of files added to a report (`attachment_name`, `attachment_kind`): UTF-8 with no control
// character and no slash whatever the path held, cut to 80 characters keeping an extension, a name
// made once staying as it is, and a kind only for the twelve extensions.
#include <cstdint>
#include <filesystem>
#include <string>

#include "base/utf8.h"
#include "fuzz/fuzz_check.h"
#include "menu/form/attachment.h"
#include "menu/form/attachment_name.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::as_text(data, size);
  (void)attachment_kind(text);
  // A path holds no NUL byte; the picker's output is cut there as the system would.
  const std::filesystem::path path(std::string(text.substr(0, text.find('\0'))));
  const std::string name = attachment_name(path);
  fuzz::check(is_valid_utf8(name), "a name is not UTF-8");
  for (std::size_t at = 0; at < name.size();) {
    const std::optional<char32_t> c = decode_utf8(name, at);
    fuzz::check(c && *c >= 0x20 && !(*c >= 0x7F && *c <= 0x9F) && *c != U'/' && *c != U'\\',
                "a name holds a control character or a slash");
  }
  fuzz::check(attachment_name(std::filesystem::path(name)) == name || name == "." || name == "..",
              "a name made again is different");
  const std::optional<AttachmentKind> kind = attachment_kind(name);
  if (!kind) return 0;
  fuzz::check(utf8_length(name) <= max_attachment_name_characters, "a name of a kind is over 80 characters");
  fuzz::check(name.ends_with("." + kind->extension) && kind->extension.size() <= 5, "the kind is not the name's end");
  fuzz::check(!kind->type.empty(), "a kind without a type");
  return 0;
}
