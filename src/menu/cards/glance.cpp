/*
 * Runs the glance's state from frame to frame and turns it into animation values. update_glance
 * takes the card out of the menu, starts one if there is none, advances its phase and puts it back
 * while there is still something to show. The clock counts seconds in the current phase, so a
 * close first saves it as open_time and then restarts it. glance_look and glance_pop read those
 * two times: 0.3 s for the ring alone, then 0.9 s of spring for the card.
 */
#include "menu/cards/glance.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/numeric.h"
#include "catch/wild_pool.h"
#include "menu/menu_state.h"
#include "school/fish_scale.h"
#include "school/pick_tables.h"
#include "school/world.h"
#include "species/species_tables.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

float smooth(float v) { return smoothstep(0.0f, 1.0f, v); }

// The wobble's fade in its last 0.18 s, as the spring is pulled to its end.
float pull_fade(float u) { return 1.0f - smooth((u - 0.72f) / 0.18f); }

// The card's size at the moment a glance open for `h` seconds began to close.
float size_at_close(float h, bool reduce_motion) {
  // The card has no size in the first 0.3 s. Closed at 0.5 s it starts shrinking from
  // glance_pulled(0.2), about 0.79, and an overshoot is capped at 1.
  if (h < 0.3f || h - 0.3f <= 0.0f) return 0.0f;
  if (h - 0.3f >= 0.9f) return 1.0f;
  return reduce_motion ? 1.0f : min_num(glance_pulled(h - 0.3f), 1.0f);
}

bool pointer_near(const GlanceState& glance, float near_radius, Vec2 pointer, std::span<const HitRegion> hits) {
  const float d = norm(pointer - glance.pos);
  const PanelPoint p{pointer.x, pointer.y};
  // On its card the pointer stays; on any other control it has left the fish for the panel.
  for (auto it = hits.rbegin(); it != hits.rend(); ++it)
    if (it->rect.holds(p)) return game_action(it->action) == PanelAction{act::Glance{glance.species}};
  return d <= near_radius;
}

// The fish has swum under a control of the panel (any but its own card): it is out of open water.
bool under_control(const GlanceState& glance, Vec2 fish, std::span<const HitRegion> hits) {
  return std::ranges::any_of(hits, [&](const HitRegion& hit) {
    return hit.rect.holds(PanelPoint{fish.x, fish.y}) &&
           game_action(hit.action) != PanelAction{act::Glance{glance.species}};
  });
}

// A new glance on the first fully focused fish, when it may be glanced; the search stops there.
std::optional<GlanceState> start_glance(const MenuState& menu, const World& world,
                                        std::span<const std::uint64_t> caught) {
  for (const Fish& fish : world.fish) {
    if (focus_share(world.tracker, fish.id) < 1.0f) continue;
    // A focused fish still in its cooldown ends the search; no later fish is tried in its place.
    if (menu.glance.cooldown_key && *menu.glance.cooldown_key == fish.key) return std::nullopt;
    const std::optional<std::uint64_t> species = is_glance_candidate(fish, menu, caught);
    if (!species) return std::nullopt;
    GlanceState glance;
    glance.key = fish.key;
    glance.species = *species;
    glance.pos = fish.pos;
    const float scale = max_num(fish_display_scale(world, fish), size_scale(world, fish));
    // The larger of the two scales is used: a reach of 20 at scale 1.5 gives 20 × 1.5 × 1.4 + 4 =
    // 46 points.
    glance.radius = species_reaches()[*species] * scale * 1.4f + 4.0f;
    return glance;
  }
  return std::nullopt;
}

}  // namespace

float glance_spring(float u) {
  // A damped swing around 1: it is 0 at u = 0, starts without speed, passes 1 and settles there.
  return 1.0f - (1.1338935f * std::sin(7.606535f * u) + std::cos(7.606535f * u)) * std::exp(-8.625f * u);
}

// Just the distance from 1 is faded, so the curve is the plain spring up to 0.72 s and exactly 1
// at 0.9 s.
float glance_pulled(float u) { return 1.0f + (glance_spring(u) - 1.0f) * pull_fade(u); }

float glance_wobble(float u) {
  // Starts at -0.3 and swings through both signs while it dies away; grown_card makes the card
  // wider and lower for a negative value.
  return (std::cos(9.604394f * u) - 0.65855277f * std::sin(9.604394f * u)) * std::exp(-6.3250003f * u) * -0.3f *
         pull_fade(u);
}

float glance_pop(float open_time) {
  if (open_time < 0.3f) return 0.0f;
  const float u = open_time - 0.3f;
  if (u <= 0.0f) return 0.0f;
  if (u >= 0.9f) return 0.3f;
  // Closing at 0.5 s gives 0.3 × 0.79, about 0.24 s, so a half-grown card takes less time to
  // shrink.
  return 0.3f * min_num(glance_pulled(u), 1.0f);
}

