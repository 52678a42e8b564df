#pragma once
// The steering pass: everything that pulls on a fish (its neighbours, the shows and formations,
// the edges and zones, its group, the guide and the pointer) turned into one steering record per
// fish. Also where the guide fish heads.

#include <cstdint>

#include "school/step_plan.h"

namespace kelvane {

struct FocusTracker;
struct World;

// The push of every edge, zone and ring: 6 r^2 up to a depth ratio r of 1, then 48 more per unit
// of depth (continuous at 1).
float ramp(float r);

// How far the pointer holds a fish, 0 to 1: its focus level, or its share of the hold window while
// the level has not risen yet.
float focus_hold(const FocusTracker& tracker, std::uint32_t id);

// The guide fish's aim and the greeting point, from the world's guide target and greeting.
GuideAims resolve_guide(const World& world);

// One steering record per fish, in list order, into scratch.steers. Reads the neighbour sums and
// both desire lists of the scratch; a fish past their end counts as having none.
void steer_school(const World& world, const StepPlan& plan, StepScratch& scratch);

// A zone the steering keeps fish out of (the clear zone and the like): a rounded box and the band
// inside its edge over which the push builds.
struct Zone {
  Vec2 centre;
  Vec2 half;
  float corner = 0.0f;
  float band = 0.0f;
  float strength = 0.0f;
};

struct ZoneDepth {
  Vec2 out;           // the outward direction
  float depth = 0.0f; // how far inside the band, in points; not above 0 outside it
};

// Which way is out of the zone from `pos`, and how deep into its band the point lies.
ZoneDepth zone_depth(const Zone& zone, Vec2 pos);

}  // namespace kelvane
