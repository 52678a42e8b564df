#pragma once
// Loopback TCP for the agent link: a listener on 127.0.0.1, accepted connections with their peer's
// address, reads that wait at most until a deadline, writes that never raise SIGPIPE, shut-downs
// that end another thread's blocking read, and a probe of whether the peer is still there.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "base/error.h"

namespace kelvane {

using SocketClock = std::chrono::steady_clock;

// An owned socket; move-only, closed when dropped.
class Socket {
 public:
  Socket() = default;
  explicit Socket(int handle) : handle_(handle) {}
  Socket(Socket&& other) noexcept : handle_(other.release()) {}
  Socket& operator=(Socket&& other) noexcept;
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  ~Socket() { close(); }
  bool is_open() const { return handle_ >= 0; }
  int handle() const { return handle_; }
  int release();
  void close();

 private:
  int handle_ = -1;
};

struct PeerAddress {
  std::array<std::uint8_t, 4> ip{};  // IPv4, in network order
  std::uint16_t port = 0;
};

// True for an address in 127.0.0.0/8.
constexpr bool is_loopback(const PeerAddress& peer) { return peer.ip[0] == 127; }

struct Accepted {
  Socket socket;
  PeerAddress peer;
};

// A listener bound to 127.0.0.1 on a port the system chooses; the error is the system's text.
Result<Socket> listen_on_loopback();

// The port a listener or connection is bound to here.
Result<std::uint16_t> local_port(const Socket& socket);

// Waits at most `wait` for a connection; none when the wait ran out, the error when accept failed.
Result<std::optional<Accepted>> accept_within(const Socket& listener, std::chrono::milliseconds wait);

// A connection to 127.0.0.1 at `port`.
Result<Socket> connect_to_loopback(std::uint16_t port);

// The same, giving up after `wait`; the connection then sends small writes at once (no Nagle delay,
// whose failure is ignored).
Result<Socket> connect_to_loopback_within(std::uint16_t port, std::chrono::milliseconds wait);

// A second handle on the same connection: shutting either down ends reads on both.
Result<Socket> duplicate_socket(const Socket& socket);

// What a read came to.
enum class ReadEnd : std::uint8_t { Data, Ended, TimedOut, Failed };
struct ReadResult {
  ReadEnd end = ReadEnd::Failed;
  std::size_t count = 0;  // bytes read when Data
};

// Reads what has arrived, at most `into.size()` bytes; without a deadline waits as long as it takes.
// The deadline is a poll with a timeout, never a socket option.
ReadResult read_some(const Socket& socket, std::span<char> into, std::optional<SocketClock::time_point> deadline);

// Writes every byte, never raising SIGPIPE on a closed peer. With a deadline, a peer that stops
// reading fails the write with a time-out once the deadline passes, instead of holding the
// writer for ever.
Status write_all(const Socket& socket, std::string_view bytes,
                 std::optional<SocketClock::time_point> deadline = std::nullopt);

// Errors ignored: a socket already closed by its peer has nothing to shut.
void shut_down_both(const Socket& socket);
void shut_down_sending(const Socket& socket);

// Whether bytes have arrived that no read has taken yet.
bool has_bytes_waiting(const Socket& socket);

// Waits, at most until the deadline, for bytes to read or the peer's end, and takes none: false at
// the deadline or on an error.
bool wait_for_bytes(const Socket& socket, std::optional<SocketClock::time_point> deadline);

// Whether the program at the other end of this loopback connection runs as this user: the
// connection's far end, looked up in the system's table of TCP sockets, must be owned by this
// process's user. An error when the table cannot be read or does not list the connection.
Result<bool> peer_is_this_user(const Socket& socket);

// Whether the peer is still connected: a byte waiting or nothing yet is alive; an ended stream or
// a failed peek is not. Takes nothing from the stream.
bool peer_alive(const Socket& socket);

}  // namespace kelvane
