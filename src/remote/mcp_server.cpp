/*
 * Serves MCP on lines of JSON-RPC and passes the tool calls on to the running game over the agent
 * link. The reading loop gives a request its own thread, while a watcher thread retries the link
 * at intervals and tells the client when the list of tools has changed. Calls share one
 * connection, kept in server.link together with the reason when there is none, and link_lock is
 * held around its use; wait_for opens its own instead. listed_lock and name_lock guard one small
 * value each and are taken inside link_lock, not the other way round.
 */
#include "remote/mcp_server.h"

#include <atomic>
#include <condition_variable>
#include <list>
#include <memory>
#include <semaphore>
#include <thread>

#include <nlohmann/json.hpp>

#include "base/utf8.h"
#include "platform/files.h"
#include "platform/process.h"
#include "remote/strict_json.h"

namespace kelvane {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

std::string status_tool_entry() {
  return mcp_tool_entry("kelvane_status",
                        "Whether Kelvane, the desktop aquarium, can be reached, and if not, why and how to let "
                        "agents connect.",
                        "{}", {});
}

// Text that does not parse, or that holds an array or a number, becomes an empty object, so the
// tool still runs as if called without arguments.
json args_object(std::string_view arguments_json) {
  json args;
  if (!parse_strict_json(arguments_json, args) || !args.is_object()) return json::object();
  return args;
}

// Returns a copy, as a request thread may be storing a new name meanwhile.
std::string client_name_now(McpServer& server) {
  std::lock_guard lock(server.name_lock);
  return server.client_name;
}

// The shared connection's test: any answer will do; a reason closes it.
void test_link(McpServer& server) {
  if (!server.link) return;
  if (auto answer = forward_tool_call(*server.link, "get_tank", json::object()); !answer)
    server.link = std::unexpected(std::move(answer.error()));
}

// Leaves server.link alone, so a failure here does not close the shared connection. The private
// one ends with this function.
ToolResult call_on_private_link(McpServer& server, std::string_view name, const json& args) {
  LinkOutcome link = connect_link(server.data_folder, client_name_now(server));
  if (!link) return {status_text(link), true};
  if (auto refused = check_request_size(link->max_line, name, args)) return {std::move(*refused), true};
  auto answer = forward_tool_call(*link, name, args);
  if (!answer) return {status_text(std::unexpected(std::move(answer.error()))), true};
  return answer_to_result(*answer);
}

// The caller holds link_lock. The first try may find that the kept connection has died; its error
// replaces the link, so the second try connects afresh. A failed connect is answered at once,
// without another try.
ToolResult call_on_shared_link(McpServer& server, std::string_view name, const json& args) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    ensure_link(server);
    if (!server.link) return {status_text(server.link), true};
    // Checked on each try, since a fresh connection brings its own max_line. A refusal keeps the
    // link open.
    if (auto refused = check_request_size(server.link->max_line, name, args)) return {std::move(*refused), true};
    auto answer = forward_tool_call(*server.link, name, args);
    if (answer) return answer_to_result(*answer);
    server.link = std::unexpected(std::move(answer.error()));
  }
  return {status_text(server.link), true};
}

}  // namespace

std::string mcp_capabilities() { return R"({"tools":{"listChanged":true}})"; }

// A missing, mistyped or blank name leaves the earlier one in place. Trimming serves the test
// only: the name is stored with its spaces.
void remember_client_name(McpServer& server, std::string_view params_json) {
  json params;
  if (!parse_strict_json(params_json, params) || !params.is_object()) return;
  const auto info = params.find("clientInfo");
  if (info == params.end() || !info->is_object()) return;
  const auto name = info->find("name");
  if (name == info->end() || !name->is_string()) return;
  std::string text = name->get<std::string>();
  if (trim_unicode(text).empty()) return;
  std::lock_guard lock(server.name_lock);
  server.client_name = std::move(text);
}

// The link writes input_schema where MCP has inputSchema. A tool without a name gives none and is
// left out of the list; one without a description gets an empty one.
std::optional<std::string> mcp_entry_from_link_tool(const json& tool) {
  if (!tool.is_object() || !tool.contains("name") || !tool["name"].is_string()) return std::nullopt;
  json entry = json::object();
  entry["name"] = tool["name"];
  entry["description"] = tool.contains("description") && tool["description"].is_string() ? tool["description"] : json("");
  entry["inputSchema"] = tool.contains("input_schema") ? tool["input_schema"] : json();
  return compact_json(entry);
}

std::vector<std::string> link_tool_names(const LinkOutcome& link) {
  std::vector<std::string> names;
  if (link) {
    for (const std::string& text : link->tools) {
      json tool;
      if (parse_strict_json(text, tool) && tool.is_object() && tool.contains("name") && tool["name"].is_string())
        names.push_back(tool["name"].get<std::string>());
    }
  }
  // Added with or without a link, so the list is never empty and notify_tools_changed can read an
  // empty last_listed as "not listed yet".
  names.emplace_back("kelvane_status");
  return names;
}

std::string status_text(const LinkOutcome& link) {
  if (!link) return link.error() + ".";
  return "Kelvane is connected: this agent may " + link->tier + " (" + std::to_string(link->tools.size()) +
         " tools). Call get_tank first.";
}

// A link that looks open is kept untested, which is why test_link runs first where a dead one must
// be noticed. The caller holds link_lock.
void ensure_link(McpServer& server) {
  if (server.link) return;
  server.link = connect_link(server.data_folder, client_name_now(server));
}

