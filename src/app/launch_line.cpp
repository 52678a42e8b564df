#include "app/launch_line.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "base/program_line.h"

namespace kelvane {

namespace {

constexpr std::array<std::string_view, 6> aquarium_words{"caught", "theme", "demo", "preset", "mine", "saved"};

std::uint64_t shown(std::uint64_t count) { return std::min<std::uint64_t>(count, 65535); }

}  // namespace

std::string launch_line(const LaunchLine& line) {
  return program_line(fmt::format("tank at launch: aquarium={}, caught {} species, school {} fish, prestige {}, {}",
                                  aquarium_words.at(static_cast<std::size_t>(line.aquarium)),
                                  shown(line.caught_species), shown(line.school_fish), shown(line.prestige),
                                  collection_status_phrase(line.status)));
}

}  // namespace kelvane
