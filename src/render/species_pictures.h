#pragma once
// Species drawn as pictures in the menu's rectangles: each species' picture frame (how its body
// sits in its art and how much a long body is shrunk), and the sprite a fish picture becomes,
// swimming in place at a whole zoom so its art pixels stay square.

#include <cstdint>
#include <span>

#include "render/sprites.h"

namespace kelvane {

struct PictureFrame {
  float x_offset = 0.0f;
  float y_offset = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  float shrink = 1.0f;
};

// Computed on a species' first use and kept; safe from any thread.
const PictureFrame& picture_frame(std::size_t species_index);

// The frame from a body's box; `widest` is the widest ordinary body, read only for a long one.
PictureFrame picture_frame_of(const ShowcaseInfo& box, bool long_body, float widest);

struct FishPicture {
  float x = 0.0f;  // the rectangle, points
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  std::uint64_t species = 0;
  float alpha = 1.0f;
  Variant variant = Variant::Normal;
  bool silhouette = false;
};

struct DimRange {
  std::size_t first = 0;
  std::size_t end = 0;
  float opacity = 1.0f;
};

struct PictureContext {
  bool filling = false;
  std::uint64_t fill_species = 0;
  float fill_progress = 0.0f;  // 0 to 1
  double time = 0.0;           // seconds
  float dpr = 1.0f;
  std::span<const DimRange> dims;
  bool highlight = false;
  std::size_t highlight_first = 0;
  std::size_t highlight_end = 0;
};

struct PictureSprite {
  Sprite sprite;
  bool silhouette = false;
  bool highlight = false;
};

// The sprite of the picture at `index` of the scene list.
PictureSprite picture_sprite(const FishPicture& picture, std::size_t index, const PictureContext& context);
PictureSprite picture_sprite(const FishPicture& picture, std::size_t index, const PictureContext& context,
                             const PictureFrame& frame, bool long_body);

}  // namespace kelvane
