#pragma once
// The catch-lever server (`kelvane --tune-mcp`): MCP on standard input and output, one JSON-RPC
// message a line, with seven tools that tune the catch of a game running in test mode. The tools
// never talk to the game; they write the tuning file it watches and read back its marker.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"
#include "platform/data_folder.h"
#include "remote/catch_lever_files.h"
#include "remote/json_rpc.h"

namespace kelvane {

// Whether the folder is a source checkout: it holds tools/catch-tune.toml and the build's
// CMakeLists.txt, each a file.
bool find_tune_checkout(const std::filesystem::path& folder);

// The first folder from `start` up to the root that find_tune_checkout takes; none when none does.
std::optional<std::filesystem::path> tune_checkout_above(const std::filesystem::path& start);

// The seven tool entries, in order, as a JSON array's text.
std::string catch_tool_list();

// `capabilities` of the catch-lever server: tools, with nothing to say about them.
std::string catch_capabilities();

// Runs the tool by its exact name with the call's arguments (JSON text; "null" when missing). An
// unknown name fails "no tool {name}". Text arguments are the member's string trimmed (anything
// else gives the empty text); `changed` is true only when it is the JSON true.
ToolResult catch_lever(const LeverState& state, std::string_view name, std::string_view arguments_json);

// The catch levers as the JSON-RPC handler serves them: "kelvane-tune".
class CatchLeverServer final : public RpcServer {
 public:
  explicit CatchLeverServer(LeverState state) : state_(std::move(state)) {}
  std::string rpc_server_name() override;
  std::string rpc_capabilities() override;
  void on_initialize(std::string_view params_json) override;
  std::string list_tools() override;
  ToolResult call_tool(std::string_view name, std::string_view arguments_json) override;

 private:
  const LeverState state_;
};

// Reads the lines, one after another: a blank one is passed over, any other goes to the handler
// and its answer, if any, is written with a line feed and flushed before the next line is read. A
// line over `rpc_line_max_bytes` is answered as not JSON without being held.
// Ends with success at the end of input, or fails on a line that is not UTF-8 or a read or write
// that fails.
Status serve_rpc_lines(RpcServer& server, std::FILE* in, std::FILE* out);

// The whole `--tune-mcp` run: finds the data folder (with what the run's move of the older folder
// came to), the lever file (KELVANE_TUNE when set and not empty, else playtest/tune.toml) and the
// checkout above the working folder, says "kelvane: catch levers on {path}" on standard error,
// then serves standard input until it ends.
Status run_catch_levers(OldFolderMove move, const std::optional<std::string>& tune_switch);

}  // namespace kelvane
