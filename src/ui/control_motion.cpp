/*
 * Moves and scales finished quads to animate controls, working in device pixels. For each pressed,
 * hovered or rested action it finds a target box from the frame's hits and controls, computes a
 * stretch, and scales the movable quads whose middles lie in that box. Presses come first, then
 * hover and rest, and the opening slide last, so a control both pressed and hovered gets both
 * stretches in turn. Quads are only changed in place, never added or reordered, which keeps the
 * group ranges valid.
 */
#include "ui/control_motion.h"

#include <algorithm>
#include <cmath>
#include <ranges>

#include "base/numeric.h"
#include "ui/panel_curves.h"
#include "ui/ui_quads.h"

namespace kelvane {

namespace {

struct Bounds {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  // All four edges count as inside, so a quad whose middle lies right on an edge moves along.
  bool holds(float x, float y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// A rectangle's edges in device pixels, each rounded.
Bounds bounds_of(const PanelRect& rect, float dpr) {
  Vec4f s = snap_rect(rect, dpr);
  return {s[0], s[1], s[0] + s[2], s[1] + s[3]};
}

float quad_mid_x(const Quad& q) { return q.rect[0] + q.rect[2] / 2.0f; }
float quad_mid_y(const Quad& q) { return q.rect[1] + q.rect[3] / 2.0f; }

bool shaped_glass(const Quad& q) { return q.kind == quad_glass && (q.extra[0] != 0.0f || q.lens[2] != 0.0f); }

// Shaped glass is left out here as well as in `target_of`, which gives up on the whole control
// when it finds some.
bool movable(const Quad& q) {
  return q.kind == quad_plain || q.kind == quad_pane || (q.kind == quad_glass && !shaped_glass(q));
}

struct Target {
  PanelRect rect;
  Bounds bounds;
  float cx = 0.0f;
  float cy = 0.0f;
};

// The region an action's motion applies to: its control's box when one lies in its hit region.
std::optional<Target> target_of(const PanelFrame& frame, const std::vector<Quad>& quads, ControlId id, float dpr) {
  // Searched from the back, so when an id has several regions the last one pushed is used.
  const HitRegion* hit = nullptr;
  for (const HitRegion& region : std::views::reverse(frame.hits)) {
    if (region.action.id == id) {
      hit = &region;
      break;
    }
  }
  if (!hit) return std::nullopt;
  PanelRect rect = hit->rect;
  const PanelRect* best = nullptr;
  for (const PanelRect& control : frame.controls) {
    // Of the control boxes whose middle lies in the hit region the largest wins, and the later one
    // on equal areas. Without any, the hit region itself is the target.
    if (rect_holds(hit->rect, rect_middle(control)) && (!best || control.w * control.h >= best->w * best->h)) {
      best = &control;
    }
  }
  if (best) rect = *best;
  Target t{rect, bounds_of(rect, dpr), (rect.x + rect.w / 2.0f) * dpr,
           (rect.y + rect.h / 2.0f) * dpr};
  // A tile with a lens or a bubble with a tail would tear: such controls keep still.
  for (const Quad& q : quads) {
    if (shaped_glass(q) && t.bounds.holds(quad_mid_x(q), quad_mid_y(q))) return std::nullopt;
  }
  return t;
}

// Quads are picked by their middle, and all are scaled about the target's centre, so the parts of
// one control stay together.
void move_target(std::vector<Quad>& quads, const Target& target, const Stretch& stretch) {
  if (!stretch.moves) return;
  Scaling scaling{target.cx, target.cy, stretch.kx, stretch.ky};
  for (Quad& q : quads) {
    if (movable(q) && target.bounds.holds(quad_mid_x(q), quad_mid_y(q))) scale_quad(q, scaling);
  }
}

const ActionTime* first_hover(const PanelFrame& frame, ControlId id) {
  for (const ActionTime& hover : frame.hovers) {
    if (hover.id == id) return &hover;
  }
  return nullptr;
}

void opening_slide(const PanelFrame& frame, std::vector<Quad>& quads, float dpr, std::span<const GroupQuads> groups) {
  if (!frame.slide.on || frame.sheets.empty()) return;
  const PanelRect* sheet = &frame.sheets.front();
  for (const PanelRect& s : frame.sheets) {
    // The largest sheet is the one whose contents slide; on equal areas the later one wins.
    if (s.w * s.h >= sheet->w * sheet->h) sheet = &s;
  }
  Bounds b = bounds_of(*sheet, dpr);
  float mid = b.left + (b.right - b.left) / 2.0f;
  for (std::uint32_t i = 0; i < quads.size(); ++i) {
    Quad& q = quads[i];
    if (q.kind == quad_frost || q.kind == quad_sheet) continue;
    if (!b.holds(quad_mid_x(q), quad_mid_y(q))) continue;
    // Ranges are matched by index, so the quads must still be in the order they had when the
    // ranges were made.
    if (std::ranges::any_of(groups, [&](const GroupQuads& g) { return range_holds(g.range, i); })) continue;
    // The right half follows the left a moment later.
    float delay = quad_mid_x(q) <= mid ? 0.0f : 0.024f;
    // The left half runs from 0.06 s to 0.22 s, the right half from 0.084 s to 0.244 s.
    float f = clamp_num((frame.slide.seconds - 0.06f - delay) / 0.16f, 0.0f, 1.0f);
    // Fast at first, then easing in: f 0.5 gives k 0.875, which leaves the quad 3 of its 24 points
    // below its place.
    float k = 1.0f - (1.0f - f) * (1.0f - f) * (1.0f - f);
    q.rect[1] += 24.0f * dpr * (1.0f - k);
    q.fill[3] *= k;
    q.border[3] *= k;
  }
}

}  // namespace

void scale_quad(Quad& quad, const Scaling& s) {
  // The distance from the centre is scaled: with cx 100 and kx 1.1, an edge at 80 moves to 78.
  quad.rect[0] = s.cx + (quad.rect[0] - s.cx) * s.kx;
  quad.rect[1] = s.cy + (quad.rect[1] - s.cy) * s.ky;
  quad.rect[2] *= s.kx;
  quad.rect[3] *= s.ky;
  // The smaller factor is used, so this value grows no more than either side does.
  quad.shape[1] *= std::min(s.kx, s.ky);
}

// The region shrinks by s while the bounce adds width and takes height. For a 40 by 40 region and
// e 0.5, s is 0.85 and both g are about 9.35, giving kx 1.08 and ky 0.62.
Stretch bounce_stretch(float t, float w, float h) {
  float e = press_bounce(t);
  float s = 1.0f - 0.3f * e;
  // A region without area has nothing to stretch (and would divide by zero).
  if ((e == 0.0f && s == 1.0f) || !(w > 0.0f) || !(h > 0.0f)) return {};
  // tanh keeps the added or removed length below 10 points however large the region is.
  float gx = 10.0f * std::tanh(e * s * w / 10.0f);
  float gy = 10.0f * std::tanh(e * s * h / 10.0f);
  return {true, (s * w + gx) / w, (s * h - gy) / h};
}

Stretch swell_stretch(bool resting, float fullness, float arrived, float w, float h) {
  float lift = 0.0f;
  float squash_y = 0.0f;
  float widen = 0.0f;
  if (resting) {
    float a = 0.9f * fullness;
    // A damped swing that starts at 0 and may pass 1. The clamp below holds the lift between 0 and
    // 3.75 points.
    float rise = 1.0f - std::exp(-6.325f * a) * (std::cos(9.604394f * a) + 0.65855277f * std::sin(9.604394f * a));
    lift = 3.0f * std::min(std::max(rise, 0.0f), 1.25f);
    float s = ramp(fullness, 0.86f, 0.14f);
    squash_y = 0.08f * s;
    widen = 0.05f * s;
  }
  float jiggle = 0.0f;
  // A negative `arrived` means no arrival and gives no jiggle.
  if (arrived >= 0.0f && arrived < 0.6f) {
    jiggle = 5.0f * std::exp(-6.5f * arrived) * std::sin(25.174393f * arrived) * (1.0f - ramp(arrived, 0.48f, 0.12f));
  }
  if ((lift == 0.0f && squash_y == 0.0f && widen == 0.0f && jiggle == 0.0f) || !(w > 0.0f) || !(h > 0.0f)) return {};
  // Lift counts on both sides and comes before the widening: 100 wide with lift 3 and widen 0.05
  // is 106 × 1.05 = 111.3. The jiggle enters with opposite signs, so the region widens as it
  // flattens.
  float width = (w + 2.0f * lift + jiggle) * (1.0f + widen);
  float height = (h + 2.0f * lift - jiggle) * (1.0f - squash_y);
  return {true, width / w, height / h};
}

void apply_control_motion(const PanelFrame& frame, std::vector<Quad>& quads, float dpr, std::uint32_t glass_look,
                          std::span<const GroupQuads> groups) {
  if (glass_look == glass_look_today || frame.reduced_motion) return;
  for (const ActionTime& press : frame.presses) {
    if (auto target = target_of(frame, quads, press.id, dpr)) {
      move_target(quads, *target, bounce_stretch(press.seconds, target->rect.w, target->rect.h));
    }
  }
  // Each hovered action once, in order, then the rest action when it is not among them.
  std::vector<ControlId> ids;
  auto add = [&](ControlId id) {
    // An id both hovered and rested on would otherwise be stretched twice.
    if (std::ranges::find(ids, id) == ids.end()) ids.push_back(id);
  };
  for (const ActionTime& hover : frame.hovers) add(hover.id);
  if (frame.rest) add(frame.rest->id);
  for (const ControlId id : ids) {
    auto target = target_of(frame, quads, id, dpr);
    if (!target) continue;
    bool resting = frame.rest && frame.rest->id == id;
    const ActionTime* hover = first_hover(frame, id);
    // The hover's seconds drive the jiggle, and -1 stands for an action that is rested on without
    // a hover record.
    move_target(quads, *target,
                swell_stretch(resting, resting ? frame.rest->progress : 0.0f, hover ? hover->seconds : -1.0f,
                              target->rect.w, target->rect.h));
  }
  opening_slide(frame, quads, dpr, groups);
}

}  // namespace kelvane
