/*
 * Places commands in the press queue ahead of the first guide press, and counts the guide presses.
 */
#include "menu/presses.h"

#include <algorithm>

namespace kelvane {

void queue_command(Presses& presses, const MaybeCommand& command) {
  if (!command) return;
  const auto first_guide =
      std::ranges::find_if(presses.queue, [](const Press& p) { return std::holds_alternative<GuidePress>(p); });
  // With no guide press queued this appends. Commands keep their own order: Lab, Guide becomes
  // Lab, A, Guide, then Lab, A, B, Guide.
  presses.queue.emplace(first_guide, std::in_place_type<Command>, *command);
}

std::size_t guide_presses(const Presses& presses) {
  return static_cast<std::size_t>(
      std::ranges::count_if(presses.queue, [](const Press& p) { return std::holds_alternative<GuidePress>(p); }));
}

}  // namespace kelvane
