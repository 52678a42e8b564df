#pragma once
// The glass sampler: the thread that would read the screen's brightness behind the menu for the
// adaptive glass. This platform cannot read it, so every request gets an empty reply and the glass
// keeps its set thickness. The thread ("glass-sampler") touches nothing but its two channels and
// ends when the request side closes.

#include <memory>
#include <optional>

namespace kelvane {

struct GlassReading {
  float brightness = 0.0f;
};

// A reply to one request: no reading on this platform.
struct GlassReply {
  std::optional<GlassReading> reading;
};

struct GlassChannels;

// The caller's ends: the request sender and the reply receiver. Dropping it closes the requests.
class GlassSampler {
 public:
  explicit GlassSampler(std::shared_ptr<GlassChannels> channels);
  GlassSampler(GlassSampler&&) noexcept = default;
  GlassSampler& operator=(GlassSampler&&) noexcept = default;
  ~GlassSampler();

  // False when the thread is gone.
  bool request();
  // Waits for the next reply; nothing once the thread is gone and no reply is left.
  std::optional<GlassReply> wait_reply();

  bool in_flight = false;
  std::optional<GlassReading> reading;

 private:
  std::shared_ptr<GlassChannels> channels_;
};

GlassSampler start_glass_sampler();

}  // namespace kelvane
