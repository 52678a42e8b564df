/*
 * Copies one frame's state out of the live world into a value that stands on its own, then
 * compares it with the snapshot before it to carry the counters on. Fish and visitors become flat
 * rows first, since the counters are worked out from those rows and from the copied collection and
 * settings, not from the live objects. A change that comes and goes between two snapshots is
 * therefore not counted.
 */
#include "remote/tank_snapshot.h"

#include <algorithm>
#include <limits>

#include "school/fish_scale.h"
#include "school/world.h"
#include "species/species_table.h"
#include "visitors/visitor_life.h"
#include "visitors/wild_state.h"

namespace kelvane {

namespace {

// Arrivals wait off screen past this many in the focus-time line.
constexpr std::size_t most_waiting = 99;

// Covers only the visitors in these rows, so the sum can fall when one with breakouts leaves; the
// builder allows for that.
std::uint64_t breakout_total(std::span<const VisitorRow> rows) {
  std::uint64_t sum = 0;
  for (const VisitorRow& row : rows) sum += row.breakouts;
  return sum;
}

// Compares keys alone, so row order does not matter, and a visitor missing from one snapshot
// counts as new when its key returns.
std::uint64_t new_arrivals(std::span<const VisitorRow> now, std::span<const VisitorRow> before) {
  std::uint64_t count = 0;
  for (const VisitorRow& row : now) {
    const bool known = std::ranges::any_of(before, [&](const VisitorRow& old) { return old.key == row.key; });
    if (!known) ++count;
  }
  return count;
}

FishRow fish_row(const SnapshotInputs& in, const Fish& fish) {
  const World& world = in.world;
  FishRow row;
  row.key = fish.key;
  row.school = fish.group < world.groups.size() ? world.groups[fish.group] : std::string();
  row.species = fish.species;
  row.x = fish.pos.x;
  row.y = fish.pos.y;
  row.heading = fish.heading;
  row.speed = fish.speed;
  row.alpha = fish.presence;
  row.size = fish_display_scale(world, fish);
  row.frozen = link_fish_frost(world, fish.key);
  row.leads = fish.herder;
  row.leaving = fish.leaving;
  row.kind = link_fish_kind(fish.key, fish.species, in.named);
  return row;
}

VisitorRow visitor_row(const Visitor& visitor) {
  VisitorRow row;
  row.key = visitor.fish.key;
  row.species = visitor.species;
  row.breakouts = visitor.breakouts;
  row.breakout_limit = visitor.allowance;
  row.variant = std::uint8_t(visitor.entry.variant);
  row.albino = visitor.entry.variant == Variant::Albino;
  row.brought = visitor.by_name || visitor.practice || visitor.lab_fish;
  const bool timed = !visitor.practice && !visitor.lab_fish;
  // Reads albino and brought, so it must come after them. Such visitors get no stay_left, which
  // sets them apart from one whose time is up: a stay of 30 with the clock at 31.5 gives 0, not
  // -1.5.
  if (!row.albino && !row.brought && timed) row.stay_left = std::max(0.0f, visitor.stay - visitor.stay_clock);
  return row;
}

}  // namespace

// A fish drops out of the count once it is marked leaving, even while its row is still in the
// snapshot.
std::uint64_t live_fish_count(std::span<const FishRow> fish) {
  return std::uint64_t(std::ranges::count_if(fish, [](const FishRow& row) { return row.kind != 0 && !row.leaving; }));
}

TankSnapshot build_tank_snapshot(const SnapshotInputs& in, const TankSnapshot& previous) {
  TankSnapshot s;
  s.fish.reserve(in.world.fish.size());
  for (const Fish& fish : in.world.fish) {
    // Fish with this key prefix get no row, so they are absent from the live count as well.
    if (fish.key.starts_with(figure_prefix)) continue;
    s.fish.push_back(fish_row(in, fish));
  }
  std::ranges::stable_sort(s.fish, [](const FishRow& a, const FishRow& b) { return a.key < b.key; });

  const WildState& wild = in.visitors;
  s.visitors.reserve(wild.visitors.size());
  for (const Visitor& visitor : wild.visitors) s.visitors.push_back(visitor_row(visitor));

  s.collection = in.collection;
  s.settings = in.settings;
  // Without this test the first snapshot would count every visitor already there as an arrival.
  // The rows, collection and settings must all be filled in by this point.
  if (previous.serial != 0) {
    s.visitor_arrivals = previous.visitor_arrivals + new_arrivals(s.visitors, previous.visitors);
    const std::uint64_t now_breakouts = breakout_total(s.visitors), then_breakouts = breakout_total(previous.visitors);
    // The totals are unsigned: when the sum goes from 5 to 3, this adds 0 instead of wrapping to a
    // huge number. Catches follow the same rule.
    s.breakouts = previous.breakouts + (now_breakouts > then_breakouts ? now_breakouts - then_breakouts : 0);
    const std::uint32_t now_caught = collection_catch_total(s.collection), then_caught = collection_catch_total(previous.collection);
    s.catches = previous.catches + (now_caught > then_caught ? now_caught - then_caught : 0);
    // Rises by at most 1 a snapshot: three fish joining at once add 1, and one joining as another
    // leaves adds nothing.
    s.count_changes = previous.count_changes + (live_fish_count(s.fish) != live_fish_count(previous.fish) ? 1 : 0);
    s.setting_changes = previous.setting_changes + (s.settings != previous.settings ? 1 : 0);
  }
  s.serial = previous.serial + 1;

  s.frame_stats = in.frame_stats;
  s.school_dials = in.school_dials;
  s.wild.assign(in.wild.begin(), in.wild.end());
  s.owned.assign(in.owned.begin(), in.owned.end());
  s.school_species.assign(in.school_species.begin(), in.school_species.end());
  s.caught_wild.assign(in.caught_wild.begin(), in.caught_wild.end());
  s.prestige = in.prestige;
  s.agents_connected.assign(in.agents.begin(), in.agents.end());
  for (const std::uint64_t legend : wild.draw.legends_seen) {
    // Drops an id beyond the species table before it is used to look up a slug.
    if (legend < species_count) s.legends_seen.emplace_back(species(legend).slug);
  }
  s.frame = in.frame;
  s.on_screen = in.on_screen;
  s.paused = in.paused;
  s.player_present = in.player_present;
  s.above = in.above;
  s.clicks_pass_through = in.clicks_pass_through;
  s.window_w = in.world.width;
  s.window_h = in.world.height;
  s.volatility = in.world.crowd;

  if (wild.clock_mode == ClockMode::Fixed) s.clock_every = wild.fixed_seconds;
  s.next_in = std::max(0.0f, wild.countdown);
  s.stay_base = wild.base_stay;
  s.clock_idle = !wild.player_active;
  const bool bank_full = wild.bank && wild.bank->size() >= most_banked;
  // Either cause is enough: a full bank, or holding with 99 or more arrivals held.
  s.clock_stopped = bank_full || (wild.holding && wild.held.size() >= most_waiting);
  // An empty bank gives an empty list and no bank gives none, so the two can be told apart. A
  // species banked twice is listed twice.
  if (wild.bank) {
    std::vector<std::uint64_t>& bank = s.bank.emplace();
    bank.reserve(wild.bank->size());
    for (const VisitorEntry& entry : *wild.bank) bank.push_back(entry.species);
  }
  return s;
}

}  // namespace kelvane
