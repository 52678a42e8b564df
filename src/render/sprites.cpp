#include "render/sprites.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "base/numeric.h"
#include "school/fish_scale.h"
#include "school/pose.h"
#include "species/species_table.h"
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
  return 3.0f * k * k - 2.0f * k * k * k;
}

// The lab's rim strength of a fish (step 4 of the sprite rules).
float lab_rim(const World& world, const SpriteScene& scene, const Fish& fish, const ListedVisitor* entry) {
  if (world.style_flags == 0 || !is_visitor_key(fish.key)) return 0.0f;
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
  if (caught) rim = scene.caught->phase < frozen_phase ? std::min(1.0f, scene.caught->frost / 0.05f) : 1.0f;
  sprite.focus = std::max(eased_focus(world, fish), rim);
  if (scene.freezing_key && *scene.freezing_key == fish.key) sprite.freeze = scene.freeze;
  if (caught && scene.caught->phase == frozen_phase) {
    const float t = scene.caught->phase_seconds;
    const float share = scene.caught->flash_for > 0.0f ? std::min(1.0f, t / scene.caught->flash_for) : 1.0f;
    sprite.flash = scene.caught->flash_strength * std::sin(std::numbers::pi_v<float> * share);
  }
  sprite.shade = fish.depth < 0.0f ? 1.0f + fish.depth * 0.5f : 1.0f;
  return sprite;
}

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

Vec2f fin_ripple(std::uint64_t species_index, float phase, float amplitude) {
  static constexpr std::string_view doubled[] = {"lionfish", "ocean-sunfish", "yellow-boxfish", "leafy-sea-dragon",
                                                 "picasso-triggerfish"};
  static constexpr std::string_view still[] = {"whale-shark", "great-white-shark"};
  const std::string_view slug = species(species_index).slug;
  float strength = 0.05f;
  if (std::find(std::begin(doubled), std::end(doubled), slug) != std::end(doubled)) {
    phase *= 2.0f;
    strength = 0.1f;
  } else if (std::find(std::begin(still), std::end(still), slug) != std::end(still)) {
    strength = 0.0f;
  }
  return {rem_euclid(phase, two_pi), amplitude * strength};
}

ZoomSize zoom_size(float scale, bool full_detail) {
  if (full_detail || !(scale > 2.0f)) return {1.0f, scale};
  const float zoom = std::ceil(scale / 2.0f);
  return {zoom, scale / zoom};
}

std::uint32_t palette_row(std::uint64_t species_index, Variant variant, bool tinted, std::uint64_t home_palette) {
  const auto home = static_cast<std::uint8_t>(std::min<std::uint64_t>(home_palette, home_palette_count - 1));
  return palette_row_number(PaletteRow{species_index, variant, tinted && variant == Variant::Normal, home});
}

bool shows_after_images(const CatchView& caught) {
  static constexpr float pattern_factor[] = {0.8f, 1.2f, 0.9f, 0.85f, 1.0f, 0.9f, 0.6f};
  if (caught.phase > 1 || caught.dart_pattern != 6 || !(caught.dart_length > 0.0f)) return false;
  const float e = caught.dart_elapsed, d = caught.dart_length;
  const float share = e / d;
  return e < d * pattern_factor[6] && share >= 0.06f && share < 0.12f;
}

void draw_order(const World& world, std::vector<std::uint32_t>& order) {
  order.clear();
  bool deep = false;
  for (std::uint32_t i = 0; i < world.fish.size(); ++i) {
    if (!(world.fish[i].presence > 0.0f)) continue;
    order.push_back(i);
    deep = deep || world.fish[i].depth != 0.0f;
  }
  if (deep) stable_sort_by_total(std::span(order), [&](std::uint32_t i) { return world.fish[i].depth; });
  if (world.style_flags & lab_visitors_last) {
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

Instance sprite_instance(const Sprite& sprite, std::uint32_t layer_scale) {
  Instance instance;
  const float s = static_cast<float>(std::max<std::uint32_t>(layer_scale, 1));
  instance.center = {sprite.position[0] / s, sprite.position[1] / s};
  instance.size = sprite.size;
  instance.palette = sprite.palette;
  instance.alpha = sprite.alpha;
  instance.species = static_cast<std::uint32_t>(sprite.species);
  instance.focus = sprite.focus;
  instance.freeze = sprite.freeze;
  instance.flash = sprite.flash;
  instance.cue = sprite.cue;
  instance.zoom = sprite.zoom;
  instance.shade = sprite.shade;
  switch (sprite.kind) {
    case SpriteKind::Plain: break;
    case SpriteKind::Rim: instance.tint = sprite.tier; instance.mark = sprite.mark; break;
    case SpriteKind::Filling: instance.tint = tint_fill; instance.mark = sprite.mark; break;
    case SpriteKind::Ring: instance.tint = sprite.tier | tint_ring; instance.mark = sprite.mark; break;
  }
  return instance;
}

}  // namespace kelvane
