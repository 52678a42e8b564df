/*
 * Serves the catch levers as tools over JSON-RPC lines. One table holds each tool's name, its
 * description and the function it runs, and both the tool list and the dispatch walk that table,
 * so the two cannot drift apart. A line read from the input goes through the RPC handler to the
 * server object, from there to the table's function with the shared LeverState, and the answer
 * goes back out before the next line is read. The run function settles that state once, before the
 * loop starts.
 */
#include "remote/catch_levers.h"

#include <cerrno>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/capped_value.h"
#include "base/program_line.h"
#include "base/utf8.h"
#include "platform/env.h"
#include "platform/files.h"
#include "remote/catch_lever_numbers.h"
#include "remote/catch_lever_presets.h"
#include "remote/strict_json.h"

namespace kelvane {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A tool's text argument: the member's string, trimmed; empty when missing or not a string.
std::string_view text_arg(const json& args, const char* key) {
  // The arguments may be null or any other JSON value, so the type is checked before the lookup.
  // The result is a view into args, which must outlive it; catch_lever keeps args until the tool
  // has returned.
  if (!args.is_object()) return {};
  auto found = args.find(key);
  if (found == args.end() || !found->is_string()) return {};
  return trim_unicode(found->get_ref<const std::string&>());
}

bool flag_arg(const json& args, const char* key) {
  if (!args.is_object()) return false;
  auto found = args.find(key);
  return found != args.end() && *found == json(true);
}

struct LeverProperty {
  std::string_view name;
  std::string_view type;
  std::string_view description;
  bool required = false;
};

using LeverRun = Result<std::string> (*)(const LeverState&, const json&);

// One row per tool: what the tool list says of it and what a call runs.
struct LeverTool {
  std::string_view name;
  std::string_view description;
  std::vector<LeverProperty> properties;
  // A plain function pointer, so the lambdas in the table can capture nothing and get all they
  // need from the state and the arguments.
  LeverRun run;
};

constexpr std::string_view preset_name_words = "lower-case letters, digits and dashes";

// The order of the rows is the order of the tool list. A new tool needs only a row here, as long
// as its arguments are read by the same names its properties declare.
const std::vector<LeverTool>& lever_tools() {
  static const std::vector<LeverTool> tools{
      {"catch_get",
       "The catch numbers Kelvane uses, one line per group; * marks a number changed from the defaults.",
       {{"changed", "boolean", "only the changed numbers"},
        {"only", "string", "groups to show, e.g. \"hard\" or \"hard catch\""}},
       [](const LeverState& s, const json& a) { return catch_get(s, text_arg(a, "only"), flag_arg(a, "changed")); }},
      {"catch_set",
       "Set catch numbers in the running Kelvane, which uses them within a second. A number out of range is held "
       "in range.",
       {{"set", "string", "e.g. \"hard.fill=9 easy.drain=3 zone=30\"", true}},
       [](const LeverState& s, const json& a) { return catch_set(s, text_arg(a, "set")); }},
      {"catch_reset",
       "Put every catch number back to the shipped defaults.",
       {},
       [](const LeverState& s, const json&) { return catch_reset(s); }},
      {"catch_save",
       "Save the numbers in use as a named preset.",
       {{"name", "string", preset_name_words, true}},
       [](const LeverState& s, const json& a) { return catch_save(s, text_arg(a, "name")); }},
      {"catch_load",
       "Use a saved preset. With no name, list the presets.",
       {{"name", "string", preset_name_words}},
       [](const LeverState& s, const json& a) { return catch_load(s, text_arg(a, "name")); }},
      {"lab_fish",
       "Bring a fish into the running catch lab (--catch-lab) in place of its rarity's, picked by species, by dart "
       "pattern, or both. A pattern alone gives every lab fish that pattern.",
       {{"pattern", "string",
         "dart, double, zigzag, dive, glide, reverse or tailflip; with no species, every lab fish takes it"},
        {"species", "string", "a wild species, e.g. \"trout\" or \"napoleon-wrasse\""}},
       [](const LeverState& s, const json& a) { return lab_fish(s, text_arg(a, "species"), text_arg(a, "pattern")); }},
      {"catch_promote",
       "Write a preset (no name: the numbers in use) into the shipped defaults, tools/catch-tune.toml in the Kelvane "
       "checkout, for a PR.",
       {{"name", "string", preset_name_words}},
       [](const LeverState& s, const json& a) { return catch_promote(s, text_arg(a, "name")); }},
  };
  return tools;
}

std::string tool_entry(const LeverTool& tool) {
  json properties = json::object();
  std::vector<std::string_view> required;
  for (const LeverProperty& p : tool.properties) {
    // The library's default object keeps its keys sorted, so the properties come out by name
    // whatever their order in the row.
    properties[std::string(p.name)] = {{"type", p.type}, {"description", p.description}};
    if (p.required) required.push_back(p.name);
  }
  return mcp_tool_entry(tool.name, tool.description, compact_json(properties), required);
}

}  // namespace

