#pragma once
// What one simulation step works out once and hands from phase to phase: its numbers, the
// per-fish desires and steering records, and the reusable lists the world keeps for it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catch/catch_motion.h"
#include "school/neighbours.h"
#include "school/swim_motion.h"
#include "school/vec2.h"
#include "tuning/tune.h"

namespace kelvane {

// Where a show or a group formation pulls one fish. Group desires use the first four numbers,
// show desires all but the alignment and the spacing weight.
struct Desire {
  Vec2 direction;
  float weight = 0.0f;
  float alignment = 0.0f;  // of the fish's heading with the desire
  float spacing = 0.0f;    // spacing weight: relaxes separation and cohesion
  float turn_hint = 0.0f;
  float gain = 0.0f;
  float param = 0.0f;      // a depth, -1 to 1
  bool arrived = false;
};

// Everything that pulls on one fish, as the motion pass turns it into a turn and a speed.
struct Steer {
  Vec2 desire;
  Vec2 correction;  // a hard push, not limited like the desire
  float alert = 0.0f;
};

struct GroupCentroid {
  Vec2 sum;                 // of the positions of its fish that are not leaving
  std::uint64_t count = 0;
};

// Where a fish stands on the floor: the floor line and its length (the tank's height and 0 for a
// fish that swims).
struct FloorLine {
  float y = 0.0f;
  float length = 0.0f;
};

// The ring the murmuration keeps clear round the visitor it parts around.
struct MurmurationRing {
  bool active = false;
  Vec2 centre;
  float radius = 0.0f;
  float gain = 0.0f;
};

// The ring a figure forms round the visitor it is made for.
struct LegendRing {
  bool active = false;
  Vec2 centre;
  float facing = 0.0f;  // the visitor's heading
  float radius = 0.0f;
  float reach = 0.0f;
  float gain = 0.0f;
};

// Where the guide fish heads and the point of interest the school bobs toward.
struct GuideAims {
  std::optional<std::size_t> guide;  // Zazirav's place in the fish list, when he swims
  std::optional<Vec2> aim;
  float gain = 0.0f;
  std::optional<Vec2> greeting;
  float greeting_bob = 0.0f;
  std::optional<std::string> greeting_key;  // the fish at the greeting point, left out of its pull
};

// The tail bend the visitor's fight asks its swim motion to hold.
struct BendRequest {
  bool on = false;
  float target = 0.0f;
  float side = 1.0f;
  float size = 0.0f;
};

// A short wriggle of the visitor toward its escape heading.
struct StruggleBeat {
  bool on = false;
  float progress = 0.0f;  // 0 to 1
  float strength = 0.0f;
  std::uint32_t count = 0;
  float length = 0.0f;    // seconds
};

// The course values of the visitor under catch, for the motion pass. The catch's own records are
// used as they come (school/catch_link.h maps the catch onto these).
struct CatchCourse {
  std::string key;
  float speed_factor = 1.0f;
  BendRequest bend;
  StruggleBeat beat;
  float escape_heading = 0.0f;
  std::optional<SwimCourse> pace;          // the dart or struggle course, swum at `speed` x cruise
  std::optional<CoilPose> dart_turn;       // the turn on the spot of a coil
  std::optional<std::uint32_t> dart_step;  // the brace's mode while the visitor braces for a dart
  float dart_progress = 0.0f;
  float dart_duration = 0.0f;              // seconds
  float dart_heading = 0.0f;
  float pace_step = 0.04f;                 // seconds: how quickly the pace course turns
  float body_length = 0.0f;                // points
  bool turn = false;                       // a reversing visitor swims tail first
};

struct StepPlan {
  float dt = 0.0f;  // held to at most 0.1 s
  Tune tune;        // the live tuning as read for the catch, used by every phase after it

  // From the crowd factor.
  float cruise_speed = 95.0f;  // points per second
  float turn_limit = 2.6f;     // radians per second
  float align_factor = 1.5f;
  float wander_factor = 0.25f;
  float dart_factor = 0.4f;

  // The pointer the school shies from, and how strongly (0 when nobody shies).
  std::optional<Vec2> shy_pointer;
  float shy_level = 0.0f;

  // Layout.
  float edge_margin = 24.0f;
  Vec2 return_margin;
  Vec2 centre;
  Vec2 clear_half;
  float clear_corner = 0.0f;
  float clear_band = 48.0f;
  float zone_strength = 0.0f;  // smoothstep of the clear level

  // How far the running shows hold the school, 0 to 1.
  float murmuration_envelope = 0.0f;
  float arrangement_envelope = 0.0f;

  GuideAims guide;
  MurmurationRing murmuration_ring;
  LegendRing legend_ring;
  std::optional<CatchCourse> course;
};

// The step's per-fish lists, kept in the world between steps (emptied, keeping their capacity).
struct StepScratch {
  NeighbourGrid grid;
  std::vector<Desire> group_desires;
  std::vector<Desire> show_desires;
  std::vector<Steer> steers;
  std::vector<GroupCentroid> centroids;
  std::vector<FloorLine> floor_lines;
  // Per fish place, the last heading turned into a direction; kept from step to step, as the
  // heading a fish ends one step with is the one the next step starts from.
  std::vector<HeadingDir> heading_dirs;
  std::vector<SwimStep> swim_steps;  // while moving the school: the swim motions' updates
};

// Empties every list but the heading directions, keeping its capacity.
void clear_scratch(StepScratch& scratch);

// The (cos, sin) of the heading of the fish at place `i`, from its kept direction while the
// heading is unchanged; the list grows to the place as needed.
Vec2 fish_heading_dir(StepScratch& scratch, std::size_t i, float heading);

}  // namespace kelvane
