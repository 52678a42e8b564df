/*
 * Turns the quads of groups that have left the panel into short closing animations. update_ghosts
 * copies a departed group's unclipped quads out of the previous frame, and append_ghosts poses a
 * fresh copy of them for each frame, through shrink or float_away according to the group's kind.
 * The stored quads are not changed by drawing, so each pose is worked out anew from the closing
 * time q and no error builds up.
 */
#include "ui/panel_ghosts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/numeric.h"
#include "ui/group_morph.h"
#include "ui/group_transition.h"
#include "ui/panel_curves.h"

namespace kelvane {

namespace {

// Groups of other kinds vanish at once. Of these six, 0, 2 and 5 shrink and the rest float away.
bool leaves_a_ghost(std::uint8_t kind) {
  return kind == 0 || kind == 2 || kind == 5 || kind == 6 || kind == 8 || kind == 9;
}

bool floats_away(std::uint8_t kind) { return kind == 6 || kind == 8 || kind == 9; }

bool present_now(const PanelFrame& frame, GroupIdentity identity) {
  return std::ranges::any_of(frame.groups, [&](const PanelGroup& g) { return group_identity(g) == identity; });
}

// Pulls the ghost toward the centre of `into` over 0.42 s. At q = 0.21, u is 0.5 and m is 1 -
// 0.125 = 0.875, so a card centre 100 px away is still 87.5 px away. Past the end, or with reduced
// motion, m stays at 0.001 and the text at zero alpha. Without a card the quads are left as they
// are.
void shrink(std::vector<Quad>& quads, const PanelRect& into, float q, bool reduced, float dpr) {
  const QuadRange all{0, static_cast<std::uint32_t>(quads.size())};
  std::optional<CardExtent> found = card_and_extent(quads, std::span(&all, 1));
  if (!found) return;
  float u = clamp_num(q / 0.42f, 0.0f, 1.0f);
  float v = clamp_num(q / 0.1f, 0.0f, 1.0f);
  float m = 0.001f;
  float amount = 0.0f;
  float text = 0.0f;
  if (q < 0.42f && !reduced) {
    m = std::max(1.0f - u * u * u, 0.001f);
    amount = -0.1f * std::sin(std::numbers::pi_v<float> * u);
    text = 1.0f - smooth01(v);  // the text is gone after 0.1 s
  }
  const float cx = (into.x + into.w / 2.0f) * dpr;
  const float cy = (into.y + into.h / 2.0f) * dpr;
  const Vec4f& e = found->extent;
  float bx = cx + ((e[0] + e[2] / 2.0f) - cx) * m;
  float by = cy + ((e[1] + e[3] / 2.0f) - cy) * m;
  Squash k = squash_of(cx, cy, bx, by, e[2] * m / dpr, e[3] * m / dpr, amount);
  Morph morph{cx, cy, m, bx, by, k.kx, k.ky};
  for (Quad& quad : quads) {
    morph_quad(quad, morph);
    if (quad.kind == quad_glyph) quad.fill[3] *= text;
  }
  // The drop grows back into the control as the ghost shrinks.
  float r = smooth01(u) * 0.5f * std::min(into.w, into.h) * dpr;
  // This comes after the loop, which would otherwise morph the bubble as well. The card's index
  // still holds because no quad was added or removed.
  make_bubble(quads[found->card], cx, cy, r, 1.4f * r * (1.0f + u), dpr);
}

void float_away(std::vector<Quad>& quads, float q, bool reduced, float dpr) {
  // The fade below starts at 0.465 and takes 0.2, so it is over at 0.665. From then on the quads
  // remain, with zero alpha, until the ghost is dropped.
  if (q >= 0.665f || reduced) {
    for (Quad& quad : quads) {
      quad.fill[3] = 0.0f;
      quad.border[3] = 0.0f;
    }
    return;
  }
  const QuadRange all{0, static_cast<std::uint32_t>(quads.size())};
  std::optional<CardExtent> found = card_and_extent(quads, std::span(&all, 1));
  Wave wave = ui_wave(q, 40.0f, 0.0f, 0.0f, 1.0f, false);
  float lift = wave.lift * dpr;
  float alpha = 1.0f - ramp(q, 0.465f, 0.2f);
  Morph morph;
  if (found) {
    const Vec4f& e = found->extent;
    float bx = e[0] + e[2] / 2.0f;
    // The loop below raises each quad by `lift` before morphing it, so the centre must be raised
    // too: an extent from 100 to 140 with a lift of 12 is squashed about 108.
    float by = e[1] + e[3] / 2.0f - lift;
    // Rising straight up: the vertical axis is the way it travels.
    Squash k = squash_of(bx, by + 1.0f, bx, by, e[2] / dpr, e[3] / dpr, wave.wobble);
    morph = {bx, by, 1.0f, bx, by, k.kx, k.ky};
  }
  for (Quad& quad : quads) {
    quad.rect[1] -= lift;
    morph_quad(quad, morph);
    quad.fill[3] *= alpha;
    quad.border[3] *= alpha;
    if (quad.kind == quad_glass && quad.lens[2] < 0.0f) {
      if (q >= 0.465f) {
        quad.lens[0] = quad.lens[1] = quad.lens[2] = 0.0f;
      } else {
        quad.lens[1] += lift;  // the tip stays where it pointed
        quad.uv[0] *= 1.0f - 0.7f * ramp(q, 0.0f, 0.465f);
      }
    }
  }
}

}  // namespace

void retain_ghosts(std::vector<Ghost>& ghosts, std::span<const PanelGroup> groups,
                   std::span<const GroupTransition> transitions) {
  std::erase_if(ghosts, [&](const Ghost& ghost) { return !keep_ghost(ghost.identity, groups, transitions); });
}

void update_ghosts(std::vector<Ghost>& ghosts, const PreviousPanel& previous, const PanelFrame& frame,
                   bool atlas_cleared) {
  if (atlas_cleared) ghosts.clear();
  for (const GroupQuads& group : previous.groups) {
    if (present_now(frame, group.identity)) continue;
    if (!keep_ghost(group.identity, frame.groups, frame.transitions)) continue;
    if (frame.reduced_motion || atlas_cleared || !leaves_a_ghost(group.kind)) continue;
    // Previous groups that share an identity gather their quads in one ghost, which keeps the kind
    // and rectangle of the first.
    auto ghost = std::ranges::find_if(ghosts, [&](const Ghost& g) { return g.identity == group.identity; });
    if (ghost == ghosts.end()) {
      ghosts.push_back({group.identity, group.kind, group.rect, {}});
      ghost = ghosts.end() - 1;
    }
    // A ghost is drawn without scissors, so what was clipped stays out of it.
    append_unclipped(ghost->quads, previous.quads, group.range, previous.clips);
  }
  retain_ghosts(ghosts, frame.groups, frame.transitions);
}

void append_ghosts(std::span<const Ghost> ghosts, const PanelFrame& frame, float dpr, std::vector<Quad>& quads) {
  std::vector<Quad> copy;
  for (const Ghost& ghost : ghosts) {
    copy = ghost.quads;
    GroupClosing closing = closing_transition(frame.transitions, ghost.identity);
    // With no closing record the ghost holds its starting pose at its own rectangle.
    float q = closing.present ? closing.q : 0.0f;
    PanelRect into = closing.present ? closing.rect : ghost.rect;
    if (floats_away(ghost.kind)) {
      float_away(copy, q, frame.reduced_motion, dpr);
    } else {
      shrink(copy, into, q, frame.reduced_motion, dpr);
    }
    quads.insert(quads.end(), copy.begin(), copy.end());
  }
}

}  // namespace kelvane