std::optional<fs::path> tune_checkout_above(const fs::path& start) {
  // Each folder is tried before the test for the root, so the root is tried as well. The walk ends
  // where parent_path gives the folder itself: /home/a, then /home, then /.
  for (fs::path folder = start;; folder = folder.parent_path()) {
    if (find_tune_checkout(folder)) return folder;
    if (folder == folder.parent_path()) return std::nullopt;
  }
}

bool find_tune_checkout(const fs::path& folder) {
  // With an error_code, a folder that cannot be looked at gives false instead of throwing, and the
  // walk upward goes on.
  std::error_code error;
  return fs::is_regular_file(folder / shipped_tuning_path, error) &&
         fs::is_regular_file(folder / "CMakeLists.txt", error);
}

std::string catch_tool_list() {
  std::string list = "[";
  for (const LeverTool& tool : lever_tools()) {
    // A size over 1 means an entry already follows the opening bracket, so commas stand only
    // between entries.
    if (list.size() > 1) list += ',';
    list += tool_entry(tool);
  }
  return list + "]";
}

std::string catch_capabilities() { return R"({"tools":{}})"; }

ToolResult catch_lever(const LeverState& state, std::string_view name, std::string_view arguments_json) {
  json args;
  // Text that does not parse is treated as no arguments, and the argument readers then give empty
  // text or false: catch_set, for one, answers "nothing to set".
  if (!parse_strict_json(arguments_json, args)) args = nullptr;
  for (const LeverTool& tool : lever_tools()) {
    if (tool.name != name) continue;
    auto answer = tool.run(state, args);
    // The flag marks a failure. A tool that fails still gives a normal result with its message, so
    // the server goes on to the next line.
    if (!answer) return {std::move(answer.error().message), true};
    return {std::move(*answer), false};
  }
  return {"no tool " + capped_value(name), true};
}

std::string CatchLeverServer::rpc_server_name() { return "kelvane-tune"; }
std::string CatchLeverServer::rpc_capabilities() { return catch_capabilities(); }
// Nothing the client sends at the start is kept; the tools depend on the state alone.
void CatchLeverServer::on_initialize(std::string_view) {}
std::string CatchLeverServer::list_tools() { return catch_tool_list(); }
ToolResult CatchLeverServer::call_tool(std::string_view name, std::string_view arguments_json) {
  return catch_lever(state_, name, arguments_json);
}

Status serve_rpc_lines(RpcServer& server, std::FILE* in, std::FILE* out) {
  std::string line;
  // The read happens in the condition, so each continue below moves on to the next line.
  for (LineRead read; (read = read_rpc_line(in, line)) != LineRead::End;) {
    std::optional<std::string> answer;
    if (read == LineRead::TooLong) {
      answer = not_json_answer();
    } else {
      // Checked before the line is trimmed or parsed. This ends the whole run, unlike a line that
      // is too long, which is answered and passed.
      if (!is_valid_utf8(line)) return fail("standard input holds a line that is not valid UTF-8 text");
      if (trim_unicode(line).empty()) continue;
      answer = handle_rpc_line(server, line);
    }
    // Some lines get no answer, as JSON-RPC notifications do, and then not even an empty line may
    // be written.
    if (!answer) continue;
    *answer += '\n';
    // Flushed for each answer because output to a pipe is buffered, and a client waiting for its
    // answer before it sends more would wait forever. A short write skips the flush, so errno
    // still tells of the write.
    if (std::fwrite(answer->data(), 1, answer->size(), out) != answer->size() || std::fflush(out) != 0) {
      return fail("could not write standard output: {}", describe_os_error(errno));
    }
  }
  // End alone does not say why the reading stopped; the stream's error flag tells a failed read
  // from the end of the input.
  if (std::ferror(in)) return fail("could not read standard input: {}", describe_os_error(errno));
  return {};
}

Status run_catch_levers(OldFolderMove move, const std::optional<std::string>& tune_switch) {
  auto folder = settings_folder(move);
  if (!folder) return fail("no folder for Kelvane: HOME (or APPDATA) is not set");
  const fs::path playtest = *folder / "playtest";
  // Made before the state is filled in, since the default lever file and the presets lie under it.
  if (auto made = create_private_folders(playtest); !made) return fail("{}: {}", playtest.string(), made.error().message);

  LeverState state;
  state.tune_path = tune_switch && !tune_switch->empty() ? fs::path(*tune_switch) : playtest / "tune.toml";
  // Presets stay in the playtest folder even when the switch puts the lever file elsewhere.
  state.presets_folder = playtest / "presets";
  std::error_code error;
  // A working folder that cannot be found only leaves the checkout unset. Of the tools,
  // catch_promote alone needs it, so the others still work.
  if (fs::path here = fs::current_path(error); !error) state.checkout = tune_checkout_above(here);

  // Said before the state is moved into the server, as the path is read from it here. It must stay
  // off standard output, which carries the answers.
  write_program_line("catch levers on " + state.tune_path.string());
  CatchLeverServer server(std::move(state));
  return serve_rpc_lines(server, stdin, stdout);
}

}  // namespace kelvane
