/*
 * Rewrites the quads of opening groups in place and returns the morph each group got. For each
 * identity, apply_openings asks group_transition how far the opening has come, measures the quads
 * with card_and_extent, turns the elapsed seconds into scale, squash and fades, morphs the quads
 * and last of all gives the card its drop. The order matters: measuring needs the quads still at
 * rest, and the drop is stored relative to the card's final rectangle. A group still waiting is
 * collapsed instead.
 */
#include "ui/group_morph.h"

#include <algorithm>
#include <cmath>

#include "base/numeric.h"
#include "ui/group_transition.h"
#include "ui/panel_curves.h"

namespace kelvane {

namespace {

// Scales by m about the source c, then squashes by k about B. With cx 100, m 0.5, bx 120 and kx
// 0.9, x = 140 goes to 110 and then to 111.
float morph_x(const Morph& mo, float x) { return ((x - mo.cx) * mo.m + mo.cx - mo.bx) * mo.kx + mo.bx; }
float morph_y(const Morph& mo, float y) { return ((y - mo.cy) * mo.m + mo.cy - mo.by) * mo.ky + mo.by; }

bool shaped(const Quad& q) { return q.kind == quad_glass && (q.extra[0] != 0.0f || q.lens[2] != 0.0f); }

// Groups of the other kinds stay entirely hidden until their delay has run out.
bool bubbles_from_source(std::uint8_t kind) { return kind == 0 || kind == 1 || kind == 2 || kind == 7 || kind == 10; }

// An end beyond the list is cut to its size, so a range that runs past it touches only quads that
// exist.
template <class F>
void for_each_quad(std::vector<Quad>& quads, std::span<const QuadRange> ranges, F f) {
  for (const QuadRange& range : ranges) {
    std::uint32_t end = std::min<std::uint32_t>(range.end, static_cast<std::uint32_t>(quads.size()));
    for (std::uint32_t i = range.first; i < end; ++i) f(i, quads[i]);
  }
}

// How far an opening has come: scale, squash amount and the alpha factors of boxes and text.
struct OpeningStep {
  float m = 1.0f;
  float x = 0.0f;
  float fade = 1.0f;
  float text = 1.0f;
};

OpeningStep opening_step(float p, bool reduced_motion) {
  if (reduced_motion) {
    float f = ramp(p, 0.0f, 0.15f);
    return {1.0f, 0.0f, f, f};
  }
  if (p >= 0.9f) return {};
  // The squash formula below also gives −0.3 at p = 0, so the two cases join without a jump.
  if (p <= 0.0f) return {0.001f, -0.3f, 1.0f, 0.0f};
  float scale = opening_scale(p);
  float z = 1.0f - ramp(p, 0.72f, 0.18f);
  // A damped swing from −0.3 that turns positive soon after 0.1 s; z brings it to 0 at 0.9 s,
  // where the resting step takes over.
  float x = -0.3f * z * std::exp(-6.325f * p) * (std::cos(9.604394f * p) - 0.65855277f * std::sin(9.604394f * p));
  // Text is invisible up to scale 0.6 and full from 1: a scale of 0.8 gives (0.8 − 0.6) / 0.4 =
  // 0.5. The clamp absorbs the overshoot.
  return {std::max(scale, 0.001f), x, 1.0f, clamp_num((scale - 0.6f) / 0.4f, 0.0f, 1.0f)};
}

}  // namespace

void morph_quad(Quad& q, const Morph& mo) {
  if (q.kind == quad_glyph) {
    q.rect[0] = std::round(morph_x(mo, q.rect[0]));
    q.rect[1] = std::round(morph_y(mo, q.rect[1]));
    return;
  }
  q.rect = morph_rect(q.rect, mo);
  float sx = mo.m * mo.kx;
  float sy = mo.m * mo.ky;
  // Corner radius and neck are single lengths, so under an uneven squash they take the smaller
  // factor: 0.5 for sx 0.9 and sy 0.5.
  float least = std::min(sx, sy);
  q.shape[1] *= least;
  if (q.kind != quad_glass) return;
  q.lens[0] *= sx;
  q.lens[1] *= sy;
  if (q.lens[2] > 0.0f) q.lens[2] *= least;
  q.uv[0] *= least;
  if (q.extra[0] > 2.5f) {
    q.extra[1] *= sx;
    q.extra[2] *= sy;
    q.extra[3] *= least;
  }
}

Vec4f morph_rect(const Vec4f& r, const Morph& mo) {
  float left = morph_x(mo, r[0]);
  float top = morph_y(mo, r[1]);
  return {left, top, morph_x(mo, r[0] + r[2]) - left, morph_y(mo, r[1] + r[3]) - top};
}

Squash squash_of(float cx, float cy, float bx, float by, float width_points, float height_points, float amount) {
  // The tanh limits the change of a side to 10 points, however large the box. For size 100 and
  // amount −0.3, tanh(−3) is about −0.995, so `along` gives about 1.1 and `across` about 0.9: a
  // negative amount lengthens the box on its way, a positive one shortens it.
  auto along = [&](float size) { return size > 0.0f ? 1.0f - 10.0f * std::tanh(amount * size / 10.0f) / size : 1.0f; };
  auto across = [&](float size) { return size > 0.0f ? 1.0f + 10.0f * std::tanh(amount * size / 10.0f) / size : 1.0f; };
  if (std::fabs(bx - cx) > std::fabs(by - cy)) return {along(width_points), across(height_points)};
  return {across(width_points), along(height_points)};
}

std::optional<CardExtent> card_and_extent(std::span<const Quad> quads, std::span<const QuadRange> ranges) {
  bool any = false;
  bool has_card = false;
  CardExtent out;
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f, best = 0.0f;
  for (const QuadRange& range : ranges) {
    std::uint32_t end = std::min<std::uint32_t>(range.end, static_cast<std::uint32_t>(quads.size()));
    for (std::uint32_t i = range.first; i < end; ++i) {
      const Quad& q = quads[i];
      if (q.kind == quad_glyph || !(q.rect[2] > 0.0f) || !(q.rect[3] > 0.0f)) continue;
      float r = q.rect[0] + q.rect[2];
      float b = q.rect[1] + q.rect[3];
      if (!any) {
        left = q.rect[0], top = q.rect[1], right = r, bottom = b;
        any = true;
      } else {
        left = std::min(left, q.rect[0]), top = std::min(top, q.rect[1]);
        right = std::max(right, r), bottom = std::max(bottom, b);
      }
      float area = q.rect[2] * q.rect[3];
      if (q.kind != quad_frost && (!has_card || area > best)) {
        best = area;
        out.card = i;
        has_card = true;
      }
    }
  }
  if (!has_card) return std::nullopt;
  out.extent = {left, top, right - left, bottom - top};
  return out;
}

void make_bubble(Quad& card, float dx, float dy, float r, float neck, float dpr) {
  // The negated comparisons also turn away NaN. On this early return the card keeps its plain
  // shape, which is how the drop ends as its radius runs out.
  if (!(r >= 0.5f) || !(neck >= 0.5f) || card.kind == quad_glyph || card.kind == quad_frost || shaped(card)) return;
  bool glass = card.kind == quad_glass;
  card.kind = quad_glass;
  if (!glass) card.shape[0] = dpr;
  card.uv = {neck, 1.0f};
  // The drop's centre counts from the card's top left: a card at x 200 with a drop at x 150 stores
  // −50.
  card.lens = {dx - card.rect[0], dy - card.rect[1], r, glass ? card.lens[3] : 0.6f};
  card.extra = {};
  card.flow = {};
  card.rest = {};
}

std::vector<GroupMorph> apply_openings(const PanelFrame& frame, std::vector<Quad>& quads,
                                       std::span<const GroupQuads> groups, float dpr, std::uint32_t glass_look) {
  std::vector<GroupMorph> morphs;
  if (glass_look == glass_look_today) return morphs;
  const bool reduced = frame.reduced_motion;
  std::vector<GroupQuads> moving = moving_groups(frame, groups, reduced);
  std::vector<GroupIdentity> done;
  for (const GroupQuads& entry : moving) {
    // One pass covers all ranges of an identity; a second pass would morph the same quads twice.
    if (std::ranges::find(done, entry.identity) != done.end()) continue;
    done.push_back(entry.identity);
    const PanelGroup* group = nullptr;
    for (const PanelGroup& g : frame.groups) {
      if (group_identity(g) == entry.identity) {
        group = &g;
        break;
      }
    }
    if (!group) continue;
    GroupOpening opening = group_transition(frame, *group, reduced);
    if (!opening.active) continue;
    std::vector<QuadRange> ranges = identity_ranges(moving, entry.identity);
    std::optional<CardExtent> found = card_and_extent(quads, ranges);
    if (!found) continue;
    const float cx = (opening.source.x + opening.source.w / 2.0f) * dpr;
    const float cy = (opening.source.y + opening.source.h / 2.0f) * dpr;
    const float r0 = dpr * 0.5f * std::min(opening.source.w, opening.source.h);
    const float p = opening.p;

    if (p < 0.0f) {
      // Waiting: nothing shows but, for some kinds, a drop at the source.
      for_each_quad(quads, ranges, [&](std::uint32_t i, Quad& q) {
        if (i == found->card && bubbles_from_source(group->kind)) return;
        q.rect[2] = 0.0f;
        q.rect[3] = 0.0f;
      });
      if (bubbles_from_source(group->kind)) {
        Quad& card = quads[found->card];
        morph_quad(card, {cx, cy, 0.001f, cx, cy, 1.0f, 1.0f});
        // The drop dips during the last 0.08 s of the wait: at p = −0.04 the bounce is 0.0525, so
        // the radius is about 5% under r0. Earlier the bounce is 0.
        float r = r0 * (1.0f - (reduced ? 0.0f : press_bounce(p + 0.08f)));
        make_bubble(card, cx, cy, r, 1.4f * r, dpr);
      }
      morphs.push_back({ranges, {cx, cy, 0.001f, cx, cy, 1.0f, 1.0f}});
      continue;
    }

    OpeningStep step = opening_step(p, reduced);
    const Vec4f& e = found->extent;
    // The box's centre after scaling. Squashing about this point changes the box's size without
    // shifting it.
    float bx = cx + ((e[0] + e[2] / 2.0f) - cx) * step.m;
    float by = cy + ((e[1] + e[3] / 2.0f) - cy) * step.m;
    Squash k = squash_of(cx, cy, bx, by, e[2] * step.m / dpr, e[3] * step.m / dpr, step.x);
    Morph morph{cx, cy, step.m, bx, by, k.kx, k.ky};
    for_each_quad(quads, ranges, [&](std::uint32_t, Quad& q) {
      morph_quad(q, morph);
      if (q.kind == quad_glyph) {
        q.fill[3] *= step.text;
      } else {
        q.fill[3] *= step.fade;
        q.border[3] *= step.fade;
      }
    });
    // The drop the group grew out of shrinks away while the neck between them stretches.
    float r = r0 * (1.0f - ramp(p, 0.0f, 0.54f));
    // This has to follow the morph, which would otherwise scale the lens and neck as well. The
    // radius is half of r0 at p = 0.27 and 0 from 0.54; a squash of 0.1 makes the neck 1.3 times
    // as long.
    make_bubble(quads[found->card], cx, cy, r, 1.4f * r * (1.0f + 3.0f * std::max(step.x, 0.0f)), dpr);
    morphs.push_back({ranges, morph});
  }
  return morphs;
}

}  // namespace kelvane
