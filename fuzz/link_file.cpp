// The link file mcp.json as kelvane --mcp reads it: a port and token that read back as themselves
// when the game's writer writes them, and no file holding NUL taken.
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "remote/link_client.h"
#include "remote/link_state.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::as_text(data, size);
  const auto found = read_link_file(text, "mcp.json");
  if (!found) {
    fuzz::check(!found.error().empty(), "a refusal without a reason");
    return 0;
  }
  fuzz::check(text.find('\0') == std::string_view::npos, "a link file holding NUL was read");
  const std::string written = link_file_text(found->port, found->token, 4242);
  const auto again = read_link_file(written, "mcp.json");
  fuzz::check(again && again->port == found->port && again->token == found->token,
              "the link file the game writes does not read back");
  return 0;
}
