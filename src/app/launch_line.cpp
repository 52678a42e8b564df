/*
 * Turns the facts of a ready tank into two forms: a sentence for standard error and a compact
 * event for the session record. Both cap their counts at 65535, so the two agree on large numbers.
 */
#include "app/launch_line.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "base/program_line.h"

namespace kelvane {

namespace {

// Indexed by the aquarium's numeric value, so the order here must follow that enum; a value past
// the sixth word makes `at` throw.
constexpr std::array<std::string_view, 6> aquarium_words{"caught", "theme", "demo", "preset", "mine", "saved"};

std::uint64_t shown(std::uint64_t count) { return std::min<std::uint64_t>(count, 65535); }

}  // namespace

std::string launch_line(const LaunchLine& line) {
  return program_line(fmt::format("tank at launch: aquarium={}, caught {} species, school {} fish, prestige {}, {}",
                                  aquarium_words.at(static_cast<std::size_t>(line.aquarium)),
                                  shown(line.caught_species), shown(line.school_fish), shown(line.prestige),
                                  collection_status_phrase(line.status)));
}

LaunchEvent launch_event(const LaunchLine& line) {
  // The cap comes before the narrowing: 70000 gives 65535, where the cast alone would wrap to
  // 4464.
  const auto count = [](std::uint64_t n) { return static_cast<std::uint16_t>(std::min<std::uint64_t>(n, 65535)); };
  LaunchEvent event;
  event.aquarium = static_cast<AquariumWord>(line.aquarium);
  event.caught = count(line.caught_species);
  event.fish = count(line.school_fish);
  event.prestige = count(line.prestige);
  // The event keeps less than the sentence: both unsaved cases become one value, while the phrase
  // still tells them apart.
  switch (line.status) {
    case CollectionStatus::Read: event.collection = CollectionRead::Read; break;
    case CollectionStatus::SetAsideNew: event.collection = CollectionRead::SetAside; break;
    case CollectionStatus::NotSaved:
    case CollectionStatus::LaterVersion: event.collection = CollectionRead::NotSaved; break;
  }
  return event;
}

}  // namespace kelvane
