#pragma once
// The scene's step: the live school source moves on, the pointer plays, and the world is stepped
// in slices of at most 1/60 s, so a scene swims the same at any frame rate and on any machine.

#include <optional>
#include <span>
#include <vector>

#include "scene/scene_pointer.h"
#include "school/cast.h"
#include "school/roster.h"
#include "school/school_source.h"
#include "school/world.h"
#include "ui/panel_frame.h"

namespace kelvane {

class LiveTune;

// The scene's school: its source, the cast that places its fish, the school the source last handed
// out and the roster made from it.
struct SceneSchool {
  SchoolSource source;
  Cast cast;
  std::optional<School> feed;
  SchoolRoster roster;
  std::vector<CastFish> entries;  // the fish the world was last asked to swim
  std::vector<SchoolVisitor> visitors;  // the wild visitors swimming behind the school
  GuideMode roster_mode = GuideMode::Swims;  // Zazirav in the tank or away (--zazirav-away)
};

// The longest world step of a scene.
inline constexpr double scene_slice = 1.0 / 60.0;

// The slices one step is cut into: whole 1/60 s pieces and the rest (nothing under 1e-6 s).
std::vector<double> step_slices(double dt);

// One step of `dt` seconds: the fish slow-motion focus holds becomes the world's held fish, as the
// window's frame hands it over, then the source, the pointer and the world. `controls` are the hit
// regions of the frame last drawn: a pointer on one of them stands on the panel, not in the water.
void step_scene_world(SceneSchool& school, World& world, ScenePointer& pointer,
                      const LiveTune& tuning, double dt, std::span<const HitRegion> controls = {});

// The roster made again from the last school handed out and the visitors (nothing before the
// first school: its step brings the visitors too). A new rare visitor gets the school's answer,
// with the live tuning's `ring_size`.
void rebuild_school_roster(SceneSchool& school, World& world, GuideMode mode, float ring_size);

// Per world fish, 1 when it is drawn with its home palette (as its cast entry says).
std::vector<std::uint8_t> tinted_fish(const World& world, std::span<const CastFish> entries);

}  // namespace kelvane
