#pragma once
// Reading a loopback peer's answers line by line, as the link's clients in the tests do.

#include <optional>
#include <string>

#include "platform/socket.h"

namespace kelvane {

// The next line from the socket, less its line feed, with what came after it kept in `pending`;
// none when the stream ends or `until` passes first.
inline std::optional<std::string> read_socket_line(const Socket& socket, std::string& pending,
                                                   SocketClock::time_point until) {
  for (;;) {
    if (const auto feed = pending.find('\n'); feed != std::string::npos) {
      std::string line = pending.substr(0, feed);
      pending.erase(0, feed + 1);
      return line;
    }
    char buffer[8192];
    const ReadResult read = read_some(socket, buffer, until);
    if (read.end != ReadEnd::Data) return std::nullopt;
    pending.append(buffer, read.count);
  }
}

}  // namespace kelvane
