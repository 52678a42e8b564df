/*
 * Connects to the running game over a loopback socket and carries tool calls to it, one JSON line
 * each way. The link file gives the port and token, the listener's owner is checked, and only then
 * does the hello go out; its answer fills in the tier, line limit and tools of the connection.
 * After that each call takes a fresh id, sends one request, and reads one answer that must bear
 * the same id. Failures travel as text meant for the user. The connection's reader, writer and
 * next id change with each call, so calls on one link have to take turns.
 */
#include "remote/link_client.h"

#include <algorithm>
#include <cerrno>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/files.h"
#include "remote/link_protocol.h"
#include "remote/strict_json.h"

namespace kelvane {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

const std::string dropped_hello = "the link to Kelvane dropped before Kelvane answered the hello";

// Takes only what parsed as a non-negative integer: -1, 1.0 and "1" are all refused.
bool is_whole(const json& value) { return value.is_number_unsigned(); }

// Compact with the keys in the order the game reads them, which is not byte order.
std::string request_line(std::uint64_t id, std::string_view tool, const json& args) {
  return fmt::format(R"({{"args":{},"id":{},"tool":{}}})", compact_json(args), id, compact_json(json(tool)));
}

// Falls back to EIO when errno is 0, which is why the caller clears errno before it reads.
std::string time_text(ReadEnd end) {
  return end == ReadEnd::TimedOut ? describe_os_error(ETIMEDOUT) : describe_os_error(errno != 0 ? errno : EIO);
}

}  // namespace

// Collects bytes up to the next line feed across as many reads as it takes, under the deadline the
// caller set in the reader. Bytes after the line feed stay between start and end for the next
// call: from "ab\ncd" it takes "ab" and keeps "cd".
std::expected<json, std::string> read_link_line(LinkReader& reader, std::size_t limit) {
  std::string line;
  for (;;) {
    const auto from = reader.buffer.begin() + static_cast<std::ptrdiff_t>(reader.start);
    const auto to = reader.buffer.begin() + static_cast<std::ptrdiff_t>(reader.end);
    const auto feed = std::find(from, to, '\n');
    line.append(from, feed);
    reader.start = static_cast<std::size_t>(feed - reader.buffer.begin());
    // Tested on each round, before the line feed is looked at, so a line that never ends is given
    // up soon after it passes the limit. Trailing white space still counts here.
    if (line.size() > limit) return std::unexpected(fmt::format("Kelvane sent a line over {} bytes", limit));
    if (feed != to) {
      ++reader.start;
      break;
    }
    // Everything in the buffer has been moved to the line, so the next read may fill it from the
    // beginning.
    reader.start = reader.end = 0;
    errno = 0;
    const ReadResult read = read_some(reader.socket, reader.buffer, reader.deadline);
    if (read.end == ReadEnd::Ended) return std::unexpected("the link to Kelvane dropped");
    if (read.end != ReadEnd::Data) return std::unexpected("the link to Kelvane dropped: " + time_text(read.end));
    reader.end = read.count;
  }
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.pop_back();
  json value;
  if (line.empty() || !parse_strict_json(line, value)) return std::unexpected("Kelvane sent a line kelvane --mcp cannot read");
  return value;
}

