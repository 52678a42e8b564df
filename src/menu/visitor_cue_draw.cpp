/*
 * Draws the visitor cues from the state that the cue step left behind, without changing it. The
 * sprites come first, then the "new" tags, then the edge arrows. Tags and arrows look their fish
 * up by key in the world and pass over one that is gone or leaving. The tags' rectangles go back
 * to the caller, so that other things can keep clear of them.
 */
#include "menu/visitor_cue_draw.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/numeric.h"
#include "menu/visitor_cues.h"
#include "ui/panel_sheet.h"
#include "school/fish_scale.h"
#include "theme/palette.h"

namespace kelvane {

namespace {

// Lowered to hi first, then raised to lo: the lower bound wins in a window too small for both.
float hold(float v, float lo, float hi) { return std::max(std::min(v, hi), lo); }

void square(Canvas& canvas, float x, float y, float size, Vec4f colour) {
  push_plain(canvas.frame, cmd::GlassRect{{x, y, size, size}, colour, {}, 0.0f, 0.0f});
}

// `start` serves as the sprite's age. `k` is the share of its life still left, falling evenly from
// 1 to 0.
void draw_sprite(Canvas& canvas, const EffectEntry& s) {
  const float a = s.start;
  const float strength = cue_strength(a, s.life);
  const float k = a > s.life ? 0.0f : 1.0f - a / s.life;
  switch (s.kind) {
    case EffectKind::Shard: {
      const Vec2 p = sparkle_point(s.position);
      const std::uint8_t role = s.big ? theme_role::legendary : theme_role::bright_accent;
      const Vec4f colour = role_colour(canvas, role, strength / 2.0f);
      // Five 2-point squares make a plus sign 6 points across; the offset of 1 centres each square
      // on its point.
      const std::array<Vec2, 5> at{{{0, 0}, {-2, 0}, {2, 0}, {0, -2}, {0, 2}}};
      for (const Vec2& d : at) square(canvas, p.x + d.x - 1.0f, p.y + d.y - 1.0f, 2.0f, colour);
      break;
    }
    case EffectKind::Bubble: {
      // The sway of 2 points is added only for drawing and never stored. Using the size as phase
      // keeps bubbles of different sizes out of step.
      const PanelPoint c{round_half_away(s.position.x + 2.0f * std::sin(7.0f * a + s.size)),
                         round_half_away(s.position.y)};
      push_plain(canvas.frame, cmd::Ring{c, s.size, role_colour(canvas, theme_role::ink, 0.35f * strength), 1.0f});
      square(canvas, c.x - s.size / 2.0f, c.y - s.size / 2.0f, 1.0f,
             role_colour(canvas, theme_role::ink, strength / 2.0f));
      break;
    }
    case EffectKind::Ripple: {
      const PanelPoint c{s.position.x, s.position.y};
      // The radius grows quickly at first and then slows: for a size of 80 it is 4 at birth, 64 at
      // half life and 84 at the end. The colour follows `k`, so a ripple has no fade in.
      push_plain(canvas.frame, cmd::Ring{c, (1.0f - k * k) * s.size + 4.0f,
                                         role_colour(canvas, theme_role::accent, 0.3f * k), 1.5f});
      break;
    }
  }
}

// Rectangles that only share an edge do not overlap.
bool overlaps(const PanelRect& a, const PanelRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Each new visitor's tag floats over it. One that would cover the panel, its buttons or the caption
// bar stays under them with its fish (it is left out); one that would cover an earlier tag climbs
// a row at a time, up to three, to stand apart. The tags' rectangles, in order.
std::vector<PanelRect> draw_new_tags(Canvas& canvas, const World& world, const VisitorCueState& cues,
                                     const PanelInputs& in, std::span<const PanelRect> covers) {
  std::vector<PanelRect> tags;
  // 12 points of padding a side, matched by the text's offset below.
  const float e = round_up4(trimmed_width(canvas, "new") + 24.0f);
  const GlassTint tint = glass_tint(canvas.look);
  const Vec4f ink = role_colour(canvas, theme_role::ink);
  for (const ListedVisitor& mark : cues.marks) {
    if (mark.mark != 1) continue;
    const Fish* fish = find_fish(world, mark.key);
    if (!fish || fish->leaving) continue;
    // Both terms are at least 8, so the left margin holds in any window. In one 800 wide, a tag of
    // 48 over a fish at x 790 stops at 744.
    const float left = round_half_away(std::min(std::max(in.width - 8.0f - e, 8.0f), std::max(fish->drawn.x - e / 2.0f, 8.0f)));
    // The tag's lower edge floats 40 points, times the fish's display scale, above its middle,
    // unless the top row holds the tag lower.
    const float top = round_half_away(std::max(fish->drawn.y - 40.0f * fish_display_scale(world, *fish) - 24.0f, top_row(in)));
    PanelRect tag{left, top, e, 24.0f};
    // Each step is counted from the first place, not the last one: 28 is the tag's height plus a
    // gap of 4. After the third climb the tag stays even if it still overlaps another.
    for (int climb = 1; climb <= 3 && std::ranges::any_of(tags, [&](const PanelRect& t) { return overlaps(tag, t); });
         ++climb)
      tag.y = std::max(top - 28.0f * float(climb), top_row(in));
    // Tested at the final place, after the climb. A tag left out here is not listed, so later tags
    // need not avoid it.
    if (std::ranges::any_of(covers, [&](const PanelRect& c) { return overlaps(tag, c); })) continue;
    tags.push_back(tag);
    push_plain(canvas.frame, cmd::GlassRect{tag, tint.fill, faded(ink, 0.8f), 1.0f, 12.0f});
    push_text(canvas, "new", tag.x + 12.0f, tag.y, ink);
  }
  return tags;
}

void draw_edge_arrows(Canvas& canvas, const World& world, const VisitorCueState& cues, const PanelInputs& in) {
  // Arrows need idea bit 10.
  if (!(cues.ideas & (1u << 10)) || cues.tracked.empty()) return;
  const GlassTint tint = glass_tint(canvas.look);
  for (const TrackedVisitor& t : cues.tracked) {
    const Fish* fish = find_fish(world, t.key);
    if (!fish || fish->leaving) continue;
    const std::optional<EdgeArrow> arrow = edge_arrow(fish->pos, in);
    if (!arrow) continue;
    const float b = arrow->strength;
    const Vec2 c = arrow->at;
    push_plain(canvas.frame, cmd::GlassRect{{c.x - 12.0f, c.y - 12.0f, 24.0f, 24.0f}, faded(tint.fill, b),
                                            faded(tint.rim, b), 1.0f, 12.0f});
    const Vec2 u = arrow->inward;
    // `n` is `u` turned by a right angle, so one formula serves all four edges.
    const Vec2 n{u.y, -u.x};
    // For an arrow pointing right the squares sit at (-2,-4), (0,-2), (2,0), (0,2) and (-2,4) from
    // the centre, with the tip in the middle.
    const std::array<Vec2, 5> points{{c - u * 2.0f + n * 4.0f, c + n * 2.0f, c + u * 2.0f, c - n * 2.0f,
                                      c - u * 2.0f - n * 4.0f}};
    const Vec4f accent = role_colour(canvas, theme_role::accent, b);
    for (const Vec2& p : points) square(canvas, p.x - 1.0f, p.y - 1.0f, 2.0f, accent);
  }
}

}  // namespace

// Needs an age of zero or more, as a negative one would give a negative strength. For a life of
// 0.8 the strength is 0.5 at age 0.05, full from 0.1 to 0.4, and 0.5 again at 0.6.
float cue_strength(float age, float life) {
  const float f = std::min(age / 0.1f, 1.0f);
  const float k = age > life ? 0.0f : 1.0f - age / life;
  return std::min(2.0f * k, 1.0f) * f;
}

// For example, 7.3 halves to 3.65, rounds to 4 and becomes 8.
Vec2 sparkle_point(Vec2 pos) {
  return {2.0f * round_half_away(pos.x / 2.0f), 2.0f * round_half_away(pos.y / 2.0f)};
}

std::optional<EdgeArrow> edge_arrow(Vec2 pos, const PanelInputs& in) {
  const float w = in.width;
  const float h = in.height;
  // Left, right, top, bottom. The strict comparison below gives a tie to the earlier edge.
  const std::array<float, 4> distance{pos.x, w - pos.x, pos.y, h - pos.y};
  std::size_t edge = 0;
  for (std::size_t i = 1; i < distance.size(); ++i)
    if (distance[i] < distance[edge]) edge = i;
  // Full at the edge and outside the window, where the distance is negative; 6 points inside gives
  // 0.75.
  const float strength = clamp_num(1.0f - distance[edge] / 24.0f, 0.0f, 1.0f);
  if (!(strength > 0.0f)) return std::nullopt;
  const bool short_bar = in.caption == CaptionLook::ShortBar;
  // Arrows on the side edges start 12 points, one disc radius, below the line used for the top
  // edge's arrows.
  const float side_top = short_bar ? 56.0f : 68.0f;
  const float top_edge = short_bar ? 44.0f : 56.0f;
  EdgeArrow arrow;
  arrow.strength = strength;
  switch (edge) {
    case 0: arrow.at = {16.0f, hold(pos.y, side_top, h - 24.0f)}, arrow.inward = {1.0f, 0.0f}; break;
    case 1: arrow.at = {w - 16.0f, hold(pos.y, side_top, h - 24.0f)}, arrow.inward = {-1.0f, 0.0f}; break;
    case 2: arrow.at = {hold(pos.x, 24.0f, w - 24.0f), top_edge}, arrow.inward = {0.0f, 1.0f}; break;
    default: arrow.at = {hold(pos.x, 24.0f, w - 24.0f), h - 16.0f}, arrow.inward = {0.0f, -1.0f}; break;
  }
  arrow.at = {round_half_away(arrow.at.x), round_half_away(arrow.at.y)};
  return arrow;
}

std::vector<PanelRect> draw_visitor_cues(Canvas& canvas, const World& world, const MenuState&, const PanelInputs& in,
                                         std::span<const PanelRect> covers) {
  if (!in.cues) return {};
  const VisitorCueState& cues = *in.cues;
  for (const EffectEntry& s : cues.sprites)
    if (!(s.start < 0.0f)) draw_sprite(canvas, s);
  std::vector<PanelRect> tags = draw_new_tags(canvas, world, cues, in, covers);
  draw_edge_arrows(canvas, world, cues, in);
  return tags;
}

}  // namespace kelvane
