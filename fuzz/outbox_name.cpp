// The courier's reading of outbox file names (`outbox_entry`) and the install id file's text: a name
// is a report only when it ends in ".json" with a dash before, its id what lies between; every name
// the saver writes reads back to its own id; an install id is 32 lower-case hexadecimal digits and
// nothing else (a NUL byte or any other stray byte refuses it). Input: a file name; then the same
// bytes as an install file.
#include <cstdint>
#include <filesystem>
#include <string>

#include "base/utf8.h"
#include "feedback/outbox_files.h"
#include "fuzz/fuzz_check.h"
#include "session/folder_entries.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::as_text(data, size);

  const std::filesystem::path folder = "/outbox";
  const std::string name(text);
  if (name.find('/') == std::string::npos && name.find('\0') == std::string::npos && name != "." && name != "..") {
    const auto entry = outbox_entry(folder / name);
    if (entry) {
      fuzz::check(entry->first == folder / name, "an entry is not the file listed");
      fuzz::check(name.ends_with(".json") && is_valid_utf8(name), "a name that is no report's is posted");
      const std::size_t dash = name.find('-');
      fuzz::check(dash != std::string::npos && dash + 5 < name.size(), "a name without a dash is posted");
      fuzz::check(entry->second == name.substr(dash + 1, name.size() - 5 - dash - 1), "the id is not the name's");
    }
    // The saver's own names, with this text as the id: each is posted and matched by that id.
    if (is_valid_utf8(name) && !name.empty()) {
      const std::string written = outbox_file_name(std::uint64_t(size) * 1'000'003, name);
      const auto again = outbox_entry(folder / written);
      fuzz::check(again && again->second == name, "a saved report's name does not read back to its id");
    }
  }

  const std::optional<std::string> id = install_id_in(text);
  if (id) {
    fuzz::check(id->size() == 32 && id->find_first_not_of("0123456789abcdef") == std::string::npos,
                "an install id is not 32 lower-case hexadecimal digits");
    fuzz::check(text.find('\0') == std::string_view::npos, "an install file holding NUL is read");
    fuzz::check(trim_unicode(text) == *id, "the install id is not the file's trimmed text");
    fuzz::check(install_id_in(*id) == id, "an install id does not read back");
  }
  return 0;
}
