#pragma once
// A catch in a recorded scene: the visitor of a key taken out of the visitors, its fish sent on its
// release swim, its catch counted in the scene's collection with a drawn length in the scene's
// catch log, and its species joining the school. Used by --catch at set-up and for each catch the
// world reports landed during the run. Nothing is saved: a recording keeps its collection and log
// in memory. (The catch card and the lab's celebration marks come with the menu.)

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catch/catch_log.h"
#include "record/stock.h"

namespace kelvane {

struct RecordScene;

// The scene's catch log and what a catch needs to rebuild the school's cast.
struct SceneCatches {
  std::vector<CatchLogEntry> log;
  std::uint64_t log_state = stock_log_state;  // every recording draws the same lengths
  std::vector<std::string> hidden;            // --hidden, for the cast after a catch
};

// The recording's calendar: catches are stamped 16 Oct 2026, 00:00 UTC plus the scene's seconds, so
// two runs with the same flags log the same times.
inline constexpr std::uint64_t recorded_catch_day = 1792108800;

// Lands the visitor whose fish has the key; a key no visitor has changes nothing.
void catch_by_key(RecordScene& scene, std::string_view key);

// The catch the world reported landed during the last step, if any (the report is taken).
void land_reported_catch(RecordScene& scene);

}  // namespace kelvane
