#pragma once
// The frame's fish as draw records: which fish are drawn and in what order (later over earlier),
// each one's Sprite with its pose and cues, the after-images of a visitor's fast escape, and the
// Instance fields a sprite gives.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "render/gpu_types.h"
#include "species/chain.h"

namespace kelvane {

enum class SpriteKind : std::uint8_t { Plain = 0, Rim = 1, Filling = 2, Ring = 3 };

struct Sprite {
  SpriteKind kind = SpriteKind::Plain;
  std::uint8_t tier = 0;
  float mark = 0.0f;       // the rim's strength, the risen art row, or the ring's dimming
  Vec2f position{};        // target pixels, on a whole point
  float swim_phase = 0.0f;
  float swim_amplitude = 0.0f;
  std::uint64_t species = 0;
  Vec2f ripple{};          // fin ripple phase and size
  float size = 1.0f;       // points per art pixel on the tile
  std::uint32_t palette = 0;
  float alpha = 1.0f;
  float pitch = 0.0f;
  std::array<float, pose_points> yaws{};
  std::array<float, pose_points> pitch_offsets{};
  float focus = 0.0f;
  float freeze = 0.0f;
  float flash = 0.0f;
  float cue = 1.0f;
  float zoom = 1.0f;
  float shade = 1.0f;
};

// A visitor in the world's visitor list.
struct ListedVisitor {
  std::string key;
  std::uint8_t mark = 0;     // the list's mark byte
  std::uint8_t tier = 0;     // 0 common to 4 legendary
  float value = 0.0f;        // added to the lab's rim
  float last_minute = 0.0f;  // seconds into the visitor's last minute, 0 before it
  bool hidden = false;
};

// The visitor being caught, as the frame sees it.
struct CatchView {
  std::string key;
  std::uint8_t phase = 0;        // 5 frozen solid
  float frost = 0.0f;            // 0 to 1
  float phase_seconds = 0.0f;
  std::uint8_t dart_pattern = 0;
  float dart_elapsed = 0.0f;
  float dart_length = 0.0f;      // already times the phase factor in phase 1
  float flash_strength = 0.0f;   // live catch tuning
  float flash_for = 0.0f;
};

// What the frame needs beyond the world itself.
struct SpriteScene {
  float dpr = 1.0f;
  float opacity = 1.0f;          // the opacity setting, 0 to 1
  bool full_detail = false;      // big fish drawn from full-size tiles
  bool first_outline = false;    // the visitor-outline settings
  bool second_outline = false;
  std::span<const ListedVisitor> visitors;
  std::span<const std::uint8_t> tinted;  // per world fish, 1 when drawn with its home palette
  std::optional<std::string> fading_key;  // the lab's fading visitor
  float fading_seconds = 0.0f;
  std::optional<std::string> freezing_key;
  float freeze = 0.0f;
  std::optional<CatchView> caught;
};

struct FrameSprites {
  std::vector<std::uint32_t> order;  // world fish indexes, in draw order
  std::vector<Sprite> sprites;
};

// The fin ripple a species shows for a pose's ripple phase and amplitude.
Vec2f fin_ripple(std::uint64_t species, float phase, float amplitude);

// Zoom and tile size for a display scale: fish past 2 points an art pixel come from a smaller tile
// blown up, unless full detail is on.
struct ZoomSize {
  float zoom = 1.0f;
  float size = 1.0f;
};
ZoomSize zoom_size(float scale, bool full_detail);

std::uint32_t palette_row(std::uint64_t species, Variant variant, bool tinted, std::uint64_t home_palette);

// Whether the caught visitor's dart leaves after-images this frame.
bool shows_after_images(const CatchView& caught);

// The Instance fields a sprite gives (the box fields and the tile are the frame's); a school
// sprite drawn into the one-pixel-a-point layer has its centre in layer points.
Instance sprite_instance(const Sprite& sprite, std::uint32_t layer_scale);

}  // namespace kelvane
