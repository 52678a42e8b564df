#pragma once
// The fish glance: while slow-motion focus rests fully on a school fish of a caught wild species,
// a small card about it pops out beside it once the close look on it is complete, stays while the
// pointer stays near, shrinks back a second after the pointer leaves, and the fish darts off as a
// burst of bubbles ends it. `update_glance` keeps the glance from frame to frame (in the scene's step,
// after the world's, for both drivers); `glance_look` gives the animation values the
// card and its ring are drawn from.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ui/panel_frame.h"
#include "school/vec2.h"

namespace kelvane {

struct Fish;
struct MenuState;
struct World;

inline constexpr std::uint32_t glance_open = 0;
inline constexpr std::uint32_t glance_closing = 1;

struct GlanceState {
  std::string key;
  std::uint64_t species = 0;
  Vec2 pos;                          // the fish's, refreshed every frame while open
  std::uint32_t phase = glance_open;
  float clock = 0.0f;                // seconds in the phase; open: 0 until the look on the fish completes
  float open_time = 0.0f;            // closing: how long the glance had been open
  float radius = 0.0f;               // the fish's glance radius at the start, points
  float away = 0.0f;                 // seconds the pointer has been away (open)
  friend bool operator==(const GlanceState&, const GlanceState&) = default;
};

// One frame's animation values.
struct GlanceLook {
  bool done = false;     // the close has finished
  float after = 0.0f;    // seconds since it finished
  float appear = 0.0f;   // 0 to 1: the ring's pop
  float size = 0.0f;     // the card's scale
  float stretch = 1.0f;
  float spare = 0.0f;    // always 0; passed on with `stretch`
  float wobble = 0.0f;   // a small signed squash
  float settle = 0.0f;   // 0 to 1: how much of the card shows
};

// The spring that overshoots and settles, and the same forced to its end between 0.72 and 0.9 s.
float glance_spring(float u);
float glance_pulled(float u);
// The squash that goes with the pulled spring, u seconds in.
float glance_wobble(float u);

// How long the close of a glance open for `open_time` seconds takes: 0 up to 0.3 s, then growing
// with the card's size to 0.3 s.
float glance_pop(float open_time);

GlanceLook glance_look(const GlanceState& glance, bool reduce_motion);

// What a glance reads of the game beyond the menu state: the species with at least one catch
// (ascending) and the live catch tuning's landing `splash_for`.
struct GlanceSetting {
  std::span<const std::uint64_t> caught;
  float splash_for = 0.0f;
};

// The fish's species when it may be glanced: not Zazirav, not leaving, not a visitor, not the
// menu's selected fish, of a caught wild species.
std::optional<std::uint64_t> is_glance_candidate(const Fish& fish, const MenuState& menu,
                                                 std::span<const std::uint64_t> caught);

// One frame of the glance, its cooldown and the world's `glance_key`. `pointer` is in tank points
// (none off the tank); `hits` are the frame's hit regions.
void update_glance(MenuState& menu, float dt, std::optional<Vec2> pointer, std::span<const HitRegion> hits,
                   World& world, const GlanceSetting& setting);

// Lets the glanced fish go: the world's look leaves it, and it darts off (a visitor leaves).
void release_fish(World& world, std::string_view key);

}  // namespace kelvane