LinkOutcome connect_link(const fs::path& data_folder, std::string_view client_name) {
  const fs::path file = data_folder / "mcp.json";
  const std::string not_running = fmt::format(
      "Kelvane is not running, or its agent link is off: nothing answers at {}. To let agents connect, start "
      "Kelvane with --admin, give the admin passcode, open Settings, Admin and turn agent link to watch "
      "(Kelvane' folder is {})",
      file.string(), data_folder.string());
  const std::string bad_file = file.string() + " is not Kelvane' link file";
  // One byte over the limit is asked for, so that a file that is too large can be told from one
  // that just fits.
  auto text = read_own_file(file, link_file_max_bytes + 1);
  if (!text) return std::unexpected(not_running);
  if (!*text || (*text)->size() > link_file_max_bytes) return std::unexpected(bad_file);
  auto link_file = read_link_file(**text, file);
  if (!link_file) return std::unexpected(std::move(link_file.error()));
  const std::uint16_t port_number = link_file->port;
  auto socket = connect_to_loopback_within(port_number, link_connect_wait);
  // A file that names a port nobody answers on gets the same message as no readable file, since
  // for the user both mean the game is not there.
  if (!socket) return std::unexpected(not_running);
  // A link file outlives a game that died; another user may then listen on its port. The token
  // goes only to a listener of this user's own, and only such a one's tools and answers reach the
  // assistant.
  auto own = peer_is_this_user(*socket);
  // Not being able to tell the owner is treated like a wrong owner: the call ends before the token
  // is sent.
  if (!own) {
    return std::unexpected(fmt::format("kelvane --mcp cannot tell who listens on port {} that {} names ({}), so it "
                                       "said nothing to it",
                                       port_number, file.string(), own.error().message));
  }
  if (!*own) {
    return std::unexpected(fmt::format("another user's program, not Kelvane, listens on port {} that {} names, so "
                                       "kelvane --mcp said nothing to it: Kelvane is not running, or its agent link "
                                       "is off",
                                       port_number, file.string()));
  }
  // The reader and the writer each own a handle to the same connection, so they can be stored and
  // moved separately.
  auto writer = duplicate_socket(*socket);
  if (!writer) return std::unexpected(dropped_hello);
  LinkReader reader;
  reader.socket = std::move(*socket);

  // The name and token pass through compact_json, which adds the quotes and escapes what is inside
  // them.
  const std::string hello = fmt::format(R"({{"client":{},"quorl":1,"token":{}}})", compact_json(json(client_name)),
                                        compact_json(json(link_file->token))) + "\n";
  // This one deadline covers sending the hello and reading its answer.
  reader.deadline = SocketClock::now() + link_hello_wait;
  if (!write_all(*writer, hello, reader.deadline)) return std::unexpected(dropped_hello);
  auto answer = read_link_line(reader, hello_answer_max_bytes);
  if (!answer) return std::unexpected(dropped_hello);
  LinkOutcome link = read_hello_answer(*answer);
  if (!link) return link;
  // The whole reader moves over, not just its socket, so bytes that arrived after the hello's
  // answer are kept for the first call.
  link->reader = std::move(reader);
  link->writer = std::move(*writer);
  return link;
}

std::expected<LinkFile, std::string> read_link_file(std::string_view text, const fs::path& file) {
  const std::string bad_file = file.string() + " is not Kelvane' link file";
  json found;
  if (!parse_strict_json(text, found) || !found.is_object()) return std::unexpected(bad_file);
  // A missing version becomes null, which fails the test below and appears as null in its message.
  // The version is tested before the port and token, so a file of another version is reported as
  // such even if its other members differ.
  const json quorl = found.contains("quorl") ? found["quorl"] : json();
  if (!is_whole(quorl) || quorl.get<std::uint64_t>() != link_version) {
    return std::unexpected(fmt::format(
        "this Kelvane speaks link version {}, and this kelvane --mcp speaks {}: update the older one",
        compact_json(quorl), link_version));
  }
  const auto port = found.find("port");
  const auto token = found.find("token");
  // The range is tested before the cast to 16 bits, where 65536 would turn into 0.
  if (port == found.end() || !is_whole(*port) || port->get<std::uint64_t>() > 65535 || token == found.end() ||
      !token->is_string()) {
    return std::unexpected(bad_file);
  }
  return LinkFile{static_cast<std::uint16_t>(port->get<std::uint64_t>()), token->get<std::string>()};
}

