#pragma once
// `kelvane --mcp`: the MCP server through which an assistant reads and steers the running game. It
// finds the game through the link file, lists the game's link tools as its own, forwards every call
// and adds `kelvane_status`; a watcher tests the link every 3 s and tells the client when the tools
// come or go.
//
// Locks, always taken in this order: the link lock (held for a whole call other than wait_for, a
// tools/list, the status tool and a watcher pass), then the name lock, then the listed lock, then the
// output lock (the listed lock let go before writing). wait_for takes the name lock alone.

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "base/error.h"
#include "platform/data_folder.h"
#include "remote/json_rpc.h"
#include "remote/link_client.h"

namespace kelvane {

inline constexpr std::size_t mcp_request_threads = 32;
inline constexpr auto mcp_refresh_pause = std::chrono::seconds(3);

class McpServer final : public RpcServer {
 public:
  explicit McpServer(std::filesystem::path data_folder, std::FILE* out = stdout)
      : data_folder(std::move(data_folder)), out(out) {}

  std::string rpc_server_name() override { return "kelvane"; }
  std::string rpc_capabilities() override;  // mcp_capabilities
  void on_initialize(std::string_view params_json) override;  // remember_client_name
  std::string list_tools() override;  // list_mcp_tools
  ToolResult call_tool(std::string_view name, std::string_view arguments_json) override;  // call_mcp_tool

  const std::filesystem::path data_folder;
  std::mutex link_lock;
  LinkOutcome link = std::unexpected(std::string("kelvane --mcp has not looked for Kelvane yet"));
  std::mutex name_lock;
  std::string client_name = "agent";
  std::mutex listed_lock;
  std::vector<std::string> last_listed;
  std::FILE* const out;
  // How many request threads ran at once at most, for the check that the cap holds.
  std::atomic<std::size_t> most_requests{0};
};

std::string mcp_capabilities();
void remember_client_name(McpServer& server, std::string_view params_json);
std::string list_mcp_tools(McpServer& server);
ToolResult call_mcp_tool(McpServer& server, std::string_view name, std::string_view arguments_json);

// A link tool's MCP entry; none for an element without a string `name`.
std::optional<std::string> mcp_entry_from_link_tool(const nlohmann::json& tool);
std::vector<std::string> link_tool_names(const LinkOutcome& link);
std::string status_text(const LinkOutcome& link);

// The caller holds the link lock for these three.
void ensure_link(McpServer& server);
void notify_tools_changed(McpServer& server);
void mcp_refresh_step(McpServer& server);

// Serves lines from `in` until it ends: a request thread each (at most mcp_request_threads at
// once; later lines wait for a slot), the watcher beside them until the input ends.
Status serve_mcp_lines(McpServer& server, std::FILE* in);

Status run_mcp_server(OldFolderMove move);

}  // namespace kelvane
