#pragma once
// The time curves the panel's motion is made of: the press bounce, the opening scale of a group,
// the drop curve of a floating bubble, the hover flash and the slide of a moved control. Seconds in,
// plain numbers out; no state.

#include "ui/panel_rect.h"

namespace kelvane {

// x² (3 − 2x) of an x already held to [0, 1].
float smooth01(float x);

// smooth01 of clamp((x − start) / length, 0, 1).
float ramp(float x, float start, float length);

// The press bounce: a quick rise to 0.06 over 0.08 s, then a damped spring that is gone by 0.98 s.
// 0 outside [0, 0.98).
float press_bounce(float t);

// A group's opening scale: 0 at and before 0, an elastic rise with overshoot, exactly 1 from 0.9.
float opening_scale(float t);

// The shrink scale of a closing shrink after q seconds: 1 − u³ over 0.42 s, then 0.
float closing_scale(float q);

// The first t of 0, 0.001, 0.002, … below 0.9 at which opening_scale(t) reaches c; none past it.
// Returns a negative number when there is none.
float opening_time_for(float c);

// The drop curve: a bubble rising by `rise` points while it stretches and wobbles.
struct Wave {
  float stretch = 1.0f;
  float lift = 0.0f;
  float wobble = 0.0f;
};
Wave ui_wave(float q, float rise, float lead, float floor, float radius, bool reduced_motion);

// The flash of a control the pointer arrived on `a` seconds ago: 0.6 at once, gone by 0.6 s.
float hover_flash(float a, bool reduced_motion);

// The easing pair of everything that slides or flips between two places (a moved control, a
// switch's knob), t seconds in: the fast one is an ease-out cubic done by 0.11 s; the slow one a
// smoothstep over 0.22 s with a small overshoot in its second half.
float slide_fast(float t);
float slide_slow(float t);

// A control sliding from `from` to `to`, `t` seconds in: its leading edge leaps ahead, it stretches
// and thins, and it settles with a slight overshoot; exactly `to` from 0.22 s.
PanelRect slide_between(const PanelRect& from, const PanelRect& to, float t);

}  // namespace kelvane
