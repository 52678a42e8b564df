/*
 * Draws small pixel marks as plain quads and text pushed into the canvas's frame, keeping nothing
 * between calls. A bubble starts as a table of cells wrapped in a mask, takes its colours from a
 * palette chosen by the look, and becomes squares of 2 points a cell; the burst repeats that round
 * three circles. The lens ring uses no table: its rows are computed from the ellipse itself. Where
 * marks overlap, the order of the pushes matters, so outlines, bodies and highlights must keep
 * their sequence.
 */
#include "menu/cards/glance_marks.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "base/numeric.h"
#include "base/utf8.h"
#include "render/panel_colour.h"
#include "ui/panel_sheet.h"
#include "theme/palette.h"

namespace kelvane {

namespace {

constexpr std::array<std::string_view, 5> tag_words{"Common", "Uncommon", "Rare", "Epic", "Legendary"};

// A tier above 4 reads as the last word instead of running past the table.
std::string_view tag_word(std::uint8_t tier) { return tag_words[std::min<std::size_t>(tier, 4)]; }

// A pixel mark: straight into the draw list, not one of the panel's glass rectangles.
void push_square(Canvas& canvas, float x, float y, float w, float h, Vec4f colour) {
  push_plain(canvas.frame, cmd::GlassRect{{x, y, w, h}, colour, {}, 0.0f, 0.0f});
}

// In each table the highlight cell comes last because it lies on a body cell; moved earlier, it
// would be painted over.
constexpr MaskCell large_cells[] = {
    {2, 1, 3, 1, 1}, {1, 2, 5, 3, 1}, {2, 5, 3, 1, 1}, {2, 0, 3, 1, 0}, {1, 1, 1, 1, 0}, {5, 1, 1, 1, 0},
    {0, 2, 1, 3, 0}, {6, 2, 1, 3, 0}, {1, 5, 1, 1, 0}, {5, 5, 1, 1, 0}, {2, 6, 3, 1, 0}, {2, 2, 1, 1, 2},
};
constexpr MaskCell medium_cells[] = {
    {1, 1, 3, 3, 1}, {1, 0, 3, 1, 0}, {0, 1, 1, 3, 0}, {4, 1, 1, 3, 0}, {1, 4, 3, 1, 0}, {1, 1, 1, 1, 2},
};
constexpr MaskCell small_cells[] = {
    {1, 1, 2, 2, 1}, {1, 0, 2, 1, 0}, {0, 1, 1, 2, 0}, {3, 1, 1, 2, 0}, {1, 3, 2, 1, 0}, {1, 1, 1, 1, 2},
};

// Half-open on both axes: x 2 with width 3 covers columns 2, 3 and 4. Taking ints lets callers ask
// about column or row -1.
bool covers(const MaskCell& c, int k, int j) {
  return k >= c.x && k < c.x + c.width && j >= c.y && j < c.y + c.height;
}

// The half-width of the ring's row i of an ellipse E rows high, `rx` wide.
float ring_half_width(int i, int e, float rx) {
  // The ellipse equation solved for x: with e 10 and rx 10, row 6 gives sqrt(1 - 0.36) × 10 = 8. A
  // flat ellipse (e 0) takes the full rx instead of dividing by zero.
  const float q = e > 0 ? float(i) / float(e) : 0.0f;
  return round_half_away(std::sqrt(max_num(1.0f - q * q, 0.0f)) * rx);
}

}  // namespace

std::string title_case(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool word_start = true;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t from = at;
    const std::optional<char32_t> cp = decode_utf8(text, at);
    if (!cp) {
      // A stray byte is kept as it is and starts no word.
      out.push_back(text[from]);
      // Setting the position to one past the bad byte means the loop always advances and a good
      // character right after it is still decoded.
      at = from + 1;
      word_start = false;
      continue;
    }
    if (*cp == U' ') {
      out.push_back(' ');
      word_start = true;
    } else if (word_start) {
      append_upper(out, *cp);
      word_start = false;
    } else {
      // Copies the character's original bytes, so multi-byte text comes through unchanged.
      out.append(text.substr(from, at - from));
    }
  }
  return out;
}

