/*
 * Counts waiting requests and answers each with an empty reply, so no brightness is ever read.
 */
#include "render/glass_sampler.h"

namespace kelvane {

bool GlassSampler::request() {
  ++waiting_;
  return true;
}

std::optional<GlassReply> GlassSampler::wait_reply() {
  if (waiting_ == 0) return std::nullopt;
  --waiting_;
  return GlassReply{};
}

GlassSampler start_glass_sampler() { return GlassSampler{}; }

}  // namespace kelvane
