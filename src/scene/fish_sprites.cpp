/*
 * Turns the fish that show into a flat list of sprite records, in drawing order. Building first
 * collects and sorts fish indices, then poses each of those fish and works out its cues, opacity
 * and shade from the world and the scene's inputs. A caught visitor that shows after-images has
 * them pushed just before its own sprite, so they lie beneath it. The indices point into the
 * world's fish, which must not be reordered in between.
 */
#include "scene/fish_sprites.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <string_view>

#include "base/numeric.h"
#include "school/fish_scale.h"
#include "school/pose.h"
#include "species/species_tables.h"

namespace kelvane {
namespace {

constexpr float two_pi = 2.0f * std::numbers::pi_v<float>;
constexpr std::uint8_t frozen_phase = 5;

const ListedVisitor* listed(const SpriteScene& scene, std::string_view key) {
  for (const ListedVisitor& visitor : scene.visitors) {
    if (visitor.key == key) return &visitor;
  }
  return nullptr;
}

float eased_focus(const World& world, const Fish& fish) {
  const FocusEntry* entry = focus_entry(world.tracker, fish.id);
  if (!entry) return 0.0f;
  const float k = clamp_num(entry->level, 0.0f, 1.0f);
  // Smoothstep, flat at both ends: a level of 0.25 gives 0.1875 - 0.03125, about 0.16.
  return 3.0f * k * k - 2.0f * k * k * k;
}

// The lab's rim strength of a fish.
float lab_rim(const World& world, const SpriteScene& scene, const Fish& fish, const ListedVisitor* entry) {
  if (world.style_flags == 0 || !is_visitor_key(fish.key)) return 0.0f;
  // Tested before the hidden check, so a fading visitor keeps its rim even when hidden, falling
  // from 0.5 to 0 over 2.5 seconds.
  if (scene.fading_key && *scene.fading_key == fish.key) {
    return std::max(0.0f, (1.0f - scene.fading_seconds / 2.5f) * 0.5f);
  }
  if (entry && entry->hidden) return 0.0f;
  float b = 0.45f;
  if (world.style_flags & lab_pulse) {
    b = (1.0f - static_cast<float>(std::cos(world.time * 2.0 * std::numbers::pi * 0.25))) * 0.2f + 0.55f;
  }
  if ((world.style_flags & lab_near_pointer) && world.pointer) {
    const float d = std::hypot(fish.pos.x - world.pointer->x, fish.pos.y - world.pointer->y);
    // Closes part of the gap to 1, all of it within 30 of the pointer and none beyond 200: at 115,
    // 0.45 becomes 0.725.
    b += (1.0f - b) * clamp_num((200.0f - d) / 170.0f, 0.0f, 1.0f);
  }
  if (entry) b += entry->value * 0.3f;
  return std::min(b, 1.0f);
}

Sprite fish_sprite(const World& world, const SpriteScene& scene, std::uint32_t index) {
  const Fish& fish = world.fish[index];
  const bool long_body = species_long_flags()[fish.species];
  Sprite sprite;
  sprite.species = fish.species;
  const float scale = fish_display_scale(world, fish);
  const ZoomSize zs = zoom_size(scale, scene.full_detail);
  sprite.zoom = zs.zoom;
  sprite.size = zs.size;

  const BodyPose pose = fish_pose_at(fish.motion, scale, long_body);
  sprite.swim_phase = pose.wave_phase;
  sprite.swim_amplitude = pose.wave_size;
  sprite.pitch = pose.pitch;
  sprite.yaws = pose.yaws;
  sprite.pitch_offsets = pose.pitches;
  sprite.ripple = fin_ripple(fish.species, pose.fin_ripple[0], pose.fin_ripple[1]);

  const bool caught = scene.caught && scene.caught->key == fish.key;
  const ListedVisitor* entry = listed(scene, fish.key);
  std::uint8_t m = 0;
  if (entry && !entry->hidden) {
    m = caught ? 3 : static_cast<std::uint8_t>(entry->mark + 1);
    sprite.tier = entry->tier;
  }
  // Unlisted and hidden fish leave m at 0, so the ring branch, reached only with m of 2 or more,
  // can read the entry without a null check.
  if (m < 2 || (m == 2 && scene.first_outline) || (m >= 3 && scene.second_outline)) {
    sprite.kind = SpriteKind::Rim;
    sprite.mark = lab_rim(world, scene, fish, entry);
  } else {
    sprite.kind = SpriteKind::Ring;
    const float t = entry->last_minute;
    sprite.mark = t > 0.0f ? (1.0f - std::cos(t * 60.0f * two_pi / 3.0f)) * 0.3f : 0.0f;
  }

  sprite.position = {round_half_away(fish.pos.x) * scene.dpr, round_half_away(fish.pos.y) * scene.dpr};
  const bool tinted = index < scene.tinted.size() && scene.tinted[index] != 0;
  sprite.palette = palette_row(fish.species, fish.variant, tinted, fish.palette);
  sprite.alpha = fish.presence * scene.opacity;
  sprite.cue = fish.presence;

  float rim = 0.0f;
  // Before the frozen phase the rim grows with the frost and is full at 0.05, so a frost of 0.02
  // gives 0.4.
  if (caught) rim = scene.caught->phase < frozen_phase ? std::min(1.0f, scene.caught->frost / 0.05f) : 1.0f;
  sprite.focus = std::max(eased_focus(world, fish), rim);
  if (scene.freezing_key && *scene.freezing_key == fish.key) sprite.freeze = scene.freeze;
  if (caught && scene.caught->phase == frozen_phase) {
    const float t = scene.caught->phase_seconds;
    // A flash length of 0 counts as finished, which avoids dividing by zero; the half sine peaks
    // midway and is back at about 0 by the end.
    const float share = scene.caught->flash_for > 0.0f ? std::min(1.0f, t / scene.caught->flash_for) : 1.0f;
    sprite.flash = scene.caught->flash_strength * std::sin(std::numbers::pi_v<float> * share);
  }
  // Only negative depths darken: -0.4 gives 0.8.
  sprite.shade = fish.depth < 0.0f ? 1.0f + fish.depth * 0.5f : 1.0f;
  return sprite;
}

// Three echoes trail behind the heading, spaced 0.02 of the speed apart: at speed 500 they lie 30,
// 20 and 10 back. The farthest and faintest goes in first, so nearer ones cover it. They keep the
// fish's pose but drop its mark, focus, freeze and flash.
void add_after_images(const Fish& fish, const Sprite& sprite, float dpr, std::vector<Sprite>& out) {
  const float step = fish.speed * 0.06f / 3.0f;
  const float shares[3] = {0.15f, 0.3f, 0.45f};
  for (int k = 3; k >= 1; --k) {
    Sprite echo = sprite;
    echo.kind = SpriteKind::Plain;
    echo.mark = 0.0f;
    echo.focus = echo.freeze = echo.flash = 0.0f;
    const float back = static_cast<float>(k) * step;
    echo.position = {round_half_away(fish.pos.x - back * std::cos(fish.heading)) * dpr,
                     round_half_away(fish.pos.y - back * std::sin(fish.heading)) * dpr};
    echo.alpha = sprite.alpha * shares[3 - k];
    out.push_back(echo);
  }
}

}  // namespace

void draw_order(const World& world, std::vector<std::uint32_t>& order) {
  order.clear();
  bool deep = false;
  for (std::uint32_t i = 0; i < world.fish.size(); ++i) {
    if (!(world.fish[i].presence > 0.0f)) continue;
    order.push_back(i);
    deep = deep || world.fish[i].depth != 0.0f;
  }
  // With every depth at 0 the sort is skipped, and the fish stay in index order.
  if (deep) stable_sort_by_total(std::span(order), [&](std::uint32_t i) { return world.fish[i].depth; });
  if (world.style_flags & lab_visitors_last) {
    // Runs after the depth sort and is stable, so each group keeps its far-to-near order.
    std::stable_partition(order.begin(), order.end(),
                          [&](std::uint32_t i) { return !is_visitor_key(world.fish[i].key); });
  }
}

void build_sprites(const World& world, const SpriteScene& scene, FrameSprites& out) {
  draw_order(world, out.order);
  out.sprites.clear();
  for (const std::uint32_t index : out.order) {
    const Sprite sprite = fish_sprite(world, scene, index);
    const Fish& fish = world.fish[index];
    if (scene.caught && scene.caught->key == fish.key && shows_after_images(*scene.caught)) {
      add_after_images(fish, sprite, scene.dpr, out.sprites);
    }
    out.sprites.push_back(sprite);
  }
}

}  // namespace kelvane