float rarity_tag_width(const Canvas& canvas, std::uint8_t tier) {
  return max_num(trimmed_width(canvas, tag_word(tier), tag_style), 0.0f) + 16.0f;
}

float draw_rarity_tag(Canvas& canvas, float x, float y, std::uint8_t tier, float alpha) {
  const float w = rarity_tag_width(canvas, tier);
  const std::uint8_t role = tier_roles[std::min<std::size_t>(tier, 4)];
  push_draw(canvas.frame, cmd::GlassRect{{x, y, w, 20.0f}, role_colour(canvas, role, alpha), {}, 0.0f, 10.0f});
  const std::uint32_t ink = canvas.look.light ? 0xFFFFFFu : 0x06141Bu;
  // The inset of 8 is half of the 16 that the width adds, which leaves equal room on both sides of
  // the word.
  push_text(canvas, std::string(tag_word(tier)), x + 8.0f, y, panel_colour(ink, alpha), tag_style);
  return w;
}

void draw_glance_ring(Canvas& canvas, float cx, float cy, float rx, float ry, float alpha) {
  // Centre and radii are rounded before anything else, so each row and run below starts on a whole
  // point and neighbouring rows leave no seams.
  cx = round_half_away(cx);
  cy = round_half_away(cy);
  rx = round_half_away(rx);
  ry = round_half_away(ry);
  const int e = saturate_cast<int>(ry);
  const Vec4f ring = role_colour(canvas, theme_role::accent, alpha);
  const Vec4f inside = role_colour(canvas, theme_role::accent, 0.1f * alpha);
  for (int i = -e; i <= e; ++i) {
    const float l = ring_half_width(i, e, rx);
    // The half-width of the next row outward. The outermost rows have none, and -1 makes their run
    // reach the centre column.
    const float next = std::abs(i) == e ? -1.0f : ring_half_width(i >= 0 ? i + 1 : i - 1, e, rx);
    // The rim run is as long as the step to the next row, at least 1, which keeps the outline
    // unbroken where the curve is flat. With both radii 10, row 9 has half-width 4 and row 10 has
    // 0: two runs of 4 with a middle of 9 - 8 = 1.
    const float o = max_num(l - next, 1.0f);
    const float y = cy + float(i);
    push_square(canvas, cx - l, y, o, 1.0f, ring);
    push_square(canvas, cx + l - o + 1.0f, y, o, 1.0f, ring);
    const float middle = 2.0f * l + 1.0f - 2.0f * o;
    if (middle > 0.0f) push_square(canvas, cx - l + o, y, middle, 1.0f, inside);
  }
  const Vec4f glint = role_colour(canvas, theme_role::ink, alpha);
  // Seven dots, 3 points inside the rim. The angle is measured from the left and turns upward,
  // since both cosine and sine are subtracted from the centre.
  for (int degrees = 20; degrees <= 68; degrees += 8) {
    const float theta = float(degrees) * std::numbers::pi_v<float> / 180.0f;
    push_square(canvas, round_half_away(cx - std::cos(theta) * (rx - 3.0f)),
                round_half_away(cy - std::sin(theta) * (ry - 3.0f)), 1.0f, 1.0f, glint);
  }
  push_square(canvas, round_half_away(cx - 0.7071068f * (rx - 6.0f)), round_half_away(cy - 0.7071067f * (ry - 6.0f)),
              2.0f, 2.0f, role_colour(canvas, theme_role::ink, 0.8f * alpha));
}

PixelMask large_bubble() { return {7, large_cells}; }
PixelMask medium_bubble() { return {5, medium_cells}; }
PixelMask small_bubble() { return {4, small_cells}; }

MaskPalette themed_bubbles(const LookState& look) {
  const ThemePalette& palette = palette_for(look.light);
  return {0x06141Bu,
          1.0f,
          theme_colour(palette, theme_role::accent),
          1.0f,
          0.18f,
          theme_colour(palette, theme_role::ink),
          theme_colour(palette, theme_role::green)};
}

