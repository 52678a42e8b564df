#pragma once
// A fish's pose, from its swim motion: the body bent along the path it has just swum, the tail's
// held bend or flick laid over it, and the swimming wave's phase and size. The renderer, the
// recorder and picking lay the body's chain along it (species/chain.h).

#include "species/chain.h"

namespace kelvane {

struct SwimMotion;

// The tail bend of the motion's flick or held bend, times its size and side.
float tail_bend(const SwimMotion& motion);

// The pose of a fish drawn at `display_scale`; a long body samples its path over its longer
// length.
BodyPose fish_pose_at(const SwimMotion& motion, float display_scale, bool long_body);

}  // namespace kelvane
