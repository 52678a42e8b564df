#pragma once
// One connection of the agent link: the hello, the request loop, the limits (hello deadline, line
// length, answer length, request rate, agents) and the answer envelope.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/socket.h"
#include "remote/link_state.h"
#include "remote/link_tools.h"

namespace kelvane {

inline constexpr std::size_t max_line = 65536;
inline constexpr std::size_t link_read_buffer = 8192;
// Short: a real agent sends its hello with the connection, and a connection that says nothing
// holds one of the waiting places until then.
inline constexpr auto hello_deadline = std::chrono::seconds(2);
// How long one answer may take to go out: an agent that stops reading is let go, not waited for.
inline constexpr auto answer_write_wait = std::chrono::seconds(10);
inline constexpr auto linger_time = std::chrono::milliseconds(250);
inline constexpr std::uint32_t most_requests_a_second = 30;

// A buffered reader over a socket with an optional deadline.
struct LineReader {
  const Socket& socket;
  std::optional<SocketClock::time_point> deadline;
  std::array<char, link_read_buffer> buffer{};
  std::size_t start = 0;
  std::size_t end = 0;
};

enum class LineEnd : std::uint8_t { Line, TooLong, Closed };

// Up to and including the first line feed, at most max_line + 1 bytes: the line less its line feed
// and one carriage return before it; Closed on an error, a time-out, an end inside the line or text
// that is not UTF-8.
LineEnd read_request_line(LineReader& reader, std::string& line);

// The connection thread's body.
void serve_connection(Socket socket, ConnectionContext context);

// What a hello line comes to before the agents are counted: closed without a word (not JSON, no
// object, or not the link's token), refused with a code and message, or accepted at a level with
// the agent's cleaned name.
struct HelloVerdict {
  enum class Kind : std::uint8_t { Close, Refuse, Accept };
  Kind kind = Kind::Close;
  ErrorCode code = ErrorCode::Refused;
  std::string message;
  LinkLevel level = LinkLevel::Off;
  std::string name;
};
HelloVerdict judge_hello(std::string_view line, const LinkState& state);

// True when the hello was accepted and answered.
bool read_hello(LineReader& reader, const Socket& socket, ConnectionContext& context);

// One connection's count of request lines in the second its window began.
struct RateWindow {
  std::optional<SocketClock::time_point> start;
  std::uint32_t count = 0;
};

// The answer to one request line (less its line end) read at `now` on a greeted connection: the
// checks in order, then the tool on the current snapshot.
nlohmann::json answer_request(std::string_view line, LinkState& state, RateWindow& window, SocketClock::time_point now,
                              const std::function<bool()>& peer_alive);

// Answers lines until the connection ends, a line is too long or an answer cannot be written.
void serve_requests(LineReader& reader, const Socket& socket, LinkState& state);

// Control characters dropped, the first 40 characters kept, white space trimmed; "agent" when
// nothing is left.
std::string clean_client_name(std::string_view name);

// Writes the answer, shuts the sending side and reads on for at most 250 ms, so the client gets the
// answer rather than a reset.
void answer_and_linger(const Socket& socket, const nlohmann::json& answer);

// Compact, keys sorted, one line feed; an answer past max_line goes out as "unavailable". Fails
// when the agent has not taken it within answer_write_wait.
Status write_answer_line(const Socket& socket, const nlohmann::json& answer);

// Takes the result whole: a tool's answer can be a large tree, moved in rather than copied.
nlohmann::json make_answer(std::optional<std::uint64_t> id, ToolAnswer result);

// {"code": …, "message": …}
nlohmann::json error_object(ErrorCode code, std::string_view message);

// Whether a and b are equal, in a time that does not depend on where they differ.
bool same_token(std::string_view a, std::string_view b);

}  // namespace kelvane
