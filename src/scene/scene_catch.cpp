#include "scene/scene_catch.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "collection/collection.h"
#include "scene/scene.h"
#include "scene/scene_events.h"
#include "scene/scene_guide.h"
#include "scene/scene_menu.h"
#include "scene/scene_visitors.h"
#include "school/cast.h"
#include "school/visitor_motion.h"
#include "school/world.h"
#include "species/packs.h"
#include "species/sizes.h"
#include "species/species_table.h"
#include "species/theme_sets.h"
#include "visitors/visitor_life.h"

namespace kelvane {

namespace {

std::uint64_t catch_time(const Scene& scene) {
  if (scene.catches.wall_seconds) return *scene.catches.wall_seconds;
  const double seconds = std::floor(scene.pointer->clock);
  return recorded_catch_day + (seconds > 0.0 ? static_cast<std::uint64_t>(seconds) : 0);
}

inline constexpr std::uint64_t most_of_a_species = 80;

// The species joins the school's members (once): a first catch brings it back from the hidden list
// and a later one swims one more of it (up to its catches, at most 80), unless the catch was
// practice. The school is handed out again at the next step.
void join_school(Scene& scene, std::uint64_t species_index, bool counted) {
  Cast& cast = scene.school.cast;
  if (counted) {
    const std::uint64_t most =
        std::clamp<std::uint64_t>(caught_count(scene.collection, static_cast<std::size_t>(species_index)), 1,
                                  most_of_a_species);
    HiddenAndCounts next = cast_after_catch(cast, scene.catches.hidden, cast.counts, species_index, most);
    scene.catches.hidden = std::move(next.hidden);
    cast.counts = std::move(next.counts);
  }
  std::vector<std::uint64_t> members = cast.caught;
  members.push_back(species_index);
  std::ranges::sort(members);
  members.erase(std::unique(members.begin(), members.end()), members.end());
  Cast rebuilt = build_cast(load_builtin_packs(), members, scene.catches.hidden);
  const std::vector<std::size_t> caught(rebuilt.caught.begin(), rebuilt.caught.end());
  rebuilt.caught_pairs = caught_pairs(scene.collection, caught);
  rebuilt.counts = cast.counts;
  cast = std::move(rebuilt);
  follow_cast(scene.school.source, cast);
}

}  // namespace

void lab_scene(Scene& scene, std::string_view fish_name, std::uint64_t species_index, Vec2 at) {
  scene.catches.lab_scenes.push_back(
      catch_effects(scene.visitors->lab.ideas, scene.collection, fish_name, species_index, at));
  join_catch_cues(scene, scene.catches.lab_scenes.back());
}

SizeLabel record_landed_catch(Collection& collection, std::vector<CatchLogEntry>& log, std::uint64_t& log_state,
                              SpeciesVariant fish, Vec2 at, std::uint64_t time, bool roll, float ring_size) {
  const bool new_fish = !variant_caught_count(collection, fish.species, fish.variant);
  record_catch(collection, fish.species, fish.variant, time);
  const std::optional<std::uint32_t> best = best_catch_length(log, species(fish.species).slug);
  const CatchLogEntry drawn = roll ? roll_catch_length(log_state, fish.species, fish.variant, time)
                                   : log_catch_length(log, log_state, fish.species, fish.variant, time);
  const std::optional<Rarity> rarity = wild_rarity(fish.species);
  SizeLabel card = size_label(fish, at.x, at.y, drawn.length, best, ring_size,
                              rarity ? static_cast<std::uint8_t>(*rarity) : no_rarity);
  card.new_fish = new_fish;
  return card;
}

void catch_by_key(Scene& scene, std::string_view key) {
  WildState& wild = scene.visitors->wild;
  const auto visitor = std::ranges::find(wild.visitors, key, [](const Visitor& v) -> std::string_view { return v.fish.key; });
  if (visitor == wild.visitors.end()) return;
  // A practice visitor's catch is counted but logs no length: its fight was a lab's.
  const bool no_log = visitor->practice;
  const std::string name = visitor->fish.name;
  const std::optional<VisitorEntry> entry = take_caught_visitor(wild, name);
  if (!entry) return;

  // A catch the step landed is on its release swim already; landing it again would cut that swim
  // short and send the fish away.
  const Fish* fish = find_fish(scene.world, key);
  const Vec2 place = fish != nullptr ? fish->pos : Vec2{};
  if (fish == nullptr || fish->phase == swimming_free) start_release_swim(scene.world, key);
  const std::uint64_t at = catch_time(scene);
  const float ring_size = scene.tuning.live ? scene.tuning.live->get().ring_size : shipped_tune().ring_size;
  scene.menu->menu.catch_card = record_landed_catch(scene.collection, scene.catches.log, scene.catches.log_state,
                                                   {entry->species, entry->variant}, place, at, no_log, ring_size);
  const SizeLabel& card = *scene.menu->menu.catch_card;
  // Against what the player had before: the cast is made again with the catch below.
  std::vector<std::size_t> completed;
  if (!no_log) completed = sets_completed_by(scene.school.cast.owned, entry->species);
  queue_event<LandedCatch>(*scene.events, SpeciesVariant{entry->species, entry->variant}, at, card.new_fish, no_log,
                           no_log ? std::nullopt : std::optional<CatchLogEntry>(scene.catches.log.back()),
                           std::move(completed));
  scene.catches.last_catch_at = scene.pointer->clock;
  lab_scene(scene, name, entry->species, place);
  join_school(scene, entry->species, !no_log);
  rebuild_visitor_roster(scene);
}

void land_reported_catch(Scene& scene) {
  if (!scene.world.caught_key) return;
  const std::string key = std::move(*scene.world.caught_key);
  scene.world.caught_key.reset();
  catch_by_key(scene, key);
}

}  // namespace kelvane
