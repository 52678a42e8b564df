#pragma once
// The glass sampler: what would read the screen's brightness behind the menu for the adaptive glass.
// This platform cannot read it, so every request is answered at once with an empty reply and the
// glass keeps its set thickness. Nothing here runs on a thread of its own.

#include <cstddef>
#include <optional>

namespace kelvane {

struct GlassReading {
  float brightness = 0.0f;
};

// A reply to one request: no reading on this platform.
struct GlassReply {
  std::optional<GlassReading> reading;
};

class GlassSampler {
 public:
  // Asks for a reading; true when the request was taken (always, here).
  bool request();
  // The reply to the oldest request not yet answered; nothing when none is waiting.
  std::optional<GlassReply> wait_reply();

  bool in_flight = false;
  std::optional<GlassReading> reading;

 private:
  std::size_t waiting_ = 0;
};

GlassSampler start_glass_sampler();

}  // namespace kelvane
