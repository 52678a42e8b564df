// What kelvane --mcp reads from the game: the hello answer (a line of at most 1 MiB) and then answer
// lines of at most the hello's max_line, arriving through a socket as the game sends them. The
// limit never passes the protocol's own, and an "ok" answer's text reads back as its value.
#include <sys/socket.h>

#include <cstdint>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_check.h"
#include "platform/socket.h"
#include "remote/link_client.h"
#include "remote/link_protocol.h"
#include "remote/strict_json.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Within what one socket buffer holds, so the whole input goes in before reading starts.
  if (size > 100000) return 0;
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return 0;
  const Socket game(ends[0]);
  LinkReader reader;
  reader.socket = Socket(ends[1]);
  int room = 1 << 20;
  ::setsockopt(game.handle(), SOL_SOCKET, SO_SNDBUF, &room, sizeof room);
  if (!write_all(game, fuzz::as_text(data, size))) return 0;
  shut_down_sending(game);
  reader.deadline = SocketClock::now() + std::chrono::seconds(5);

  auto hello = read_link_line(reader, hello_answer_max_bytes);
  if (!hello) return 0;
  LinkOutcome link = read_hello_answer(*hello);
  if (!link) {
    fuzz::check(!link.error().empty(), "a hello refused without a reason");
    return 0;
  }
  fuzz::check(link->max_line <= max_line, "max_line past the protocol's own");
  for (;;) {
    auto answer = read_link_line(reader, static_cast<std::size_t>(link->max_line));
    if (!answer) break;
    const ToolResult result = answer_to_result(*answer);
    if (answer->is_object() && answer->contains("ok")) {
      fuzz::check(!result.is_error, "an ok answer flagged as an error");
      nlohmann::json again;
      fuzz::check(parse_strict_json(result.text, again) && again == (*answer)["ok"],
                  "an ok answer's text does not read back as its value");
    } else {
      fuzz::check(result.is_error, "an answer without ok is not flagged");
    }
  }
  return 0;
}
