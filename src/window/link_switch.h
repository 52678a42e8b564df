#pragma once
// The App's side of the agent link: opening and closing it with the effective level, handing it a
// snapshot after every frame, and applying the agents' commands between frames.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "render/perf_log.h"
#include "settings/admin.h"
#include "settings/words.h"

namespace kelvane {

struct App;
class LinkHandle;

struct ConnectedAgent {
  std::uint64_t id = 0;
  std::string name;
};

struct AgentLink {
  std::optional<std::filesystem::path> folder;  // none: this run keeps no files, so no link
  AdminKind admin = AdminKind::Off;
  std::unique_ptr<LinkHandle> handle;
  std::vector<ConnectedAgent> agents;  // in the order they greeted
  ProcessSampler sampler;
  ProcessSample sample;
  std::optional<PerfClock::time_point> sampled_at;
  std::optional<PerfClock::time_point> last_frame_at;
  std::optional<PerfClock::time_point> snapshot_at;  // the last snapshot handed over
  AgentLink();
  ~AgentLink();
};

// The player's level while Admin is unlocked, else off.
LinkLevel effective_link_level(LinkLevel setting, AdminKind admin);

// Opens or closes the link to follow the effective level, then hands it a fresh snapshot.
void sync_agent_link(App& app);

// After a frame: a fresh snapshot to the link (nothing while none is open or before the first
// frame). A link file that cannot be written turns the level off.
void publish_tank_snapshot(App& app);

// After each drawn frame: the frame's times to the link's sampler, and a fresh snapshot when the
// last is 100 ms old or more.
void link_frame(App& app);

// The link's waiting commands, applied in order: the agents' hello and left lines, and the steering
// tools' visitor clock and stay, clearing the visitors and the figure held or let go; then the
// menu's agent names and a fresh snapshot. `woken`: the link's waker asked, so the names and the
// snapshot follow even when nothing waits.
void apply_link_commands(App& app, bool woken = false);

}  // namespace kelvane