MaskPalette clear_bubbles() { return {0x1C3550u, 0.55f, 0xF2FBFAu, 0.9f, 0.12f, 0xFFFFFFu, 0xC4F7B0u}; }

MaskPalette bubble_palette(const LookState& look) {
  switch (look.ring_style) {
    case RingStyle::Clear: return clear_bubbles();
    case RingStyle::Dark: return themed_bubbles(look);
    case RingStyle::Auto: return look.aquarium_look == Look::Light ? clear_bubbles() : themed_bubbles(look);
  }
  // Each case above returns, so a new ring style needs its own case: reaching this line is
  // undefined behaviour.
  std::unreachable();
}

void draw_pixel_mask(Canvas& canvas, float cx, float cy, const PixelMask& mask, const MaskPalette& palette,
                     float alpha) {
  const int n = mask.grid;
  // A cell is 2 points, so half the mask's width is n points: a 7-cell mask at 100 starts at 93
  // and ends at 107.
  const float ox = round_half_away(cx - float(n));
  const float oy = round_half_away(cy - float(n));
  const auto covered = [&](int k, int j) {
    return std::ranges::any_of(mask.cells, [&](const MaskCell& c) { return covers(c, k, j); });
  };
  const auto rim_at = [&](int k, int j) {
    return std::ranges::any_of(mask.cells, [&](const MaskCell& c) { return c.colour == 0 && covers(c, k, j); });
  };
  const Vec4f outline = panel_colour(palette.outline, palette.outline_alpha * alpha);
  // Runs one cell past the grid on every side, because the outline of a rim cell at the edge lies
  // outside the mask. Covered cells are skipped so that no outline shows through translucent ones,
  // and diagonal neighbours do not count.
  for (int j = -1; j <= n; ++j) {
    for (int k = -1; k <= n; ++k) {
      if (covered(k, j)) continue;
      if (rim_at(k - 1, j) || rim_at(k + 1, j) || rim_at(k, j - 1) || rim_at(k, j + 1))
        push_square(canvas, ox + 2.0f * float(k), oy + 2.0f * float(j), 2.0f, 2.0f, outline);
    }
  }
  for (const MaskCell& c : mask.cells) {
    Vec4f colour = c.colour == 0   ? panel_colour(palette.rim, palette.rim_alpha * alpha)
                   : c.colour == 1 ? panel_colour(palette.rim, palette.body_alpha * alpha)
                                   : panel_colour(palette.highlight, alpha);
    push_square(canvas, ox + 2.0f * float(c.x), oy + 2.0f * float(c.y), 2.0f * float(c.width),
                2.0f * float(c.height), colour);
  }
}

void draw_sparkle_ring(Canvas& canvas, float cx, float cy, float t, float size) {
  const float a = clamp_num(1.0f - t, 0.0f, 1.0f);
  const float rest = 1.0f - clamp_num(t, 0.0f, 1.0f);
  // Cubic ease-out: at t 0.5 the bubbles have gone 1 - 0.125 = 0.875 of their way while alpha has
  // only dropped to 0.5.
  const float e = 1.0f - rest * rest * rest;
  const MaskPalette palette = bubble_palette(canvas.look);
  struct Ring {
    PixelMask mask;
    int count;
    float offset;  // of the first bubble, in steps
    float reach;   // of `size`
  };
  // The half step turns the medium ring between its own unshifted places; the small ring's whole
  // step leaves its places the same and only changes which bubble is drawn first.
  const Ring rings[] = {{large_bubble(), 10, 0.0f, 0.55f}, {medium_bubble(), 14, 0.5f, 0.8f}, {small_bubble(), 18, 1.0f, 1.0f}};
  constexpr float two_pi = 2.0f * std::numbers::pi_v<float>;
  for (const Ring& ring : rings) {
    const float r = ring.reach * size * e;
    for (int i = 0; i < ring.count; ++i) {
      const float theta = (float(i) + ring.offset) * two_pi / float(ring.count);
      draw_pixel_mask(canvas, cx + std::cos(theta) * r, cy + std::sin(theta) * r, ring.mask, palette, a);
    }
  }
}

}  // namespace kelvane