void notify_tools_changed(McpServer& server) {
  std::vector<std::string> names = link_tool_names(server.link);
  {
    std::lock_guard lock(server.listed_lock);
    // Before the client's first listing there is nothing to correct. Storing the new names before
    // writing means one change is announced once.
    if (server.last_listed.empty() || server.last_listed == names) return;
    server.last_listed = std::move(names);
  }
  write_rpc_message(server, R"({"jsonrpc":"2.0","method":"notifications/tools/list_changed"})", server.out);
}

std::string list_mcp_tools(McpServer& server) {
  std::lock_guard lock(server.link_lock);
  ensure_link(server);
  {
    std::lock_guard listed(server.listed_lock);
    server.last_listed = link_tool_names(server.link);
  }
  std::string out = "[";
  if (server.link) {
    for (const std::string& text : server.link->tools) {
      json tool;
      if (!parse_strict_json(text, tool)) continue;
      // Entries end in a comma and the status tool closes the array, so no comma is left over: two
      // tools give [a,b,status].
      if (auto entry = mcp_entry_from_link_tool(tool)) out += *entry + ",";
    }
  }
  return out + status_tool_entry() + "]";
}

ToolResult call_mcp_tool(McpServer& server, std::string_view name, std::string_view arguments_json) {
  const json args = args_object(arguments_json);
  // A wait may last a minute: it runs on its own connection so other calls go on beside it.
  if (name == "wait_for") return call_on_private_link(server, name, args);
  std::lock_guard lock(server.link_lock);
  ToolResult result;
  if (name == "kelvane_status") {
    test_link(server);
    ensure_link(server);
    // Not marked as an error even without a link, since the reason is what this tool is asked for.
    result = {status_text(server.link), false};
  } else {
    result = call_on_shared_link(server, name, args);
  }
  // The call may have reconnected to a link with other tools. This reads server.link, so it runs
  // while the lock is still held.
  notify_tools_changed(server);
  return result;
}

std::string McpServer::rpc_capabilities() { return mcp_capabilities(); }
void McpServer::on_initialize(std::string_view params_json) { remember_client_name(*this, params_json); }
std::string McpServer::list_tools() { return list_mcp_tools(*this); }
ToolResult McpServer::call_tool(std::string_view name, std::string_view arguments_json) {
  return call_mcp_tool(*this, name, arguments_json);
}

void mcp_refresh_step(McpServer& server) {
  std::lock_guard lock(server.link_lock);
  test_link(server);
  ensure_link(server);
  notify_tools_changed(server);
}

Status serve_mcp_lines(McpServer& server, std::FILE* in) {
  std::jthread watcher([&server](std::stop_token stop) {
    std::mutex pause_lock;
    std::condition_variable_any pause;
    for (;;) {
      std::unique_lock lock(pause_lock);
      // The predicate is never true, so this is a pause that a stop request cuts short. wait_for
      // returns false either way, and stop_requested tells the two apart.
      if (pause.wait_for(lock, stop, mcp_refresh_pause, [] { return false; }) || stop.stop_requested()) return;
      lock.unlock();
      mcp_refresh_step(server);
    }
  });

  struct Request {
    std::jthread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  // Declared before the requests, as is the counter below, because their threads use both by
  // reference and must be joined first.
  std::counting_semaphore<mcp_request_threads> slots(mcp_request_threads);
  std::list<Request> requests;
  std::atomic<std::size_t> running = 0;
  Status outcome;
  std::string line;
  for (LineRead read; (read = read_rpc_line(in, line)) != LineRead::End;) {
    if (read == LineRead::Line) {
      // Bad UTF-8 ends the serving with an error, while a line that is too long only gets an error
      // answer. Blank lines are skipped before a slot is taken.
      if (!is_valid_utf8(line)) {
        outcome = fail("standard input holds a line that is not valid UTF-8 text");
        break;
      }
      if (trim_unicode(line).empty()) continue;
    }
    // With mcp_request_threads requests running, reading stops here until one ends. The finished
    // threads are then joined and dropped, which keeps the list short.
    slots.acquire();
    std::erase_if(requests, [](const Request& r) { return r.done->load(); });
    auto done = std::make_shared<std::atomic<bool>>(false);
    const bool too_long = read == LineRead::TooLong;
    const std::size_t now_running = ++running;
    // Keeps the highest count seen: with 2 stored and 3 running it stores 3. A failed exchange
    // reloads most, and the loop ends once that is no lower.
    for (std::size_t most = server.most_requests.load(); most < now_running;) {
      if (server.most_requests.compare_exchange_weak(most, now_running)) break;
    }
    requests.push_back({std::jthread([&server, &slots, &running, done, too_long, text = std::move(line)] {
                          std::optional<std::string> answer =
                              too_long ? std::optional<std::string>(not_json_answer()) : handle_rpc_line(server, text);
                          if (answer) write_rpc_message(server, *answer, server.out);
                          // The order matters: the slot is released last, so the reader that gets
                          // it finds this thread marked done and already off the count.
                          done->store(true);
                          --running;
                          slots.release();
                        }),
                        done});
    line = std::string();
  }
  // End means end of input or a read error, and ferror tells which. An earlier failure is kept.
  if (outcome && std::ferror(in)) outcome = fail("could not read standard input: {}", describe_os_error(errno));
  // The answers under way are still written before the process ends.
  requests.clear();
  // Stopped after the requests are joined; the thread itself is joined as the function returns, so
  // a refresh under way still finishes.
  watcher.request_stop();
  return outcome;
}

Status run_mcp_server(OldFolderMove move) {
  auto folder = settings_folder(move);
  if (!folder) return fail("no folder for Kelvane: HOME (or APPDATA) is not set");
  ignore_broken_pipes();
  McpServer server(*folder);
  return serve_mcp_lines(server, stdin);
}

}  // namespace kelvane