LinkOutcome read_hello_answer(const json& answer) {
  const std::string unreadable = "Kelvane sent a hello this kelvane --mcp cannot read: update Kelvane";
  if (!answer.is_object()) return std::unexpected(unreadable);
  // An error decides the outcome even when the other members are there too.
  if (const auto error = answer.find("error"); error != answer.end()) {
    std::string message = "no reason given";
    if (error->is_object() && error->contains("message") && (*error)["message"].is_string())
      message = (*error)["message"].get<std::string>();
    // Reading a member of a const object with brackets requires the key to exist, so contains has
    // to come first.
    const bool busy = error->is_object() && error->contains("code") && (*error)["code"] == "busy";
    return std::unexpected((busy ? "Kelvane answered busy: " : "Kelvane refused the connection: ") + message);
  }
  const auto tier = answer.find("tier");
  const auto line_max = answer.find("max_line");
  const auto tools = answer.find("tools");
  // The three members are required together; one that is missing or of the wrong type makes the
  // whole hello unreadable.
  if (tier == answer.end() || !tier->is_string() || line_max == answer.end() || !is_whole(*line_max) ||
      tools == answer.end() || !tools->is_array()) {
    return std::unexpected(unreadable);
  }
  LinkConnection link;
  link.tier = tier->get<std::string>();
  // The protocol's own limit holds whatever the hello offers: a larger one would only let the
  // other end make this process hold a longer line.
  link.max_line = std::min<std::uint64_t>(line_max->get<std::uint64_t>(), max_line);
  // Each tool is kept as compact text, without looking at what it holds.
  for (const json& tool : *tools) link.tools.push_back(compact_json(tool));
  return link;
}

std::optional<std::string> check_request_size(std::uint64_t max_line, std::string_view tool, const json& args) {
  // Measured with the largest possible id, 20 digits long, so a request that passes here fits
  // whatever id it is later given. The line feed added on sending is not counted.
  const std::string line = request_line(std::numeric_limits<std::uint64_t>::max(), tool, args);
  if (line.size() <= max_line) return std::nullopt;
  return fmt::format("bad_args: a request is at most {} bytes", max_line);
}

std::expected<json, std::string> forward_tool_call(LinkConnection& link, std::string_view tool, const json& args) {
  // The id is used up even when the call fails, so a later request cannot be mistaken for this
  // one.
  const std::uint64_t id = link.next_id++;
  // One deadline for the whole exchange: a game that stops reading cannot hold the link lock either.
  link.reader.deadline = SocketClock::now() + link_answer_wait;
  if (auto written = write_all(link.writer, request_line(id, tool, args) + "\n", link.reader.deadline); !written)
    return std::unexpected("the link to Kelvane dropped: " + written.error().message);
  auto answer = read_link_line(link.reader, static_cast<std::size_t>(std::min<std::uint64_t>(link.max_line, max_line)));
  if (!answer) {
    // The kinds of failure are told apart by the word "dropped" in read_link_line's messages, so
    // rewording those changes which text is returned here.
    if (answer.error().find("dropped") != std::string::npos) return std::unexpected(answer.error());
    return std::unexpected("Kelvane took too long or answered badly: " + answer.error());
  }
  const auto got = answer->is_object() ? answer->find("id") : answer->end();
  // An answer left over from an earlier request must not be taken for this one: while 8 is
  // awaited, an answer with id 7 is an error.
  if (!answer->is_object() || got == answer->end() || !is_whole(*got) || got->get<std::uint64_t>() != id) {
    return std::unexpected(
        fmt::format("Kelvane answered another request than {}, so kelvane --mcp dropped the link", id));
  }
  return std::move(*answer);
}

// Looks for "ok" first, so it wins if both members are present. An error becomes one line of text:
// code "busy" with message "try later" reads "busy: try later".
ToolResult answer_to_result(const json& answer) {
  if (answer.is_object()) {
    if (const auto ok = answer.find("ok"); ok != answer.end()) return {compact_json(*ok), false};
    if (const auto error = answer.find("error"); error != answer.end()) {
      // Stands in when the error is not an object or has no code that is a string; a missing
      // message leaves nothing after the colon.
      std::string code = "error";
      std::string message;
      if (error->is_object()) {
        if (error->contains("code") && (*error)["code"].is_string()) code = (*error)["code"].get<std::string>();
        if (error->contains("message") && (*error)["message"].is_string())
          message = (*error)["message"].get<std::string>();
      }
      return {code + ": " + message, true};
    }
  }
  return {"Kelvane sent an answer kelvane --mcp cannot read", true};
}

}  // namespace kelvane
