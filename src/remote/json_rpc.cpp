/*
 * Turns one line of JSON-RPC text into at most one line of answer, and holds the line reader and
 * writer that go around it. A line is parsed strictly, its id is taken from the raw text, and the
 * method name chooses which call on the server supplies the result. Answers are assembled as text
 * around that id. The handler itself keeps no state between lines; what the writer shares between
 * threads is the server's output lock.
 */
#include "remote/json_rpc.h"

#include <nlohmann/json.hpp>

#include "base/error.h"
#include "base/version.h"
#include "remote/strict_json.h"

namespace kelvane {

using nlohmann::json;

namespace {

// Used when the client's initialize names no version as a string; otherwise the version it asked
// for is sent back.
constexpr std::string_view default_protocol_version = "2025-06-18";

// Text a server hands over is its own making; text that does not read is a fault in the program.
json server_json(std::string_view text, std::string_view what) {
  json value;
  if (!parse_strict_json(text, value)) fatal(fmt::format("the server's {} is not JSON", what));
  return value;
}

// The answers are written by hand around the id, so that the id goes back as the client wrote it:
// read and written again, 18446744073709551616 would come back a double and -0 a plain 0. Keys
// stay in byte order: error, id, jsonrpc, result.
std::string error_answer(std::string_view id, int code, std::string message) {
  // The message is escaped by compact_json, but the id is pasted in as it stands, so it must
  // already be JSON text, with its quotes if it is a string.
  return "{\"error\":" + compact_json(json{{"code", code}, {"message", std::move(message)}}) + ",\"id\":" +
         std::string(id) + ",\"jsonrpc\":\"2.0\"}";
}

std::string result_answer(std::string_view id, const json& result) {
  return "{\"id\":" + std::string(id) + ",\"jsonrpc\":\"2.0\",\"result\":" + compact_json(result) + "}";
}

// Gives a reference into the object or to one shared null, without copying, so the object must
// outlive the result.
const json& member_or_null(const json& object, const char* key) {
  static const json null_value;
  if (!object.is_object()) return null_value;
  auto found = object.find(key);
  return found == object.end() ? null_value : *found;
}

}  // namespace

std::string not_json_answer() { return error_answer("null", -32700, "not JSON"); }

std::optional<std::string> handle_rpc_line(RpcServer& server, std::string_view line) {
  json request;
  if (!parse_strict_json(line, request)) return not_json_answer();
  // Without an id no method runs at all, not even a tools/call. An id of null counts as present
  // and is answered.
  if (!request.is_object() || !request.contains("id")) return std::nullopt;

  const std::optional<std::string_view> written = member_as_written(line, "id");
  // When the raw text of the id is not found, the parsed value is written out again instead.
  const std::string id = written ? without_space(*written) : compact_json(request["id"]);
  // This and method_value refer into request, which therefore has to stay unchanged while they are
  // used.
  const json& params = member_or_null(request, "params");
  const json& method_value = member_or_null(request, "method");
  // A method that is not a string becomes empty text and ends in the "no method" answer.
  std::string method = method_value.is_string() ? method_value.get<std::string>() : std::string();

  json result;
  if (method_value.is_string() && method == "ping") {
    result = json::object();
  } else if (method_value.is_string() && method == "initialize") {
    // Called before rpc_capabilities, so the server has seen the client's params by the time it
    // states what it can do.
    server.on_initialize(compact_json(params));
    const json& asked = member_or_null(params, "protocolVersion");
    result = json{{"protocolVersion", asked.is_string() ? asked : json(default_protocol_version)},
                  {"capabilities", server_json(server.rpc_capabilities(), "capabilities")},
                  {"serverInfo", {{"name", server.rpc_server_name()}, {"version", kelvane_version}}}};
  } else if (method_value.is_string() && method == "tools/list") {
    result = json{{"tools", server_json(server.list_tools(), "tool list")}};
  } else if (method_value.is_string() && method == "tools/call") {
    const json& name = member_or_null(params, "name");
    // A tool that fails still gives an ordinary result with isError true; the JSON-RPC error form
    // is kept for unknown methods and unreadable lines.
    ToolResult called = server.call_tool(name.is_string() ? name.get_ref<const std::string&>() : std::string_view(),
                                         compact_json(member_or_null(params, "arguments")));
    result = json{{"content", json::array({{{"type", "text"}, {"text", std::move(called.text)}}})},
                  {"isError", called.is_error}};
  } else {
    return error_answer(id, -32601, "no method " + method);
  }
  return result_answer(id, result);
}

std::string mcp_tool_entry(std::string_view name, std::string_view description, std::string_view properties_json,
                           std::span<const std::string_view> required) {
  // Starts as an array so that no required names gives [] and not null.
  json names = json::array();
  for (std::string_view r : required) names.push_back(r);
  return compact_json(json{
      {"name", name},
      {"description", description},
      {"inputSchema",
       {{"type", "object"}, {"properties", server_json(properties_json, "tool properties")}, {"required", names}}}});
}

void write_rpc_message(RpcServer& server, std::string_view message, std::FILE* out) {
  std::lock_guard lock(server.output_lock);
  // The message must hold no line feed of its own, since the line feed is what ends a message for
  // the other side.
  std::string line(message);
  line += '\n';
  (void)std::fwrite(line.data(), 1, line.size(), out);
  (void)std::fflush(out);
}

LineRead read_rpc_line(std::FILE* in, std::string& line) {
  line.clear();
  bool too_long = false;
  // Tells an empty line from the end of input: a lone line feed is a Line with no text, while
  // nothing at all is End.
  bool any = false;
  int c;
  while ((c = std::getc(in)) != EOF) {
    any = true;
    if (c == '\n') break;
    // One byte more than the limit is kept for the carriage return a line may end with.
    if (line.size() <= rpc_line_max_bytes) {
      line.push_back(static_cast<char>(c));
    } else {
      too_long = true;
    }
  }
  // A last line without a line feed still counts as a line, but a read error discards whatever
  // part had arrived.
  if (c == EOF && (!any || std::ferror(in))) return LineRead::End;
  if (c == '\n' && line.ends_with('\r')) line.pop_back();
  // 1,048,576 bytes and a carriage return pass, because the return was removed above; 1,048,577
  // bytes of other text were all kept but are refused here.
  if (too_long || line.size() > rpc_line_max_bytes) {
    line.clear();
    return LineRead::TooLong;
  }
  return LineRead::Line;
}

}  // namespace kelvane
