#pragma once
// How the crowd factor quickens the school: the step's speeds and turns and the link's `tempo` read
// the same four factors.

#include "base/numeric.h"

namespace kelvane {

struct Tempo {
  float agility = 1.0f;  // on the turn limit
  float jitter = 0.25f;  // wander
  float order = 1.0f;    // on alignment
  float pace = 1.0f;     // on cruise speed and the turn limit
};

// The factors at a crowd factor, clamped to 0..1 first.
inline Tempo tempo(float crowd) {
  const float c = clamp_num(crowd, 0.0f, 1.0f);
  return {1.0f + 0.6f * c, c + 0.25f, 1.0f - 0.4f * c, 1.0f + 0.7f * c};
}

}  // namespace kelvane
