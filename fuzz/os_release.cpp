// /etc/os-release as the report's system line reads it (`os_release_pretty_name`, `os_version_line`):
// PRETTY_NAME's last value, unquoted, on one line and not blank; the line is never empty.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/os_version.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::as_text(data, size);
  const std::optional<std::string> name = os_release_pretty_name(text);
  if (name) {
    fuzz::check(name->find('\n') == std::string::npos, "the name spans lines");
    fuzz::check(name->find_first_not_of(" \t\r") != std::string::npos, "a blank name is given");
    fuzz::check(text.find("PRETTY_NAME=") != std::string_view::npos, "a name without the key");
    fuzz::check(name->size() <= text.size(), "the name is longer than the file");
  }
  const std::string line = os_version_line(std::string(text), std::nullopt, "6.1.0");
  fuzz::check(!line.empty(), "the system line is empty");
  fuzz::check(name ? line == *name : line == "Linux 6.1.0", "the system line is not the name or its fallback");
  return 0;
}
