#pragma once
// The JSON-RPC 2.0 handler both MCP servers answer through: one line in, at most one answer out.
// The handler does no input or output itself; each server's host reads the lines and writes the
// answers. JSON crosses this interface as compact text, so nlohmann stays in the .cpp files.
//
// Reading is strict: white space may surround the one value, nothing may follow it, and arrays and
// objects nested more than 127 deep do not parse. Writing is compact with every object's keys in
// ascending byte order: {"id":1,"jsonrpc":"2.0","result":{}}.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kelvane {

// The longest input line a server reads (1 MiB, its line end left out). A longer one is read to its
// end without being kept and answered as a line that is not JSON; the server reads on.
inline constexpr std::size_t rpc_line_max_bytes = std::size_t{1} << 20;

// What a tool call gives back: its text, and whether that text tells of a failure.
struct ToolResult {
  std::string text;
  bool is_error = false;
};

// What a served server plugs into the handler. JSON values are compact JSON text.
class RpcServer {
 public:
  virtual ~RpcServer() = default;

  virtual std::string rpc_server_name() = 0;
  // The `capabilities` object of the `initialize` answer.
  virtual std::string rpc_capabilities() = 0;
  // Runs before `initialize` is answered, with its `params` ("null" when missing).
  virtual void on_initialize(std::string_view params_json) = 0;
  // The `tools` array of the `tools/list` answer.
  virtual std::string list_tools() = 0;
  // One `tools/call`: the tool's name ("" when not a string) and its `arguments` ("null" when missing).
  virtual ToolResult call_tool(std::string_view name, std::string_view arguments_json) = 0;

  // Held by write_rpc_message, so answers from several threads never interleave.
  std::mutex output_lock;
};

// The answer to one line, compact and without a line end; nothing for a notification (no `id`) or
// a value that is not an object. A line that does not read strictly is answered with -32700 "not
// JSON" and `id` null; an unknown method with -32601 "no method {name}". The `id` comes back
// as written, less the white space between its tokens (18446744073709551616, -0 and 1.50 as they
// are). Keeps no
// state and takes no lock: any thread may call it.
std::optional<std::string> handle_rpc_line(RpcServer& server, std::string_view line);

// The answer to a line that is not JSON: -32700 "not JSON" with `id` null.
std::string not_json_answer();

// One entry of a tool list: `name`, `description` and an `inputSchema` of `type` "object" with the
// given `properties` (a JSON object's text) and `required` (the names in order, an empty array
// when none).
std::string mcp_tool_entry(std::string_view name, std::string_view description, std::string_view properties_json,
                           std::span<const std::string_view> required);

enum class LineRead : std::uint8_t { Line, TooLong, End };

// The hosts' reader of standard input: the next line without its line feed (and a carriage return
// just before it). End at the end of input with nothing read; a read error shows in `in`'s error
// flag. A line longer than `rpc_line_max_bytes` is read to its end but not kept: TooLong.
LineRead read_rpc_line(std::FILE* in, std::string& line);

// Writes the message and a line feed under the server's output lock, and flushes. A failed write
// is ignored: the client that stopped reading has gone.
void write_rpc_message(RpcServer& server, std::string_view message, std::FILE* out = stdout);

}  // namespace kelvane
