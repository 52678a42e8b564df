#include "app/main_entry.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "app/bait_store.h"
#include "app/feedback_start.h"
#include "app/game_start.h"
#include "app/lab_switch.h"
#include "app/lock.h"
#include "app/player_store_file.h"
#include "app/record_start.h"
#include "app/store_output.h"
#include "app/tuning_host.h"
#include "base/program_line.h"
#include "base/text_line.h"
#include "settings/admin.h"
#include "cli/help.h"
#include "cli/option_checks.h"
#include "cli/options.h"
#include "cli/run_mode.h"
#include "settings/settings.h"
#include "platform/data_folder.h"
#include "feedback/courier.h"
#include "feedback/log_file.h"
#include "feedback/update_check.h"
#include "platform/os_version.h"
#include "platform/own_folder.h"
#include "platform/env.h"
#include "platform/files.h"
#include "platform/notice.h"
#include "platform/restart.h"
#include "platform/process.h"
#include "record/check_perf.h"
#include "record/species_check.h"
#include "render/glass.h"
#include "record/session_check.h"
#include "record/session_replay.h"
#include "remote/catch_levers.h"
#include "remote/claude_school.h"
#include "remote/mcp_server.h"
#include "session/panic_record.h"
#include "session/session_recorder.h"
#include "species/art.h"
#include "window/headless_desktop.h"
#include "window/run_window.h"
#include "window/sdl_desktop.h"
#include "window/window_start.h"

