#pragma once
// The client end of the agent link inside `kelvane --mcp`: finds the game through `mcp.json`, says
// hello, forwards tool calls and turns answers into tool results. Every failure is one sentence (a
// reason) handed on to the assistant; nothing here ends the process or takes a lock.

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/socket.h"
#include "remote/json_rpc.h"

namespace kelvane {

inline constexpr std::size_t hello_answer_max_bytes = std::size_t{1} << 20;
inline constexpr auto link_connect_wait = std::chrono::seconds(5);
inline constexpr auto link_hello_wait = std::chrono::seconds(5);
inline constexpr auto link_answer_wait = std::chrono::seconds(75);
inline constexpr std::uint64_t link_version = 1;

// A buffered reader over the connection's first handle.
struct LinkReader {
  Socket socket;
  std::optional<SocketClock::time_point> deadline;
  std::array<char, 8192> buffer{};
  std::size_t start = 0;
  std::size_t end = 0;
};

// One open connection, made by a successful hello. Used by one caller at a time.
struct LinkConnection {
  std::string tier;
  std::vector<std::string> tools;  // each element of the hello's `tools`, compact JSON text
  std::uint64_t max_line = 0;
  LinkReader reader;
  Socket writer;  // a second handle on the same connection
  std::uint64_t next_id = 1;
};

// A connection or the reason there is none.
using LinkOutcome = std::expected<LinkConnection, std::string>;

LinkOutcome connect_link(const std::filesystem::path& data_folder, std::string_view client_name);

// Where the link file says the game listens.
struct LinkFile {
  std::uint16_t port = 0;
  std::string token;
};

// The link file's text (`file` is its path, for the reasons): the port and token, or the
// bad-link-file or version reason.
std::expected<LinkFile, std::string> read_link_file(std::string_view text, const std::filesystem::path& file);

// The hello answer's tier, tools and max_line (held to the protocol's own limit), with no sockets
// yet; or the reason it gives no link (busy, refused, unreadable).
LinkOutcome read_hello_answer(const nlohmann::json& answer);

// A reason when the request, with the largest id, would be longer than `max_line` bytes.
std::optional<std::string> check_request_size(std::uint64_t max_line, std::string_view tool,
                                              const nlohmann::json& args);

// One request and its answer object, or the reason the connection is no longer to be trusted.
std::expected<nlohmann::json, std::string> forward_tool_call(LinkConnection& link, std::string_view tool,
                                                             const nlohmann::json& args);

// One line of at most `limit` bytes before its line feed, read strictly as JSON.
std::expected<nlohmann::json, std::string> read_link_line(LinkReader& reader, std::size_t limit);

ToolResult answer_to_result(const nlohmann::json& answer);

}  // namespace kelvane
