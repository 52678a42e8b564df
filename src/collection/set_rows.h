#pragma once
// The themed sets as the set cards page shows them: each member's state, the day the set was
// completed, and whether the set is the aquarium's choice.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "catch/wild_pool.h"
#include "collection/collection.h"
#include "school/aquarium.h"
#include "species/theme_sets.h"

namespace kelvane {

// How a set member stands.
enum class MemberStatus : std::uint8_t {
  CaughtWild = 0,  // had, and a wild species
  Pack = 1,        // had, and not wild: a pack species
  Missing = 2,     // not had
};

struct MemberState {
  MemberStatus status = MemberStatus::Missing;
  std::uint64_t species = 0;
  friend bool operator==(const MemberState&, const MemberState&) = default;
};

struct SetRow {
  std::vector<MemberState> member_states;  // in the set's order
  std::optional<std::string> completed;    // the completion date; none while a member is missing
  std::size_t set_index = 0;
  bool current = false;
  bool any_caught = false;
  friend bool operator==(const SetRow&, const SetRow&) = default;
};

// What of the running game the rows read. The local offset at a Unix time comes from the app
// (the platform's local_offset with the game's local-time flag).
struct SetRowGame {
  const WildPool* wild_pool = nullptr;
  std::optional<AquariumKind> aquarium;
  std::function<std::int64_t(std::int64_t)> local_offset;
};

// One row per set, in order, indexed from `first_index`. `had` is the cast's species pool:
// ascending, no repeats.
std::vector<SetRow> set_rows(std::span<const ThemeSet> sets, std::size_t first_index,
                             std::span<const std::uint64_t> had, const Collection& collection,
                             const SetRowGame& game);

}  // namespace kelvane