GlanceLook glance_look(const GlanceState& glance, bool reduce_motion) {
  GlanceLook look;
  if (glance.phase == glance_open) {
    const float c = glance.clock;
    // The ring is fully out at 0.25 s, just before the card starts at 0.3 s.
    look.appear = clamp_num(4.0f * c, 0.0f, 1.0f);
    if (c < 0.3f) return look;
    look.settle = 1.0f;
    // Reduced motion shows the card at full size at once and fades it in over 0.15 s, with no
    // wobble or stretch.
    if (reduce_motion) {
      look.size = 1.0f;
      look.settle = smooth((c - 0.3f) / 0.15f);
      return look;
    }
    const float u = c - 0.3f;
    if (u >= 0.9f) {
      look.size = 1.0f;
      return look;
    }
    look.size = glance_pulled(u);
    look.wobble = glance_wobble(u);
    // Stretch follows the positive half of the wobble: 0.1 gives 1.3, a negative wobble leaves 1.
    look.stretch = 1.0f + 3.0f * max_num(look.wobble, 0.0f);
    return look;
  }
  const float a = glance.clock;
  const float h = glance.open_time;
  const float p = glance_pop(h);
  // A glance closed within 0.3 s has a pop of 0, and this floor keeps the division below defined.
  const float length = max_num(p, 0.001f);
  look.appear = clamp_num(4.0f * h, 0.0f, 1.0f);
  look.after = max_num(a - p, 0.0f);
  look.done = p <= a;
  look.size = (1.0f - smooth(a / length)) * size_at_close(h, reduce_motion);
  look.settle = h < 0.3f ? 0.0f : reduce_motion ? smooth((h - 0.3f) / 0.15f) : 1.0f;
  return look;
}

std::optional<std::uint64_t> is_glance_candidate(const Fish& fish, const MenuState& menu,
                                                 std::span<const std::uint64_t> caught) {
  if (fish.species == zazirav_species || fish.leaving || is_visitor_key(fish.key)) return std::nullopt;
  if (menu.selected && *menu.selected == fish.key) return std::nullopt;
  // The binary search needs `caught` in ascending order.
  if (!std::ranges::binary_search(caught, fish.species)) return std::nullopt;
  if (!wild_rarity(fish.species)) return std::nullopt;
  return fish.species;
}

void update_glance(MenuState& menu, float dt, std::optional<Vec2> pointer, std::span<const HitRegion> hits,
                   World& world, const GlanceSetting& setting) {
  if (menu.glance.cooldown_key) {
    menu.glance.cooldown -= dt;
    if (menu.glance.cooldown <= 0.0f) menu.glance.cooldown_key.reset();
  }
  // Taken out of the menu here, so each early return below ends the glance; the last line alone
  // puts it back.
  std::optional<GlanceState> taken = std::exchange(menu.glance.card, std::nullopt);
  if (!taken && !menu.catch_card && !world.fish.empty()) taken = start_glance(menu, world, setting.caught);
  if (!taken) {
    world.glance_key.reset();
    return;
  }
  GlanceState& glance = *taken;
  const Fish* fish = find_fish(world, glance.key);
  // A fish that is gone or has been selected ends the glance at once, with no closing animation.
  if (fish == nullptr || (menu.selected && *menu.selected == glance.key)) {
    world.glance_key.reset();
    return;
  }
  const bool candidate = is_glance_candidate(*fish, menu, setting.caught).has_value() && !under_control(glance, fish->pos, hits);

  bool finishing = false;  // a close under way ends this frame
  if (glance.phase == glance_closing) {
    const float old = glance.clock;
    glance.clock += dt;
    const float pop = glance_pop(glance.open_time);
    // True just in the frame where the clock crosses the pop's end, so the fish is released once.
    finishing = old < pop && glance.clock >= pop;
  } else if (!candidate) {
    glance.phase = glance_closing;
    glance.open_time = glance.clock;
    glance.clock = dt;
  } else {
    // Measured again each frame from the fish's present scale, but never below the starting
    // radius.
    const float near_radius =
        max_num(fish_display_scale(world, *fish) * species_length(glance.species) + 16.0f, glance.radius);
    glance.pos = fish->pos;
    const bool near = pointer && pointer_near(glance, near_radius, *pointer, hits);
    glance.away = near ? 0.0f : glance.away + dt;
    // The clock waits at 0 until the world's look rests fully on this fish; `away` already counts
    // meanwhile.
    if (glance.clock > 0.0f) {
      glance.clock += dt;
    } else if (world.look_key && *world.look_key == glance.key && world.look_blend >= 1.0f) {
      glance.clock = dt;
    }
    if (glance.away >= 1.0f) {
      glance.phase = glance_closing;
      glance.open_time = glance.clock;
      glance.clock = 0.0f;
      // With under 0.3 s open there is no card to shrink, so the close finishes in this same
      // frame.
      finishing = glance_pop(glance.open_time) <= 0.0f;
    }
  }

  // The world's glance key is held while the card is open or shrinking, and dropped for the splash
  // that follows.
  const bool showing = glance.phase == glance_open || glance.clock < glance_pop(glance.open_time);
  if (candidate && showing) {
    world.glance_key = glance.key;
  } else {
    world.glance_key.reset();
  }
  if (finishing && candidate && glance.open_time > 0.0f) release_fish(world, glance.key);

  // Closed before its clock ever started, the glance showed nothing and goes without a splash.
  if (glance.phase == glance_closing && glance.open_time == 0.0f) return;
  // Passing false is enough, since `done` and `after` do not depend on reduced motion. A finished
  // close is kept until the splash time has run out, so the splash can be drawn.
  const GlanceLook look = glance_look(glance, false);
  if (look.done && look.after >= setting.splash_for) return;
  menu.glance.card = std::move(taken);
}

void release_fish(World& world, std::string_view key) {
  // The look is dropped first, so it lets go of the key even when the fish is no longer found.
  if (world.look_key && *world.look_key == key) world.look_key.reset();
  Fish* fish = find_fish(world, key);
  if (fish == nullptr) return;
  fish->phase = swimming_free;
  fish->burst = 1.0f;
  if (is_visitor_key(fish->key)) fish->leaving = true;
}

}  // namespace kelvane
