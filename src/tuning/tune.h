#pragma once
// The catch tuning record: every number the catch of a wild visitor reads. Plain numbers only, so a
// `Tune` is copied whole and nobody keeps a reference into shared state.
//
// Floats are 32-bit; counts and switches are unsigned 64-bit. The shipped values exist only as the
// built-in text "tools/catch-tune.toml", read once by `shipped_tune`; members here start at zero.
// Field order is the declaration order the readers, the JSON form and the dump all follow.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "base/error.h"
#include "base/toml_fwd.h"

namespace kelvane {

// One difficulty's fight.
struct Fight {
  std::uint64_t darts = 0;   // break points in a clean catch (0 never darts)
  float first = 0;           // frost of the first break point
  float last = 0;            // frost of the last break point
  float tire = 0;            // each gap between break points is this times the one before
  float last_shed = 0;       // frost lost at the last dart
  float last_after = 0;      // seconds frozen since the previous dart before the last may fire
  float top = 0;             // dart top speed, x cruise
  float surge = 0;           // speed gained through a dart, x top
  float shed = 0;            // frost lost as it breaks free
  float cool = 0;            // seconds after a dart before it can break again
  float fill = 0;            // seconds to build frost from none to solid
  float drain = 0;           // seconds to drain from solid to none with the pointer away
  float grace = 0;           // points past the ring that drain slowly
  float close = 0;           // share of fill while the pointer stays close to the weak spot
  float struggle_at = 0;     // frost where the last struggle starts
  float struggle_pace = 0;   // pace through the struggle, x cruise (0 off)
  float struggle_burst = 0;  // seconds of each wriggle burst
  float struggle_gap = 0;    // seconds between bursts
  float struggle_turn = 0;   // radians each burst turns
  float open_pace = 0;       // opening pace, x cruise
  float open_for = 0;        // share of the frost over which the opening fades
  float extra_every = 0;     // seconds of chase before an extra dart (0 off)
  float tug = 0;             // tug strength at full frost, 0 to 1
  float tug_every = 0;       // seconds between tugs
  float tug_for = 0;         // seconds of one tug
  float tell = 0;            // seconds braced before each dart but a final run
  float rise_from = 0;       // first dart's top as a share of top
  float run_tell = 0;        // seconds braced before the final run
  float run_top = 0;         // final run's top, x top
  float run_for = 0;         // final run length, x dart length (0: none)
  float run_at = 0;          // frost of an earlier final run (0: only at the last)
  float spent_pace = 0;      // pace once spent, x cruise (0: never spent)
  float spent_fill = 0;      // times faster the frost builds while spent
  float linger = 0;          // seconds off the fish before the frost drains
  // The legend's two phases; optional keys, zero when absent.
  std::uint64_t phases = 0;  // switch
  float phase_at = 0;        // frost where phase 2 begins
  float phase2_speed = 0;    // swim speed in phase 2, x phase 1
  std::uint64_t phase2_darts = 0;  // darts on top of `darts` in phase 2
  float phase2_cool = 0;
  float phase2_shed = 0;
  float burst = 0;           // points the explosion's bubbles fly
  float burst_for = 0;       // seconds the explosion lasts
};

// One dart pattern's swim and dart.
struct Moves {
  float keep = 0;   // pace kept while held, x own pace
  float top = 0;    // dart top speed, x the difficulty's
  float drain = 0;  // x the difficulty's drain
};

// The landing moment after a catch, seconds from the catch unless said.
struct Landing {
  float splash_for = 0;
  float splash = 0;  // points past the ring
  float form_for = 0;
  float pop_delay = 0;
  float pop_for = 0;
  float hold_for = 0;
  float break_for = 0;
  float fade_for = 0;
};

// The slow-motion focus a chase starts from.
struct Focus {
  float window = 0;      // seconds following before the focus builds
  float ramp = 0;        // seconds from none to full focus
  float floor = 0;       // speed of a fully focused fish, x own
  float frost_from = 0;  // focus share at which the chase starts
};

// How the catch looks.
struct Effects {
  std::uint64_t bubbles = 0;
  std::uint64_t shards = 0;
  float shard_fly = 0;
  float shards_for = 0;
  float flash_for = 0;
  float flash_strength = 0;
  std::uint64_t rattles = 0;
  float rattle_from = 0;
  float rattle_every = 0;
  float rattle_shake = 0;
  float rattle_swing = 0;
};

// What the far darters take on top of their rarity's fight.
struct Far {
  float tell = 0;
  float long_ = 0;  // key "long" (a C++ keyword)
  float shed = 0;
  float drain = 0;
  float grace = 0;
  float linger = 0;
};

struct Tune {
  float zone = 0;       // points round the weak spot that count as on it
  float ring_size = 0;  // points from the weak spot to its bubble ring
  float ring = 0;       // share of the build rate between zone and ring
  float near = 0;       // share of the drain just past the ring
  float fill = 0;       // seconds for a calm fish's frost to build
  float rearm = 0;      // frost under a break point before it fires again
  float attempt = 0;    // frost that makes an attempt count
  float albino = 0;     // share of the drain an albino loses
  std::uint64_t profiles = 0;             // switch: per-species dart personalities
  std::uint64_t profiles_calm_trial = 0;  // switch: the calm species dart too
  Fight beginner, easy, medium, hard, epic, fierce;
  Moves dart, double_, zigzag, dive, glide, reverse, tailflip;  // double_: key "double"
  Landing landing;
  Focus focus;
  Effects effects;
  Far far;
};

// The shipped tuning, read from the built-in text on first use (any thread; others wait) and
// unchanged afterwards. A built-in text that does not read stops the program.
const Tune& shipped_tune();

// Reads a whole TOML text as a `Tune`: every key required but the fights' phase keys. The error
// names the line and column.
Result<Tune> parse_tune(std::string_view text);

// --- Reader of one TOML value (a table by keys, an array by position) ----------------------------

TomlResult<Tune> read_tune_toml(const TomlValue& value);

}  // namespace kelvane