namespace kelvane {

namespace {

// The server modes find their files with what the move of the older data folder came to.
template <typename Server>
Status serve(Server server) {
  const OldFolderMove move = move_old_data_folder();
  if (Status own = check_data_folder(move); !own) return own;
  return server(move);
}

// --headless takes no lock, so it may touch the data folder only when test mode gives it one of its own.
bool headless_has_own_folder(const EnvSwitches& env) {
  return env.playtest && env.state && !env.state->empty();
}

// The run's own values for the window: the few options the game reads (the rest are a recording's).
WindowRun window_run(const Options& o) {
  WindowRun run;
  run.size = o.size;
  run.size_given = o.size_given;
  run.at = o.at;
  run.seed = o.seed;
  run.warmup = o.warmup;
  run.headless = o.headless;
  run.paused = o.paused;
  run.transparent = o.transparent;
  run.panel = o.panel;
  run.catch_lab = o.catch_lab;
  run.demo = o.demo;
  run.frenzy = o.frenzy;
  run.sizes = o.sizes;
  return run;
}

Status run_game(const Options& options, std::span<const std::string> args, std::optional<std::string> admin_passcode,
                const EnvSwitches& env) {
  const bool keeps_nothing = options.headless && !headless_has_own_folder(env);
  if (keeps_nothing) {
    if (const auto folder = settings_folder())
      write_program_line(fmt::format("--headless takes no lock, so this run saves nothing in {} (KELVANE_PLAYTEST=1 "
                                     "with KELVANE_STATE gives it a folder of its own)",
                                     folder->string()));
  }
  const OldFolderMove move = keeps_nothing ? OldFolderMove::NothingToMove : move_old_data_folder();
  if (!keeps_nothing)
    if (Status own = check_data_folder(move); !own) return own;
  RunLock lock;
  if (!options.headless) {
    lock = lock_for_run(move);
    if (lock.already_running) return {};
  }
  SettingsForRun settings =
      settings_for_run(keeps_nothing ? std::nullopt : settings_file_path(move), unix_seconds_now());
  std::optional<SecureStore> store = read_remembered_unlock(move);
  auto admin = admin_state_for_run(settings.settings.admin || options.admin, options.admin,
                                   std::move(admin_passcode), store ? &*store : nullptr);
  if (!admin) return std::unexpected(admin.error());
  show_admin_tab_for_option(settings, options.admin);
  const Endpoint endpoint = endpoint_for_run(env);
  // Owned by this run and stopped at its end, so no request outlives the window.
  const bool no_check = options.headless || built_in_settings(settings);
  std::optional<UpdateCheck> update =
      update_check_due(settings.settings, settings.path, no_check, unix_seconds_now(), endpoint);
  std::unique_ptr<FeedbackRun> feedback;
  GameStart start =
      start_game(options, settings.settings, move, unix_seconds_now(), lock.held.has_value(), !keeps_nothing);
  // A run with no window takes SIGTERM before it says it has started, so a stop that follows the
  // launch line ends the run as closing it does, never by the signal's default.
  std::optional<HeadlessDesktop> headless;
  if (options.headless) headless.emplace();
  write_whole_line(start.launch_line);

  SystemTuningHost host(env);
  std::optional<FilePlayerStore> player;
  if (start.files.folder) player.emplace(*start.files.folder, start.files);
  WindowStart window;
  window.run = window_run(options);
  window.settings = std::move(settings.settings);
  window.settings_path = settings.path;
  window.player = player ? &*player : nullptr;
  window.data_folder = start.files.folder;
  window.record = &process_recorder();
  window.os = os_version_text();
  window.launch = start.launch;
  window.cast = std::move(start.cast);
  window.school = std::move(start.school);
  window.collection = std::move(start.visible);
  window.saved = std::move(start.files.collection);
  window.catch_log = std::move(start.files.catch_log);
  if (start.files.folder) window.prestige = start.files.prestige.count;
  window.lab = lab_from_environment(env.lab);
  window.bait = std::move(start.bait);
  window.tuning_host = &host;
  window.font_reader = [](const std::string& path) -> std::optional<std::string> {
    auto bytes = read_file(path);
    return bytes ? std::optional<std::string>(std::move(*bytes)) : std::nullopt;
  };
  window.glass_look = glass_look_of(env.glass3d);
  window.run.test_mode = env.playtest;
  window.admin = std::move(*admin);
  std::optional<RestartRequest> restart;
  window.restart = &restart;
  window.find_restart = [args] { return restart_request(args); };
  if (update) window.take_update = update_take(*update);
  if (headless) {
    if (Status ran = run_window(std::move(window), *headless); !ran) return ran;
  } else {
    // The window's run keeps a log where nobody reads standard error, and a crash line at its end.
    OpenedLog log;
    if (start.files.folder) log = start_window_log(*start.files.folder);
    window.log_crashed = log.crashed;
    if (start.files.folder) feedback = start_feedback(*start.files.folder, endpoint, process_recorder());
    window.feedback = feedback ? &feedback->state : nullptr;
    auto desktop = SdlDesktop::start();
    if (!desktop) return std::unexpected(desktop.error());
    if (Status ran = run_window(std::move(window), **desktop); !ran) return ran;
  }
  feedback.reset();
  update.reset();
  return release_then_restart(lock, restart.has_value(), [&] { return start_program_again(*restart); });
}

}  // namespace

Status run_main(std::span<const std::string> args, std::optional<std::string> admin_passcode) {
  auto line = read_command_line(args, replay_record);
  if (!line) return std::unexpected(line.error());
  if (line->help) return write_help(stdout);
  const Options& o = line->options;
  // Every switch of the environment, read once here and handed to what it steers.
  const EnvSwitches env = read_env_switches();

  switch (run_mode(o)) {
    case RunMode::Credits: return write_output(stdout, credits_text(), "the credits");
    case RunMode::Itemdefs: return write_itemdefs(stdout, *o.itemdefs);
    case RunMode::Odds: return write_odds(stdout);
    case RunMode::TuneMcp: return serve([&](OldFolderMove move) { return run_catch_levers(move, env.tune); });
    case RunMode::Mcp: return serve(run_mcp_server);
    case RunMode::ClaudeSchool: return serve(run_claude_school_mode);
    case RunMode::LogSchema: return write_log_schema(stdout);
    case RunMode::CheckLog: return check_log(*o.check_log, stdout);
    case RunMode::CheckPerf: {
      if (auto refused = check_perf_refusal(o); !refused) return refused;
      SystemTuningHost host(env);
      return check_perf(o.record, host, env, process_recorder());
    }
    case RunMode::CheckSpecies:
      if (auto refused = check_species_refusal(o); !refused) return refused;
      return check_species(*o.check_species, o.record);
    case RunMode::Record: {
      if (auto refused = check_option_combinations(o, env.playtest); !refused) return refused;
      Status recorded = start_recording(o, std::move(admin_passcode), env);
      if (recorded && o.replay_report) {
        return write_replay_report(*o.record, replay_report_text(*o.replay_report, o.frames, o.fps));
      }
      return recorded;
    }
    case RunMode::Game:
      if (auto refused = check_option_combinations(o, env.playtest); !refused) return refused;
      fewer_rasteriser_threads();
      return run_game(o, args, std::move(admin_passcode), env);
  }
  std::unreachable();
}

int program_main(int argc, char** argv) {
  // A crash from here on leaves its panic line in the session record, once one is running.
  install_panic_hooks();
  return_large_blocks_when_freed();
  // The passcode leaves the environment before any thread or child can see it.
  std::optional<std::string> passcode = take_admin_passcode();
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  // Before any thread: the data folder a relative KELVANE_STATE names is fixed for the whole run.
  Status result = settle_state_folder();
  if (result) result = run_main(args, std::move(passcode));
  if (result) return 0;
  write_program_line(result.error().message);
  show_notice("Kelvane", result.error().message);
  return 1;
}

}  // namespace kelvane
