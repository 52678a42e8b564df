#pragma once
// The pointer a scene's world sees, moved by whoever drives the scene: a recording's script or the
// window's desktop pointer. Its slices add up to the scene clock.

#include <optional>

#include "school/vec2.h"

namespace kelvane {

struct WildState;
struct World;

class ScenePointer {
 public:
  virtual ~ScenePointer() = default;

  // One slice of at most 1/60 s: the clock moves on, and the pointer the world sees with it.
  virtual void step_slice(World& world, double slice) = 0;

  // The pointer a frame shows (its ring), none when it is off the tank.
  virtual std::optional<Vec2> shown(float width, float height) const = 0;

  // A visitor the scene waited for (--arrive) has come in: the newest of `wild`'s visitors.
  virtual void visitor_arrived(const WildState&) {}

  // A glance's card has flowed out beside the fish this pointer rested on.
  virtual void card_out() {}

  // The pointer hovers and presses the panel: a recording's path of rests (--dwell), or the
  // player's pointer in the window.
  virtual bool dwells() const { return false; }

  double clock = 0.0;  // scene seconds stepped, warm-up included

 protected:
  ScenePointer() = default;
  ScenePointer(const ScenePointer&) = default;
  ScenePointer& operator=(const ScenePointer&) = default;
};

// Whether the scene clock has reached a scheduled time. The clock is a sum of slices and falls a
// hair short of whole times (45 steps of 1/30 s add up to 1.4999999999999996), so a time is met
// within a microsecond.
inline bool clock_reached(double clock, double at) { return clock + 1e-6 >= at; }

// No pointer over the tank: the clock alone moves on, and the world's pointer is left alone.
class NoPointer final : public ScenePointer {
 public:
  void step_slice(World&, double slice) override { clock += slice; }
  std::optional<Vec2> shown(float, float) const override { return std::nullopt; }
};

}  // namespace kelvane
