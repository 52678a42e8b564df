#pragma once
// The App's side of the agent link: opening and closing it with the effective level, handing it a
// snapshot after every frame, and applying the agents' commands between frames.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "menu/link_summary.h"
#include "render/perf_log.h"
#include "settings/admin_state.h"
#include "settings/words.h"

namespace kelvane {

struct App;
class LinkHandle;

// The agents' "connected" and "left" lines, a few a minute: an agent that connects and leaves
// again and again must not fill the log.
struct AgentLineBudget {
  std::optional<std::chrono::steady_clock::time_point> window_start;
  std::uint32_t written = 0;  // lines in the window, the notice of lines left out included
};
inline constexpr std::uint32_t agent_lines_a_minute = 10;

struct AgentLink {
  std::optional<std::filesystem::path> folder;  // none: this run keeps no files, so no link
  AdminKind admin = AdminKind::Off;
  // The open link, once its opening has answered. It is shared only to be handed to the worker,
  // which opens and closes links (binding, starting and joining threads, writing and removing the
  // link file), so that no frame waits for them.
  std::shared_ptr<LinkHandle> handle;
  std::optional<std::uint64_t> opening;  // the opening under way on the worker, by number
  std::uint64_t openings = 0;            // openings begun
  AgentLineBudget agent_lines;
  LinkSummary summary;  // the level in force and the agents connected, which the panel shows
  ProcessSampler sampler;
  ProcessSample sample;
  std::optional<PerfClock::time_point> sampled_at;
  std::optional<PerfClock::time_point> last_frame_at;
  std::optional<PerfClock::time_point> snapshot_at;  // the last snapshot handed over
  AgentLink();
  ~AgentLink();
};

// Writes the agent's line while the minute's budget lasts; the line past it says that lines are
// left out, and the rest of the minute's are dropped.
void write_agent_line(AgentLineBudget& budget, std::string_view line, std::chrono::steady_clock::time_point now);

// One Admin kind for the menu's category, its rows and the agent link; hidden and locked both keep
// the link off.
void set_admin_kind(App& app, AdminKind kind);

// The player's level while Admin is unlocked, else off.
LinkLevel effective_link_level(LinkLevel setting, AdminKind admin);

// Opens or closes the link to follow the effective level, then hands it a fresh snapshot. The
// opening runs on the worker with the frame's snapshot as the link's first (so before the first
// frame it waits for one); "agents can connect" is said once it has written the link file.
void sync_agent_link(App& app);

// After a frame: a fresh snapshot to the link (nothing while none is open or before the first
// frame). A link file that cannot be written turns the level off.
void publish_tank_snapshot(App& app);

// After each frame: a link the level asks for opened when none is open or opening; a drawn frame's
// times to the link's sampler, and a fresh snapshot when the last is 100 ms old or more. A frame not
// drawn (its picture unchanged) gives the sampler nothing, and the next drawn frame's time counts from
// itself, not from the last drawn.
void link_frame(App& app, bool drawn);

// The link's waiting commands, applied in order: the agents' hello and left lines, and the steering
// tools' visitor clock and stay, clearing the visitors and the figure held or let go; then the
// menu's agent names and a fresh snapshot. `woken`: the link's waker asked, so the names and the
// snapshot follow even when nothing waits.
void apply_link_commands(App& app, bool woken = false);

}  // namespace kelvane
