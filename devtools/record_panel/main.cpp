// record_panel: a recording's menu panel at frame N, one JSON object a line.
//   record_panel --frame N [--png FILE] [--collection-page KIND] [kelvane's --record options but DIR]

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/record_start.h"
#include "app/tuning_host.h"
#include "base/capped_value.h"
#include "base/decimal.h"
#include "base/program_line.h"
#include "cli/option_checks.h"
#include "cli/options.h"
#include "platform/data_folder.h"
#include "platform/env.h"
#include "platform/files.h"
#include "record_panel.h"
#include "record/session_replay.h"
#include "settings/admin.h"

namespace {

using namespace kelvane;

// The tool's own options taken out; the rest is kelvane's command line.
struct ToolLine {
  // Turns the command line into a printed panel. The tool's own options are split off, the rest is
  // read and checked as a recording's options, and the prepared recording goes to record_panel,
  // whose frame is printed as JSON lines. Each stage hands its error up as a Result or Status, and
  // main alone prints it and picks the exit code. The passcode is taken first and passed down by
  // move.
  std::optional<std::uint32_t> frame;
  std::optional<std::filesystem::path> png;
  std::optional<std::string> page;
  std::vector<std::string> rest;
};

// Knows its options only as a word followed by its value; anything else, such as --frame=5, goes
// to the rest untouched. When an option is repeated the last one counts.
Result<ToolLine> read_tool_line(const std::vector<std::string>& args) {
  ToolLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool own = a == "--frame" || a == "--png" || a == "--collection-page";
    if (!own) {
      line.rest.push_back(a);
      continue;
    }
    if (i + 1 >= args.size()) return fail("{} needs a value", a);
    // Steps past the value, which is taken as it stands even if it looks like an option.
    const std::string& value = args[++i];
    if (a == "--frame") {
      // Read as 64 bits and then checked, so a number too big for the 32-bit field is refused, not
      // wrapped.
      const std::optional<std::uint64_t> n = read_whole_u64(value);
      if (!n || *n > UINT32_MAX) return fail("--frame {}: not a frame number", capped_value(value));
      line.frame = static_cast<std::uint32_t>(*n);
    } else if (a == "--png") {
      line.png = value;
    } else {
      line.page = value;
    }
  }
  if (!line.frame) return fail("record_panel needs --frame N: the frame whose panel it prints");
  for (const std::string& a : line.rest) {
    // Both spellings are refused because run puts its own --record at the front of the line.
    if (a == "--record" || a.starts_with("--record=")) return fail("record_panel takes the --record options but DIR: it writes no folder");
  }
  return line;
}

Status run(const std::vector<std::string>& args, std::optional<std::string> passcode) {
  auto tool = read_tool_line(args);
  if (!tool) return std::unexpected(tool.error());
  RecordPanelArgs panel;
  panel.frame = *tool->frame;
  panel.png = tool->png;
  // Looked up before the other options are read, so a wrong page name is reported first.
  if (tool->page) {
    auto page = find_collection_page(*tool->page);
    if (!page) return std::unexpected(page.error());
    panel.page = *page;
  }
  // The recording's options as kelvane reads them, its folder a name no one writes to.
  std::vector<std::string> line = tool->rest;
  line.insert(line.begin(), {"--record", "record_panel"});
  auto read = read_command_line(line, replay_record);
  if (!read) return std::unexpected(read.error());
  // Asking for help ends in an error, as there is no panel to print.
  if (read->help) return fail("record_panel takes the --record options but DIR (kelvane --help lists them)");
  const Options& o = read->options;
  if (o.bench) return fail("record_panel prints a recording's panel: --bench times frames instead");
  const EnvSwitches env = read_env_switches();
  if (auto refused = check_option_combinations(o, env.playtest); !refused) return refused;
  // Without an open card draw_card_page gives only an empty sheet, so this is refused here with a
  // reason.
  if (panel.page && panel.page->name == "card" && !o.card)
    return fail("--collection-page card shows --card's species: give --card SLUG too");
  auto prepared = prepare_recording(o, std::move(passcode), env);
  if (!prepared) return std::unexpected(prepared.error());
  // The arguments hold only a pointer to the host, so it must live until record_panel has
  // returned.
  SystemTuningHost host(env);
  prepared->args.tuning_host = &host;
  auto frame = record_panel(prepared->args, std::move(prepared->source), panel);
  if (!frame) return std::unexpected(frame.error());
  return write_output(stdout, panel_json_lines(*frame), "the panel");
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::string> passcode = take_admin_passcode();
  // Leaves out the program's name; the test on argc keeps an empty argv from being stepped past.
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  Status result = settle_state_folder();
  // Runs only if the state folder was settled; either failure ends in the same message and exit
  // code 1.
  if (result) result = run(args, std::move(passcode));
  if (result) return 0;
  write_program_line(result.error().message);
  return 1;
}
