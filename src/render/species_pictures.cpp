/*
 * Turns a fish picture, a species in a rectangle, into the sprite that swims there. picture_sprite
 * takes the species' frame, finds the largest whole zoom at which that frame fits the rectangle,
 * then sets pose, place, opacity and fill from the context. The pose depends on the time and the
 * species alone, so nothing is carried between frames. The shared state is the table of frames and
 * the widest ordinary body, both worked out on first use.
 */
#include "render/species_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <numbers>

#include "base/numeric.h"
#include "species/body_measures.h"
#include "species/species_tables.h"

namespace kelvane {
namespace {

constexpr float long_wiggle = 2.4117646f;
constexpr double two_pi = 2.0 * std::numbers::pi;
constexpr double two_pi_f32 = static_cast<double>(2.0f * std::numbers::pi_v<float>);

float widest_ordinary_body() {
  static const float widest = [] {
    float most = 0.0f;
    for (std::size_t s = 0; s < species_count; ++s) {
      if (species_long_flags()[s]) continue;
      const ShowcaseInfo box = species_showcase_info(s);
      most = std::max(most, static_cast<float>(box.x1) - static_cast<float>(box.x0));
    }
    return most;
  }();
  return widest;
}

// fmod keeps its dividend's sign, so a negative time needs a turn added: -0.25 cycles gives about
// 4.71, as 0.75 does. The wrap is done in double, before the narrowing, to keep a long running
// time precise.
float turn_of(double cycles) {
  double angle = std::fmod(cycles * two_pi, two_pi_f32);
  if (angle < 0.0) angle += two_pi_f32;
  return static_cast<float>(angle);
}

}  // namespace

// The 2 is added after the shrink, so the margin is the same for every body: a long box 80 wide
// against a widest of 40 shrinks by 0.5 to a width of 42.
PictureFrame picture_frame_of(const ShowcaseInfo& box, bool long_body, float widest) {
  const float x_from = static_cast<float>(box.x0), x_to = static_cast<float>(box.x1);
  const float y_from = static_cast<float>(box.y0), y_to = static_cast<float>(box.y1);
  const float shrink = long_body ? std::min(widest / (x_to - x_from), 1.0f) : 1.0f;
  return {((x_from + x_to) / 2.0f - static_cast<float>(box.centre_x)) * shrink,
          ((y_from + y_to) / 2.0f - static_cast<float>(box.centre_y)) * shrink, (x_to - x_from) * shrink + 2.0f,
          (y_to - y_from) * shrink + 2.0f, shrink};
}

const PictureFrame& picture_frame(std::size_t species_index) {
  static std::array<std::once_flag, species_count> once;
  static std::array<PictureFrame, species_count> frames;
  if (species_index >= species_count) fatal("a picture of a species past the table");
  // One flag a species: each frame is written once, and later calls only read it.
  std::call_once(once[species_index], [&] {
    const bool long_body = species_long_flags()[species_index];
    frames[species_index] =
        picture_frame_of(species_showcase_info(species_index), long_body, long_body ? widest_ordinary_body() : 0.0f);
  });
  return frames[species_index];
}

PictureSprite picture_sprite(const FishPicture& picture, std::size_t index, const PictureContext& context) {
  return picture_sprite(picture, index, context, picture_frame(picture.species),
                        species_long_flags()[picture.species]);
}

PictureSprite picture_sprite(const FishPicture& picture, std::size_t index, const PictureContext& context,
                             const PictureFrame& frame, bool long_body) {
  // A 100 by 60 rectangle and a 42 by 22 frame give 2.38 and 2.73, so z is 2. A rectangle smaller
  // than the frame still gets 1, and the fish overhangs it.
  const float z = std::max(std::floor(std::min(picture.width / frame.width, picture.height / frame.height)), 1.0f);
  float zoom = z, scale = 1.0f;
  if (frame.shrink != 1.0f) {
    // The zoom must stay whole, so the scale takes the remainder and their product is still shrink
    // * z: 0.5 at z 3 gives zoom 1 and scale 1.5.
    zoom = std::max(std::floor(frame.shrink * z), 1.0f);
    scale = frame.shrink * z / zoom;
  }
  // Every species wiggles out of step with the others.
  const double psi = std::fmod(static_cast<double>(picture.species) * 0.61803398875, 1.0);
  const double length = long_body ? long_wiggle : 1.0;
  const double t = context.time;

  PictureSprite out;
  Sprite& sprite = out.sprite;
  sprite.species = picture.species;
  for (std::size_t i = 0; i < pose_points; ++i) {
    // Each point repeats the swing of the one before it 9/95 of a second later (about 0.23 for a
    // long body), which sends the wave along the body.
    const double cycles = (t - static_cast<double>(i) * 9.0 * length / 95.0) / 9.0 + psi;
    sprite.yaws[i] = static_cast<float>(0.7 * std::sin(two_pi * cycles));
  }
  sprite.ripple = fin_ripple(picture.species, turn_of(1.2 * t + psi), 0.5f);
  sprite.swim_phase = turn_of(3.0 * t + psi);
  sprite.swim_amplitude = 0.2625f;
  // Rounding comes before dpr so the sprite lands on a whole point. The offsets already hold the
  // shrink, so they take z, not zoom.
  sprite.position = {round_half_away(picture.x + picture.width / 2.0f - frame.x_offset * z) * context.dpr,
                     round_half_away(picture.y + picture.height / 2.0f - frame.y_offset * z) * context.dpr};
  float dim = 1.0f;
  for (const DimRange& range : context.dims) {
    // Where ranges overlap the lowest opacity wins; they are not multiplied.
    if (range.first <= index && index < range.end) dim = std::min(dim, range.opacity);
  }
  sprite.alpha = picture.alpha * dim;
  sprite.palette = palette_row(picture.species, picture.variant, false, 0);
  sprite.size = scale;
  sprite.zoom = zoom;
  sprite.cue = 1.0f;
  sprite.shade = 1.0f;
  const bool fill = context.filling && !picture.silhouette && picture.species == context.fill_species;
  if (fill) {
    // The colours rise from one and a half art rows below the body to as far above it.
    const float a = frame.y_offset / frame.shrink + 24.0f;
    // Half the body's height in unshrunk art rows: a frame 22 high at shrink 0.5 gives 20.
    const float b = (frame.height - 2.0f) / (2.0f * frame.shrink);
    sprite.kind = SpriteKind::Filling;
    sprite.mark = (a + b + 1.5f) - context.fill_progress * (2.0f * b + 3.0f);
  }
  out.silhouette = picture.silhouette || fill;
  out.highlight = context.highlight && context.highlight_first <= index && index < context.highlight_end;
  return out;
}

}  // namespace kelvane
