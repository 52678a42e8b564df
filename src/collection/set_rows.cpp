/*
 * Builds one row per themed set by checking its members against the species had, the wild pool and
 * the collection. The species had decide a member's state and whether the set is complete; the
 * collection's first catches supply the completion time. The aquarium's choice is compared last,
 * by the set's overall index.
 */
#include "collection/set_rows.h"

#include <algorithm>
#include <bit>

#include "collection/catch_date.h"

namespace kelvane {

std::vector<SetRow> set_rows(std::span<const ThemeSet> sets, std::size_t first_index,
                             std::span<const std::uint64_t> had, const Collection& collection,
                             const SetRowGame& game) {
  // Without a wild pool no species counts as wild, so each member had shows as Pack.
  const auto is_wild = [&](std::uint64_t species) {
    return game.wild_pool != nullptr &&
           std::ranges::any_of(*game.wild_pool, [&](const WildSpecies& wild) { return wild.species == species; });
  };
  std::vector<SetRow> rows;
  rows.reserve(sets.size());
  for (std::size_t i = 0; i < sets.size(); ++i) {
    SetRow row;
    row.set_index = first_index + i;
    bool complete = true;
    std::size_t had_count = 0;
    std::uint64_t latest = 0;
    for (const ThemeMember& member : sets[i].members) {
      // The binary search relies on had being ascending; out of order, a species had could show as
      // Missing.
      const bool in_had = std::ranges::binary_search(had, member.species);
      MemberStatus status = MemberStatus::Missing;
      if (in_had) status = is_wild(member.species) ? MemberStatus::CaughtWild : MemberStatus::Pack;
      row.member_states.push_back({status, member.species});
      complete = complete && in_had;
      had_count += in_had ? 1 : 0;
      // The newest of the members' first catches is the moment the set was filled: 100, 300 and
      // 200 give 300.
      if (std::optional<std::uint64_t> first = first_catch(collection, member.species)) latest = std::max(latest, *first);
    }
    if (complete) {
      // The offset is asked for the time as a signed number: a time past the signed range reads
      // as before 1970 and stays in UTC.
      const std::int64_t offset = game.local_offset ? game.local_offset(std::bit_cast<std::int64_t>(latest)) : 0;
      row.completed = format_catch_date(latest, offset);
    }
    // With no aquarium given, current and any_caught both stay false, whatever was caught.
    if (game.aquarium) {
      row.current = game.aquarium->member == AquariumMember::Theme && game.aquarium->value == row.set_index;
      row.any_caught = had_count > 0;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace kelvane
