#include "window/link_switch.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/program_line.h"
#include "catch/wild_pool.h"
#include "remote/link_state.h"
#include "remote/link_tools.h"
#include "remote/tank_snapshot.h"
#include "scene/scene_menu.h"
#include "scene/scene_visitors.h"
#include "scene/scene_window.h"
#include "scene/scene.h"
#include "school/show_starts.h"
#include "visitors/visitor_clock.h"
#include "visitors/visitor_life.h"
#include "window/app.h"
#include "window/app_settings.h"
#include "window/app_work.h"
#include "window/player_saves.h"

namespace kelvane {

namespace {

// A CPU share over one frame is noise: the sample is taken at most this often and carried between.
constexpr auto sample_every = std::chrono::milliseconds(100);
constexpr auto snapshot_every = std::chrono::milliseconds(100);

void turn_link_off(App& app) {
  if (app.link) app.link->summary.level = LinkLevel::Off;
  turn_link_setting_off(app);
}

// A steering tool's command, on the scene's visitors and world.
void apply_steering(App& app, const LinkCommand& command) {
  if (!app.scene) return;
  Scene& scene = *app.scene;
  WildState& wild = scene.visitors->wild;
  if (const auto* clock = std::get_if<link_command::VisitorClock>(&command)) {
    if (clock->every) {
      set_visitor_clock(wild, ClockMode::Fixed, *clock->every);
    } else {
      set_visitor_clock(wild, ClockMode::Real, 0);
    }
  } else if (const auto* stay = std::get_if<link_command::VisitorStay>(&command)) {
    set_visitor_stay(wild, static_cast<float>(stay->base));
  } else if (std::holds_alternative<link_command::ClearVisitors>(command)) {
    drop_all_visitors(wild);
    if (keep_banked(app, wild)) save_app_settings(app);
    // The visitors' fish leave with them; the school's stay.
    rebuild_visitor_roster(scene);
  } else if (const auto* arrange = std::get_if<link_command::Arrange>(&command)) {
    (void)start_arrangement(scene.world, arrange->figure);
  } else if (std::holds_alternative<link_command::Release>(command)) {
    release_arrangement(scene.world);
  }
}

// The frame's snapshot for the link, the one before it being `previous`.
TankSnapshot frame_snapshot(App& app, const TankSnapshot& previous) {
  AgentLink& link = *app.link;
  const Scene& scene = *app.scene;
  const PerfClock::time_point now = PerfClock::now();
  link.snapshot_at = now;
  if (!link.sampled_at || now - *link.sampled_at >= sample_every) {
    link.sample = sample_process_usage(link.sampler, now);
    link.sampled_at = now;
  }

  const std::vector<std::string> agents = agent_names(link.summary);
  const SnapshotInputs in{.world = scene.world,
                          .visitors = scene.visitors->wild,
                          .settings = app.settings,
                          .collection = scene.collection,
                          .owned = scene.school.cast.owned,
                          .school_species = scene.school.cast.allowed,
                          .caught_wild = scene.school.cast.caught,
                          .wild = builtin_wild_pool(),
                          .agents = agents,
                          .named = {},
                          .frame_stats = link.sample,
                          .school_dials = SchoolDials{app.settings.pace, app.settings.sizes},
                          .prestige = scene.menu->prestige_count,
                          .frame = app.frame.count,
                          .on_screen = app.shell.desktop->has_window(),
                          .paused = app.frame.pacing.paused,
                          .player_present = scene.visitors->wild.player_active,
                          .above = app.settings.above,
                          .clicks_pass_through = app.settings.through};
  return build_tank_snapshot(in, previous);
}

// A link given to the worker to close: its threads joined and its file removed there, after any
// write of that file handed over before.
void close_off_frame(App& app, std::shared_ptr<LinkHandle> handle) {
  run_off_frame(app, [closing = std::move(handle)]() mutable {
    closing.reset();
    return AppWorker::Answer{};
  });
}

// An opening has answered with its link and the write of its file. Kept while it is still the
// opening the level asks for, and said once the file is there, so an agent that acts on the line
// finds it; a file that cannot be written turns the level off.
void link_opened(App& app, std::uint64_t number, std::shared_ptr<LinkHandle> handle, const Status& written) {
  if (!app.link || app.link->opening != number) return close_off_frame(app, std::move(handle));  // off since
  AgentLink& link = *app.link;
  link.opening.reset();
  if (!written) {
    write_program_line(fmt::format("agents cannot connect: {}", written.error().message));
    close_off_frame(app, std::move(handle));
    turn_link_off(app);
    return;
  }
  link.handle = std::move(handle);
  write_program_line(
      fmt::format("agents can connect (kelvane --mcp finds Kelvane through {})", link.handle->link_file.string()));
  link.last_frame_at.reset();
  publish_tank_snapshot(app);
}

// The link opened on the worker: the listener bound, the token drawn, the frame's snapshot made the
// first (which starts the accept thread) and the link file written.
void start_opening(App& app) {
  AgentLink& link = *app.link;
  const std::uint64_t number = ++link.openings;
  link.opening = number;
  run_off_frame(app, [folder = *link.folder, desktop = app.shell.desktop, number,
                      level = effective_link_level(app.settings.agent_link, link.admin),
                      first = frame_snapshot(app, TankSnapshot{})]() mutable -> AppWorker::Answer {
    // The loop wakes and takes the commands before its next wait.
    auto opened = open_link(folder, link_tool_table(), [desktop] { desktop->post([] {}); });
    if (!opened) {
      return [number, error = opened.error().message](App& app) {
        if (!app.link || app.link->opening != number) return;
        app.link->opening.reset();
        write_program_line(fmt::format("agents cannot connect: {}", error));
        turn_link_off(app);
      };
    }
    std::shared_ptr<LinkHandle> handle = std::move(*opened);
    const std::optional<LinkFileWrite> file = publish_link_snapshot(*handle, std::move(first), level);
    Status written = file ? file->write() : Status{};
    return [number, handle = std::move(handle), written = std::move(written)](App& app) mutable {
      link_opened(app, number, std::move(handle), written);
    };
  });
}

// Opens the link the level asks for when none is open or opening, once a frame has been drawn.
void open_when_asked(App& app) {
  AgentLink& link = *app.link;
  if (link.handle || link.opening || !link.folder || !app.scene || app.frame.count == 0) return;
  if (effective_link_level(app.settings.agent_link, link.admin) == LinkLevel::Off) return;
  start_opening(app);
}

}  // namespace

AgentLink::AgentLink() : sampler(new_process_sampler(PerfClock::now())) {}
AgentLink::~AgentLink() = default;

void set_admin_kind(App& app, AdminKind kind) {
  if (app.scene) show_admin_kind(*app.scene, kind);
  if (app.link) app.link->admin = kind;
}

LinkLevel effective_link_level(LinkLevel setting, AdminKind admin) {
  return admin == AdminKind::Unlocked ? setting : LinkLevel::Off;
}

void sync_agent_link(App& app) {
  if (!app.link) return;
  AgentLink& link = *app.link;
  const LinkLevel level = effective_link_level(app.settings.agent_link, link.admin);
  link.summary.level = level;
  if (level != LinkLevel::Off && !link.handle && !link.opening && !link.folder) {
    write_program_line("agents cannot connect: no folder for Kelvane's settings (HOME is not set)");
    turn_link_off(app);
  } else if (level == LinkLevel::Off) {
    link.opening.reset();  // its link is closed as it answers
    if (link.handle) close_off_frame(app, std::move(link.handle));
    link.summary.agents.clear();
  } else {
    open_when_asked(app);
  }
  link.last_frame_at.reset();
  publish_tank_snapshot(app);
}

void publish_tank_snapshot(App& app) {
  if (!app.link || !app.link->handle || app.frame.count == 0 || !app.scene) return;
  AgentLink& link = *app.link;
  TankSnapshot snapshot = frame_snapshot(app, *current_snapshot(*link.handle->state));
  const LinkLevel level = effective_link_level(app.settings.agent_link, link.admin);
  // The opening's own publish wrote the link file: a later one has none to write.
  (void)publish_link_snapshot(*link.handle, std::move(snapshot), level);
}

void write_agent_line(AgentLineBudget& budget, std::string_view line, std::chrono::steady_clock::time_point now) {
  if (!budget.window_start || now - *budget.window_start >= std::chrono::minutes(1)) {
    budget.window_start = now;
    budget.written = 0;
  }
  if (budget.written < agent_lines_a_minute) {
    write_program_line(line);
  } else if (budget.written == agent_lines_a_minute) {
    write_program_line("agents come and go quickly: more of them are not told this minute");
  } else {
    return;
  }
  ++budget.written;
}

void link_frame(App& app, bool drawn) {
  if (!app.link) return;
  if (!app.link->handle) return open_when_asked(app);
  AgentLink& link = *app.link;
  const PerfClock::time_point now = PerfClock::now();
  if (drawn && link.last_frame_at) {
    push_process_frame(link.sampler, std::chrono::duration<double, std::milli>(now - *link.last_frame_at).count(),
                       app.frame.step_ms);
  }
  link.last_frame_at = drawn ? std::optional(now) : std::nullopt;
  // Agents read the tank far slower than it is drawn: a snapshot a frame would cost more than it tells.
  if (!link.snapshot_at || now - *link.snapshot_at >= snapshot_every) publish_tank_snapshot(app);
}

void apply_link_commands(App& app, bool woken) {
  if (!app.link || !app.link->handle) return;
  AgentLink& link = *app.link;
  const std::vector<LinkCommand> commands = take_link_commands(*link.handle);
  if (commands.empty() && !woken) return;
  for (const LinkCommand& command : commands) {
    if (const auto* hello = std::get_if<link_command::AgentHello>(&command)) {
      write_agent_line(link.agent_lines, fmt::format("{} connected", hello->name), std::chrono::steady_clock::now());
      link.summary.agents.push_back({hello->id, hello->name});
    } else if (const auto* left = std::get_if<link_command::AgentLeft>(&command)) {
      const auto found = std::ranges::find(link.summary.agents, left->id, &ConnectedAgent::id);
      if (found == link.summary.agents.end()) continue;
      write_agent_line(link.agent_lines, fmt::format("{} left", found->name), std::chrono::steady_clock::now());
      link.summary.agents.erase(found);
    } else {
      apply_steering(app, command);
    }
  }
  publish_tank_snapshot(app);
}

}  // namespace kelvane
