#pragma once
// A catch in a recorded scene: the visitor of a key taken out of the visitors, its fish sent on its
// release swim, its catch counted in the scene's collection with a drawn length in the scene's
// catch log, and its species joining the school. Used by --catch at set-up and for each catch the
// world reports landed during the run. Nothing is saved: a recording keeps its collection and log
// in memory. The catch lab's marks of each catch (`lab_scene`) are kept for the panel to draw, and
// the catch's card goes up in the menu state.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catch/catch_log.h"
#include "collection/collection.h"
#include "scene/catch_length.h"
#include "school/vec2.h"
#include "species/sizes.h"
#include "species/variants.h"
#include "visitors/lab_effects.h"

namespace kelvane {

struct Scene;

// A catch the scene counted, for the window to save: a brought one (`practice`) logged no length.
struct LandedCatch {
  SpeciesVariant fish;
  std::uint64_t time = 0;
  bool new_fish = false;  // the collection held no catch of its key before
  bool brought = false;
  std::optional<CatchLogEntry> logged;
  std::vector<std::size_t> completed_sets;  // the themed sets it completes; none for a brought one
};

// The scene's catch log and what a catch needs to rebuild the school's cast.
struct SceneCatches {
  std::vector<CatchLogEntry> log;
  std::uint64_t log_state = stock_log_state;  // every recording draws the same lengths
  std::vector<std::string> hidden;            // --hidden (the window: the settings'), for the cast after a catch
  std::vector<CatchEffects> lab_scenes;       // what the lab's catch ideas asked of each catch, in order
  std::optional<std::uint64_t> wall_seconds;  // the window's clock; none: the recording's calendar
  double last_catch_at = -1e9;                // the scene clock at the latest catch (its title's age)
};

// The recording's calendar: catches are stamped 16 Oct 2026, 00:00 UTC plus the scene's seconds, so
// two runs with the same flags log the same times.
inline constexpr std::uint64_t recorded_catch_day = 1792108800;

// The catch lab's marks at a catch just counted in the scene's collection: the catch ideas in force
// (--lab, else the shipped ones) around the caught fish's place, added to `lab_scenes`.
void lab_scene(Scene& scene, std::string_view fish_name, std::uint64_t species_index, Vec2 at);

// A landed catch counted in the collection, its length drawn (`roll`: drawn only, else logged too),
// and its card: "New fish" when the collection held no catch of its key, "New record" when it beats the
// species' best logged length over every colour, at `at` in the tuning's ring.
SizeLabel record_landed_catch(Collection& collection, std::vector<CatchLogEntry>& log, std::uint64_t& log_state,
                              SpeciesVariant fish, Vec2 at, std::uint64_t time, bool roll, float ring_size);

// Lands the visitor whose fish has the key; a key no visitor has changes nothing.
void catch_by_key(Scene& scene, std::string_view key);

// The catch the world reported landed during the last step, if any (the report is taken).
void land_reported_catch(Scene& scene);

}  // namespace kelvane
