/*
 * Serves one agent's connection on its own thread: a hello line is read, judged and answered, then
 * request lines are taken one at a time, each answered before the next is read. One LineReader
 * must last the whole connection, because bytes that arrive behind the hello stay in its buffer
 * for the request loop. The connection table, access level, tool list and snapshot sit in a
 * LinkState shared with the accept thread and the other connections, and the table is touched only
 * under its lock. However the exchange ends, serve_connection finally takes the connection out of
 * that table.
 */
#include "remote/link_protocol.h"

#include <cmath>
#include <cstring>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/utf8.h"
#include "remote/strict_json.h"

namespace kelvane {

namespace {

// Counts decoded code points, not bytes, so a kept name can be longer than 40 bytes.
constexpr std::size_t most_name_characters = 40;

using json = nlohmann::json;

json hello_error(ErrorCode code, std::string_view message) {
  json answer = json::object();
  answer["error"] = error_object(code, message);
  answer["quorl"] = link_protocol;
  return answer;
}

json hello_answer(const LinkState& state, ToolTier tier) {
  json tools = json::array();
  // Tools above the agent's own tier are listed too, each with the tier it needs; answer_request
  // is what refuses them.
  for (const LinkTool& tool : state.tools) {
    json schema;
    // A tool whose schema text does not parse is still offered, with a schema that takes any
    // object.
    if (!parse_strict_json(tool.input_schema, schema)) schema = json{{"type", "object"}};
    tools.push_back(json{{"description", tool.description},
                         {"input_schema", std::move(schema)},
                         {"name", tool.name},
                         {"tier", word(tool.tier)}});
  }
  json answer = json::object();
  answer["max_line"] = max_line;
  answer["quorl"] = link_protocol;
  answer["tier"] = word(tier);
  answer["tools"] = std::move(tools);
  return answer;
}

// A JSON integer from 0 to 2^64 - 1, written without a point or an exponent.
std::optional<std::uint64_t> request_id(const json& request) {
  if (!request.is_object()) return std::nullopt;
  const auto found = request.find("id");
  if (found == request.end()) return std::nullopt;
  if (found->is_number_unsigned()) return found->get<std::uint64_t>();
  if (found->is_number_integer() && found->get<std::int64_t>() >= 0) return std::uint64_t(found->get<std::int64_t>());
  return std::nullopt;
}

// Halves round up: 0.25 s becomes "0.3".
std::string tenths(double seconds) {
  const double rounded = std::round(seconds * 10.0) / 10.0;
  return fmt::format("{:.1f}", rounded);
}

}  // namespace

std::string_view word(ToolTier tier) { return tier == ToolTier::Admin ? "admin" : "watch"; }

std::string_view word(ErrorCode code) {
  // Indexed by the enumerator's value, so the words must stay in ErrorCode's order, and a new code
  // needs its word here.
  static constexpr std::array<std::string_view, 7> words{"refused", "unavailable", "not_allowed", "busy",
                                                         "rate_limited", "bad_args", "no_such_fish"};
  return words[std::size_t(code)];
}

json error_object(ErrorCode code, std::string_view message) {
  return json{{"code", word(code)}, {"message", message}};
}

bool same_token(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Collects the differing bits of every byte pair with no early exit: 'a' against 'b' leaves 3,
  // and later equal bytes cannot clear it.
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

LineEnd read_request_line(LineReader& reader, std::string& line) {
  line.clear();
  for (;;) {
    // Reads the socket only once the buffer is used up, so several lines that arrive in one read
    // are handed out by successive calls.
    if (reader.start == reader.end) {
      const ReadResult read = read_some(reader.socket, reader.buffer, reader.deadline);
      if (read.end != ReadEnd::Data) {
        if (line.size() > max_line) return LineEnd::TooLong;
        return LineEnd::Closed;
      }
      reader.start = 0;
      reader.end = read.count;
    }
    const char* from = reader.buffer.data() + reader.start;
    const std::size_t available = reader.end - reader.start;
    // One byte over the limit leaves place for the line feed: 65536 bytes and a feed pass, while
    // 65537 bytes without one are TooLong. It is at least 1 here, since a longer line has already
    // returned below. A carriage return counts towards the limit, as it is removed only
    // afterwards.
    const std::size_t room = max_line + 1 - line.size();
    const char* feed = static_cast<const char*>(std::memchr(from, '\n', std::min(available, room)));
    if (feed) {
      line.append(from, feed);
      // Steps past the feed as well, so the next call starts on the following line.
      reader.start += std::size_t(feed - from) + 1;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return is_valid_utf8(line) ? LineEnd::Line : LineEnd::Closed;
    }
    const std::size_t taken = std::min(available, room);
    line.append(from, taken);
    reader.start += taken;
    if (line.size() > max_line) return LineEnd::TooLong;
  }
}

std::string clean_client_name(std::string_view name) {
  std::string kept;
  std::size_t count = 0;
  for (std::size_t at = 0; at < name.size() && count < most_name_characters;) {
    const std::size_t from = at;
    const std::optional<char32_t> cp = decode_utf8(name, at);
    // Bytes that do not decode end the name; what was kept before them still counts.
    if (!cp) break;
    // decode_utf8 has already moved `at` on, so a dropped control character is skipped and uses up
    // none of the 40.
    if (*cp < 0x20 || (*cp >= 0x7F && *cp <= 0x9F)) continue;
    kept.append(name.substr(from, at - from));
    ++count;
  }
  // Trimming comes after the cut, so leading spaces use up the count: 40 spaces before a name
  // leave "agent".
  std::string trimmed(trim_unicode(kept));
  return trimmed.empty() ? std::string("agent") : trimmed;
}

Status write_answer_line(const Socket& socket, const json& answer) {
  std::string text = compact_json(answer);
  if (text.size() > max_line) {
    // The replacement keeps the id so the agent can still match it to its request; an answer
    // without one, such as a hello's, gets null.
    json id = nullptr;
    if (answer.is_object()) {
      if (const auto found = answer.find("id"); found != answer.end()) id = *found;
    }
    json replaced = json::object();
    replaced["error"] = error_object(ErrorCode::Unavailable, fmt::format("the answer is over {} bytes", max_line));
    replaced["id"] = std::move(id);
    text = compact_json(replaced);
  }
  text += '\n';
  return write_all(socket, text, SocketClock::now() + answer_write_wait);
}

void answer_and_linger(const Socket& socket, const json& answer) {
  (void)write_answer_line(socket, answer);
  // Tells the client that nothing more follows; reading goes on below so that its unread bytes do
  // not turn the close into a reset.
  shut_down_sending(socket);
  // A fixed end for the whole loop, not a wait per read, so a client that keeps sending cannot
  // stretch it.
  const auto until = SocketClock::now() + linger_time;
  std::array<char, link_read_buffer> sink{};
  while (read_some(socket, sink, until).end == ReadEnd::Data) {
  }
}

json make_answer(std::optional<std::uint64_t> id, ToolAnswer result) {
  json answer = json::object();
  answer["id"] = id ? json(*id) : json(nullptr);
  if (result) {
    answer["ok"] = std::move(*result);
  } else {
    answer["error"] = error_object(result.error().code, result.error().message);
  }
  return answer;
}

// The order of checks matters. Until the token matches, the verdict stays at its default, Close,
// so a stranger gets no answer at all; only then are the protocol and the level looked at, and
// their refusals explained.
HelloVerdict judge_hello(std::string_view line, const LinkState& state) {
  HelloVerdict verdict;
  json hello;
  if (!parse_strict_json(line, hello) || !hello.is_object()) return verdict;
  const auto token = hello.find("token");
  if (token == hello.end() || !token->is_string() || !same_token(token->get_ref<const std::string&>(), state.token)) {
    return verdict;
  }
  verdict.kind = HelloVerdict::Kind::Refuse;
  const auto quorl = hello.find("quorl");
  const bool speaks_ours = quorl != hello.end() && (quorl->is_number_unsigned() || quorl->is_number_integer()) &&
                           quorl->get<std::int64_t>() == std::int64_t(link_protocol);
  if (!speaks_ours) {
    verdict.code = ErrorCode::Refused;
    verdict.message = "this Kelvane speaks protocol 1: update Kelvane";
    return verdict;
  }
  // Loaded once, so the check here and the tier told in the hello answer agree even if the player
  // changes the level meanwhile.
  verdict.level = state.level.load();
  if (verdict.level == LinkLevel::Off) {
    verdict.code = ErrorCode::NotAllowed;
    verdict.message = "the agent link is off: the player turns it on in Kelvane (Settings, Admin)";
    return verdict;
  }
  verdict.kind = HelloVerdict::Kind::Accept;
  // The name is optional: a missing or non-string `client` does not refuse the hello.
  const auto client = hello.find("client");
  verdict.name =
      clean_client_name(client != hello.end() && client->is_string() ? client->get_ref<const std::string&>() : "");
  return verdict;
}

bool read_hello(LineReader& reader, const Socket& socket, ConnectionContext& context) {
  LinkState& state = *context.state;
  std::string line;
  // Marked as begun while its first bytes still wait in the socket: between their read and the
  // line's end the connection never looks silent to a flood's push-out.
  if (!wait_for_bytes(socket, reader.deadline)) return false;
  hello_started(context);
  if (read_request_line(reader, line) != LineEnd::Line) return false;
  hello_heard(context);
  const HelloVerdict verdict = judge_hello(line, state);
  if (verdict.kind == HelloVerdict::Kind::Close) return false;
  if (verdict.kind == HelloVerdict::Kind::Refuse) {
    answer_and_linger(socket, hello_error(verdict.code, verdict.message));
    return false;
  }
  {
    // Counting and marking share one hold of the lock; otherwise two hellos could both see the
    // last place free and both take it.
    std::unique_lock lock(state.connections_lock);
    const auto greeted = std::ranges::count_if(state.connections, [](const ConnectionEntry& e) { return e.greeted; });
    if (std::size_t(greeted) >= most_agents) {
      // Released first, because the answer and linger can take seconds and would hold up every
      // other connection.
      lock.unlock();
      answer_and_linger(socket, hello_error(ErrorCode::Busy, "4 agents are connected already"));
      return false;
    }
    // The entry may be gone: admit_connection erases a waiting connection that it pushes out.
    const auto own = std::ranges::find(state.connections, context.id, &ConnectionEntry::id);
    if (own != state.connections.end()) own->greeted = true;
  }
  send_link_command(state, link_command::AgentHello{context.id, verdict.name});
  // Set before the answer is written, so that a failed write still leads connection_closed to send
  // AgentLeft for the AgentHello just queued.
  context.greeted = true;
  if (!write_answer_line(socket,
                         hello_answer(state, verdict.level == LinkLevel::Admin ? ToolTier::Admin : ToolTier::Watch))) {
    return false;
  }
  // The deadline was for the hello alone; a greeted agent may stay quiet for as long as it likes.
  reader.deadline.reset();
  return true;
}

json answer_request(std::string_view line, LinkState& state, RateWindow& window, SocketClock::time_point now,
                    const std::function<bool()>& peer_alive) {
  json parsed;
  // A line that is not JSON becomes null, which has no id: it still counts against the rate, then
  // is refused as a bad request.
  if (!parse_strict_json(line, parsed)) parsed = nullptr;
  const json& request = parsed;
  const std::optional<std::uint64_t> id = request_id(request);
  const auto refuse = [&id](ErrorCode code, std::string message) {
    return make_answer(id, std::unexpected(LinkError{std::move(message), code}));
  };

  // A fixed window that opens with its first request. With 30 taken since 0.0 s, one at 0.4 s is
  // refused with "wait 0.6s", and one at 1.0 s opens a new window with a count of 1.
  if (!window.start || now - *window.start >= std::chrono::seconds(1)) {
    window.start = now;
    window.count = 1;
  } else if (++window.count > most_requests_a_second) {
    const double left = std::chrono::duration<double>(std::chrono::seconds(1) - (now - *window.start)).count();
    return refuse(ErrorCode::RateLimited,
                  fmt::format("at most {} requests a second: wait {}s", most_requests_a_second, tenths(left)));
  }
  // An id is found only in an object, so `find` is called on nothing else.
  const auto tool_name = id ? request.find("tool") : request.end();
  if (!id || tool_name == request.end() || !tool_name->is_string()) {
    return refuse(ErrorCode::BadArgs, R"(a request is {"id":1,"tool":"name","args":{...}})");
  }
  const std::string& name = tool_name->get_ref<const std::string&>();
  const LinkTool* tool = find_link_tool(state.tools, name);
  if (!tool) return refuse(ErrorCode::BadArgs, fmt::format("no tool {}", name));
  // Read afresh for each request, so a change by the player applies to agents already connected.
  const LinkLevel level = state.level.load();
  const ToolTier granted = level == LinkLevel::Admin ? ToolTier::Admin : ToolTier::Watch;
  // Must come before the tier check: `granted` is Watch even when the link is off, and would let
  // watch tools through.
  if (level == LinkLevel::Off) {
    return refuse(ErrorCode::NotAllowed,
                  fmt::format("{} needs the {} level: the player turns the agent link on in Kelvane (Settings, Admin)",
                              name, word(tool->tier)));
  }
  if (granted < tool->tier) {
    return refuse(ErrorCode::NotAllowed,
                  fmt::format("{} needs the {} level: the player raises the agent link to admin in Kelvane (Settings, "
                              "Admin)",
                              name, word(tool->tier)));
  }
  json args = json::object();
  if (const auto given = request.find("args"); given != request.end()) {
    if (!given->is_object()) return refuse(ErrorCode::BadArgs, "args is an object");
    args = *given;
  }
  // The snapshot lock is held only while the pointer is copied, so a slow tool does not hold up
  // publish_link_snapshot.
  const ToolCall call{current_snapshot(state), args, state, peer_alive, granted};
  return make_answer(id, tool->handler(call));
}

void serve_requests(LineReader& reader, const Socket& socket, LinkState& state) {
  RateWindow window;
  std::string line;
  const std::function<bool()> alive = [&socket] { return peer_alive(socket); };
  for (;;) {
    const LineEnd end = read_request_line(reader, line);
    // Also the end for a line that is not UTF-8: it gets no answer.
    if (end == LineEnd::Closed) return;
    if (end == LineEnd::TooLong) {
      // Lingers as a refused hello does: closing with the rest of the line unread would reset the
      // connection and lose the answer.
      answer_and_linger(socket, make_answer(std::nullopt, std::unexpected(LinkError{
                                                              fmt::format("a line is at most {} bytes", max_line),
                                                              ErrorCode::BadArgs})));
      return;
    }
    // Refusals too: an agent that takes no answer within the write wait is let go, whatever it asked.
    if (!write_answer_line(socket, answer_request(line, state, window, SocketClock::now(), alive))) return;
  }
}

void serve_connection(Socket socket, ConnectionContext context) {
  // The reader refers to `socket` rather than owning it, so the socket must outlive it. The
  // hello's time runs from here.
  LineReader reader{socket, SocketClock::now() + hello_deadline};
  if (read_hello(reader, socket, context)) serve_requests(reader, socket, *context.state);
  socket.close();
  // Needed after a failed hello too: the table holds a second handle on this connection, which is
  // shut down and erased here.
  connection_closed(context);
}

// Beside the protocol's other JSON, so that the link's state compiles without the JSON library.
std::string link_file_text(std::uint16_t port, std::string_view token, std::uint32_t pid) {
  // read_link_file takes the port and token from this text, and close_link removes the file only
  // while it still holds this token.
  json file = json::object();
  file["pid"] = pid;
  file["port"] = port;
  file["quorl"] = link_protocol;
  file["token"] = std::string(token);
  return compact_json(file) + "\n";
}

}  // namespace kelvane
