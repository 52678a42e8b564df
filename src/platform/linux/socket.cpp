/*
 * Wraps IPv4 TCP sockets on the loopback address: listening, accepting, connecting, and reading
 * and writing with optional deadlines. Timed operations try without blocking, wait in poll for the
 * time that is left, and try again, so an interrupted or early wake-up does not count as a
 * timeout. A Socket owns its descriptor and closes it, while the free functions only borrow it.
 * System failures come back as the text of errno, except in reads, which return a ReadEnd instead.
 * One check looks up which user owns the other end of a connection.
 */
#include "platform/socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace kelvane {

namespace {

std::unexpected<Error> os_fail(int error_number) { return fail("{}", std::strerror(error_number)); }

sockaddr_in loopback_address(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// Milliseconds left until the deadline for poll, rounded up so a wait never ends early; -1 waits.
int poll_timeout(std::optional<SocketClock::time_point> deadline) {
  if (!deadline) return -1;
  const auto left = *deadline - SocketClock::now();
  if (left <= SocketClock::duration::zero()) return 0;
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
  // Capped at 1,000,000 ms to fit poll's int. Callers loop and look at the clock again after a
  // zero, so the cap only adds a wake-up and does not end a longer wait.
  return ms > 1'000'000 ? 1'000'000 : int(ms);
}

}  // namespace

Socket& Socket::operator=(Socket&& other) noexcept {
  // Without this test, a self-move would close the very descriptor it is meant to keep.
  if (this != &other) {
    close();
    handle_ = other.release();
  }
  return *this;
}

int Socket::release() {
  const int handle = handle_;
  handle_ = -1;
  return handle;
}

void Socket::close() {
  if (handle_ >= 0) ::close(handle_);
  handle_ = -1;
}

Result<Socket> listen_on_loopback() {
  Socket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!socket.is_open()) return os_fail(errno);
  // Port 0 lets the system pick a free port; local_port then tells which one it was.
  const sockaddr_in address = loopback_address(0);
  if (::bind(socket.handle(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return os_fail(errno);
  if (::listen(socket.handle(), SOMAXCONN) != 0) return os_fail(errno);
  return socket;
}

Result<std::uint16_t> local_port(const Socket& socket) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (::getsockname(socket.handle(), reinterpret_cast<sockaddr*>(&address), &length) != 0) return os_fail(errno);
  return ntohs(address.sin_port);
}

Result<std::optional<Accepted>> accept_within(const Socket& listener, std::chrono::milliseconds wait) {
  pollfd waiting{listener.handle(), POLLIN, 0};
  const int ready = ::poll(&waiting, 1, int(wait.count()));
  // An interrupted wait is reported like one in which nobody connected, so a caller that wants the
  // full time has to call again.
  if (ready < 0) return errno == EINTR ? Result<std::optional<Accepted>>(std::nullopt) : os_fail(errno);
  if (ready == 0) return std::nullopt;
  sockaddr_in address{};
  socklen_t length = sizeof address;
  Socket socket(::accept4(listener.handle(), reinterpret_cast<sockaddr*>(&address), &length, SOCK_CLOEXEC));
  if (!socket.is_open()) return os_fail(errno);
  Accepted accepted{std::move(socket), {}};
  if (address.sin_family == AF_INET) {
    std::memcpy(accepted.peer.ip.data(), &address.sin_addr.s_addr, 4);
    accepted.peer.port = ntohs(address.sin_port);
  }
  return std::optional<Accepted>(std::move(accepted));
}

Result<Socket> connect_to_loopback(std::uint16_t port) {
  Socket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!socket.is_open()) return os_fail(errno);
  const sockaddr_in address = loopback_address(port);
  while (::connect(socket.handle(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    if (errno != EINTR) return os_fail(errno);
  }
  return socket;
}

Result<Socket> connect_to_loopback_within(std::uint16_t port, std::chrono::milliseconds wait) {
  Socket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!socket.is_open()) return os_fail(errno);
  const sockaddr_in address = loopback_address(port);
  if (::connect(socket.handle(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    // In both cases the connection attempt goes on in the kernel, so it is waited for rather than
    // started again.
    if (errno != EINPROGRESS && errno != EINTR) return os_fail(errno);
    const auto deadline = SocketClock::now() + wait;
    for (;;) {
      pollfd waiting{socket.handle(), POLLOUT, 0};
      const int ready = ::poll(&waiting, 1, poll_timeout(deadline));
      if (ready < 0 && errno == EINTR) continue;
      if (ready < 0) return os_fail(errno);
      if (ready == 0) {
        // A zero from poll may come from the cap in poll_timeout, so only the clock decides that
        // the time is up.
        if (SocketClock::now() >= deadline) return os_fail(ETIMEDOUT);
        continue;
      }
      break;
    }
    // Becoming writable only says that the attempt has ended. SO_ERROR tells how, and this is
    // where a refused connection shows up.
    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(socket.handle(), SOL_SOCKET, SO_ERROR, &error, &size) != 0) return os_fail(errno);
    if (error != 0) return os_fail(error);
  }
  // Back to blocking mode, because write_all without a deadline relies on send waiting for room
  // and would treat EAGAIN as a failure.
  const int flags = ::fcntl(socket.handle(), F_GETFL);
  if (flags < 0 || ::fcntl(socket.handle(), F_SETFL, flags & ~O_NONBLOCK) != 0) return os_fail(errno);
  // Small writes go out at once instead of being held back to be joined with later ones.
  const int on = 1;
  (void)::setsockopt(socket.handle(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return socket;
}

Result<Socket> duplicate_socket(const Socket& socket) {
  // Both descriptors refer to one connection: closing one leaves the other usable, but a shutdown
  // through either affects both.
  Socket copy(::fcntl(socket.handle(), F_DUPFD_CLOEXEC, 0));
  if (!copy.is_open()) return os_fail(errno);
  return copy;
}

namespace {

enum class Readable : std::uint8_t { Yes, TimedOut, Failed };

// Waits until bytes or the peer's end can be read, at most until the deadline; takes none.
Readable wait_readable(const Socket& socket, std::optional<SocketClock::time_point> deadline) {
  for (;;) {
    pollfd waiting{socket.handle(), POLLIN, 0};
    const int ready = ::poll(&waiting, 1, poll_timeout(deadline));
    // An error or hang-up also counts as readable; the recv that follows finds out which it is.
    if (ready > 0) return Readable::Yes;
    if (ready < 0 && errno != EINTR) return Readable::Failed;
    if (ready == 0 && deadline && SocketClock::now() >= *deadline) return Readable::TimedOut;
  }
}

}  // namespace

ReadResult read_some(const Socket& socket, std::span<char> into, std::optional<SocketClock::time_point> deadline) {
  for (;;) {
    const Readable readable = wait_readable(socket, deadline);
    if (readable == Readable::Failed) return {ReadEnd::Failed, 0};
    if (readable == Readable::TimedOut) return {ReadEnd::TimedOut, 0};
    // Does not block even if the bytes poll reported are gone by now; EAGAIN then leads back to
    // the wait, so the deadline holds.
    const ssize_t n = ::recv(socket.handle(), into.data(), into.size(), MSG_DONTWAIT);
    if (n > 0) return {ReadEnd::Data, std::size_t(n)};
    // Zero means the peer has finished sending. The buffer must not be empty, since a zero-length
    // recv also returns 0 and would be taken for the end.
    if (n == 0) return {ReadEnd::Ended, 0};
    if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
    return {ReadEnd::Failed, 0};
  }
}

Status write_all(const Socket& socket, std::string_view bytes, std::optional<SocketClock::time_point> deadline) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error instead of a SIGPIPE.
    // With no deadline, send itself blocks until there is room. On failure part of the bytes may
    // already be sent, and the result does not say how many.
    const ssize_t n = ::send(socket.handle(), bytes.data(), bytes.size(), MSG_NOSIGNAL | (deadline ? MSG_DONTWAIT : 0));
    if (n >= 0) {
      bytes.remove_prefix(std::size_t(n));
      continue;
    }
    if (errno == EINTR) continue;
    if (!deadline || (errno != EAGAIN && errno != EWOULDBLOCK)) return os_fail(errno);
    // The peer's window is full: wait for room, at most until the deadline.
    pollfd waiting{socket.handle(), POLLOUT, 0};
    const int ready = ::poll(&waiting, 1, poll_timeout(deadline));
    if (ready < 0 && errno != EINTR) return os_fail(errno);
    if (ready == 0 && SocketClock::now() >= *deadline) return os_fail(ETIMEDOUT);
  }
  return {};
}

// Peeks, so the byte stays for the next read. No bytes yet, the peer's end and an error all give
// false.
bool has_bytes_waiting(const Socket& socket) {
  char byte = 0;
  return ::recv(socket.handle(), &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
}

bool wait_for_bytes(const Socket& socket, std::optional<SocketClock::time_point> deadline) {
  // The peer's end also gives true here, so the next read may return Ended rather than data.
  return wait_readable(socket, deadline) == Readable::Yes;
}

Result<bool> peer_is_this_user(const Socket& socket) {
  sockaddr_in near{}, far{};
  socklen_t near_size = sizeof near, far_size = sizeof far;
  if (::getsockname(socket.handle(), reinterpret_cast<sockaddr*>(&near), &near_size) != 0) return os_fail(errno);
  if (::getpeername(socket.handle(), reinterpret_cast<sockaddr*>(&far), &far_size) != 0) return os_fail(errno);
  if (near.sin_family != AF_INET || far.sin_family != AF_INET) return fail("not an IPv4 connection");
  // Each line of /proc/net/tcp: "sl local rem st queues timer retransmits uid ...", an address being
  // the raw 32-bit IPv4 value in hex, a colon and the port in hex. The far end's own socket lists
  // the far address as its local one and ours as its remote one.
  std::FILE* table = std::fopen("/proc/net/tcp", "re");
  if (!table) return os_fail(errno);
  char line[512];
  // Optional, because uid 0 is a real owner and must differ from a connection that was not found.
  std::optional<unsigned long> owner;
  while (std::fgets(line, sizeof line, table)) {
    unsigned local_ip = 0, local_port = 0, remote_ip = 0, remote_port = 0, state = 0;
    unsigned long uid = 0;
    // The heading line does not fit this pattern and is skipped, as is any line that does not
    // yield all six values.
    if (std::sscanf(line, " %*u: %8X:%4X %8X:%4X %2X %*X:%*X %*X:%*X %*X %lu", &local_ip, &local_port, &remote_ip,
                    &remote_port, &state, &uid) != 6) {
      continue;
    }
    if (local_ip == far.sin_addr.s_addr && local_port == ntohs(far.sin_port) && remote_ip == near.sin_addr.s_addr &&
        remote_port == ntohs(near.sin_port)) {
      owner = uid;
      break;
    }
  }
  std::fclose(table);
  if (!owner) return fail("the connection is not in the system's table of TCP sockets");
  return *owner == static_cast<unsigned long>(::geteuid());
}

void shut_down_both(const Socket& socket) { ::shutdown(socket.handle(), SHUT_RDWR); }

// The peer reads an end of stream, while this side can still receive its answer.
void shut_down_sending(const Socket& socket) { ::shutdown(socket.handle(), SHUT_WR); }

bool peer_alive(const Socket& socket) {
  char byte = 0;
  const ssize_t n = ::recv(socket.handle(), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  // Unread bytes count as alive even if the peer has already closed; its end shows only once they
  // have been read.
  if (n > 0) return true;
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
  return false;
}

}  // namespace kelvane
