/*
 * Decides which species swim in the player's school and how many of each, and turns menu edits and
 * landed catches into new hidden and count lists. build_cast fills owned, caught and allowed;
 * caught_pairs and counts must be added before the counting functions give real numbers, since
 * without pairs the default is 1. Edits of the hidden slugs end in set_hidden and edits of stored
 * counts in counts_with. The cast itself is not touched by an edit, so its allowed list is out of
 * date until a new cast is built from the result. The last functions make fish records and map
 * each record's place number to a species and a tint.
 */
#include "school/cast.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "catch/wild_pool.h"

namespace kelvane {
namespace {

bool contains(std::span<const std::uint64_t> list, std::uint64_t id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

bool contains(std::span<const std::string> list, std::string_view text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

std::string_view slug_of(std::uint64_t s) { return species(s).slug; }

// std::unique drops equal neighbours alone, so the sort has to come first: {7, 3, 7} becomes {3,
// 7, 7} and then {3, 7}.
std::vector<std::uint64_t> sorted_once(std::vector<std::uint64_t> list) {
  std::sort(list.begin(), list.end());
  list.erase(std::unique(list.begin(), list.end()), list.end());
  return list;
}

// No entry and a stored 0 are different answers: the callers put the default in place of a missing
// entry but keep a stored 0. With duplicate entries the first one counts.
std::optional<std::uint64_t> stored_count(std::span<const SchoolMember> counts, std::uint64_t s) {
  const auto at = std::find_if(counts.begin(), counts.end(), [&](const SchoolMember& m) { return m.species == s; });
  if (at == counts.end()) return std::nullopt;
  return at->count;
}

// The counts without any entry of s, plus (s, count) when given, in their stored order.
std::vector<SchoolMember> counts_with(std::span<const SchoolMember> counts, std::uint64_t s,
                                      std::optional<std::uint64_t> count) {
  std::vector<SchoolMember> out;
  for (const SchoolMember& m : counts)
    if (m.species != s) out.push_back(m);
  // Every old entry of s is gone by now, so the species ends up with one entry at most, even if
  // the stored list held duplicates.
  if (count) out.push_back({s, *count});
  std::stable_sort(out.begin(), out.end(), [](const SchoolMember& a, const SchoolMember& b) {
    return a.species != b.species ? a.species < b.species : a.count < b.count;
  });
  return out;
}

bool is_original(std::uint64_t s) {
  static constexpr std::array<std::string_view, 5> originals{"tuna", "snapper", "mackerel", "kingfish", "trout"};
  return std::find(originals.begin(), originals.end(), slug_of(s)) != originals.end();
}

}  // namespace

// Order and duplicates come from ids; listed is just a membership test and need not be sorted.
std::vector<std::uint64_t> keep_listed_ids(std::span<const std::uint64_t> ids,
                                           std::span<const std::uint64_t> listed) {
  std::vector<std::uint64_t> out;
  for (std::uint64_t id : ids)
    if (contains(listed, id)) out.push_back(id);
  return out;
}

Cast build_cast(std::span<const Pack> packs, std::span<const std::uint64_t> caught,
                std::span<const std::string> hidden) {
  Cast cast;
  std::vector<std::uint64_t> owned;
  for (const Pack& pack : packs) owned.insert(owned.end(), pack.species.begin(), pack.species.end());
  // A caught species that no pack holds is owned as well; one that is in both is merged by
  // sorted_once.
  owned.insert(owned.end(), caught.begin(), caught.end());
  cast.owned = sorted_once(std::move(owned));
  cast.caught = sorted_once({caught.begin(), caught.end()});
  // Filtering the sorted owned list keeps allowed ascending and free of duplicates. place_by_cast
  // indexes into it and toggle_group compares its size per group, so both depend on this.
  cast.allowed = species_pool(cast.owned, hidden);
  return cast;
}

std::vector<std::uint64_t> species_pool(std::span<const std::uint64_t> species_list,
                                        std::span<const std::string> hidden) {
  std::vector<std::uint64_t> out;
  for (std::uint64_t s : species_list)
    if (!contains(hidden, slug_of(s))) out.push_back(s);
  // Leaving every species out would leave the tank empty: then they all swim.
  if (out.empty()) out.assign(species_list.begin(), species_list.end());
  return out;
}

// Counts the caught colours of s whether or not it is allowed: three pairs give 3, none gives 1.
// Hiding a species therefore doesn't change its default.
std::uint64_t default_count(const Cast& cast, std::uint64_t s) {
  const auto n = std::count_if(cast.caught_pairs.begin(), cast.caught_pairs.end(),
                               [&](const FishChoice& pair) { return pair.species == s; });
  return std::max<std::uint64_t>(static_cast<std::uint64_t>(n), 1);
}

std::uint64_t swim_count(const Cast& cast, std::uint64_t s) {
  // The allowed test comes before the stored count, so a hidden species gives 0 while its entry
  // stays in counts and applies again once it is brought back.
  if (!contains(cast.allowed, s)) return 0;
  return stored_count(cast.counts, s).value_or(default_count(cast, s));
}

std::vector<SchoolRow> caught_school_rows(const Cast& cast) {
  std::vector<SchoolRow> rows;
  for (std::uint64_t s : keep_listed_ids(cast.allowed, cast.caught)) {
    std::vector<FishChoice> pairs;
    for (const FishChoice& pair : cast.caught_pairs)
      if (pair.species == s) pairs.push_back(pair);
    // A caught species without a recorded colour gets one plain entry, so the split below has a
    // choice to give its fish to.
    if (pairs.empty()) pairs.push_back({s, Variant::Normal, false});
    CountSplit split{pairs, stored_count(cast.counts, s).value_or(default_count(cast, s))};
    while (const auto share = split_count_next(split))
      rows.push_back({s, share->choice.variant, share->choice.tinted, share->count});
  }
  return rows;
}

std::optional<std::vector<std::string>> set_hidden(const Cast& cast, std::span<const std::string> hidden,
                                                   std::span<const std::uint64_t> species_list, bool hide) {
  const auto names = [](std::span<const std::uint64_t> list, std::string_view slug) {
    return std::any_of(list.begin(), list.end(), [&](std::uint64_t s) { return slug_of(s) == slug; });
  };
  // A hidden slug of a species that swims anyway (the allowed list fell back to everything) is
  // dropped, so the next edit starts from what really is left out.
  std::vector<std::string> start;
  for (const std::string& slug : hidden)
    if (!names(cast.allowed, slug)) start.push_back(slug);
  if (hide) {
    // Hiding is refused when the list covers every caught species that now swims: with 3 and 8
    // shown, {3, 8, 12} is refused and {3} is not. If no caught species is shown, nothing is
    // refused here.
    const std::vector<std::uint64_t> shown_caught = keep_listed_ids(cast.allowed, cast.caught);
    const bool empties = !shown_caught.empty() && std::all_of(shown_caught.begin(), shown_caught.end(), [&](std::uint64_t s) {
      return contains(species_list, s);
    });
    if (empties) return std::nullopt;
    for (std::uint64_t s : cast.owned) {
      // Walking owned means ids the player doesn't own add no slug, and the second test keeps a
      // slug from being listed twice.
      if (!contains(species_list, s) || contains(start, slug_of(s))) continue;
      start.emplace_back(slug_of(s));
    }
  } else {
    std::erase_if(start, [&](const std::string& slug) { return names(species_list, slug); });
  }
  return start;
}

std::optional<std::vector<std::string>> toggle_species(const Cast& cast, std::span<const std::string> hidden,
                                                       std::uint64_t s) {
  const std::uint64_t one[] = {s};
  // What swims decides the direction, not the hidden list. When everything is hidden and allowed
  // fell back to all, the first toggle leaves out just s, because set_hidden drops the other slugs
  // first.
  return set_hidden(cast, hidden, one, contains(cast.allowed, s));
}

bool in_species_group(std::uint64_t s, const SpeciesGroup& group) {
  switch (group.kind) {
    case SpeciesGroupKind::Originals:
      return is_original(s);
    case SpeciesGroupKind::Exotic:
      return !is_original(s);
    case SpeciesGroupKind::Tier:
      return wild_rarity(s) == group.tier;
  }
  // Reached when kind holds a value outside the three enumerators; such a group has no members.
  return false;
}

std::uint64_t count_in_group(std::span<const std::uint64_t> species_list, const SpeciesGroup& group) {
  return static_cast<std::uint64_t>(
      std::count_if(species_list.begin(), species_list.end(), [&](std::uint64_t s) { return in_species_group(s, group); }));
}

std::optional<std::vector<std::string>> toggle_group(const Cast& cast, std::span<const std::string> hidden,
                                                     const SpeciesGroup& group) {
  std::vector<std::uint64_t> members;
  for (std::uint64_t s : cast.owned)
    if (in_species_group(s, group)) members.push_back(s);
  const std::uint64_t total = members.size();
  // allowed is a subset of owned without duplicates, so equal counts mean the whole group swims.
  // With 3 of 4 members shown the group comes back in full. The total > 0 test keeps an empty
  // group, where 0 equals 0, from passing as shown.
  const bool hide = total > 0 && count_in_group(cast.allowed, group) == total;
  return set_hidden(cast, hidden, members, hide);
}

std::vector<SchoolMember> step_swim_count(const Cast& cast, std::span<const SchoolMember> counts,
                                          std::uint64_t s, bool up, std::uint64_t most) {
  const std::uint64_t fallback = default_count(cast, s);
  const std::uint64_t current = stored_count(counts, s).value_or(fallback);
  // Down stops at 1, since leaving a species out is step_species_count's job. With three caught
  // colours and a stored 2, up gives 3, which is the default, so the entry is removed.
  const std::uint64_t next = up ? std::min(most, current + 1) : (current > 1 ? current - 1 : 1);
  // A count equal to the default is never stored, so it follows the collection from then on.
  return counts_with(counts, s, next == fallback ? std::nullopt : std::optional(next));
}

std::optional<HiddenAndCounts> step_species_count(const Cast& cast, std::span<const std::string> hidden,
                                                  std::span<const SchoolMember> counts, std::uint64_t s,
                                                  bool up, std::uint64_t most) {
  HiddenAndCounts out{{hidden.begin(), hidden.end()}, {counts.begin(), counts.end()}};
  // The branch is chosen from the cast's counts while the step works on the counts passed in, so
  // both must describe the same state. Down from 0 matches no branch and returns the lists
  // unchanged.
  const std::uint64_t c = swim_count(cast, s);
  const std::uint64_t one[] = {s};
  if (up && c > 0) {
    if (c < most) out.counts = step_swim_count(cast, counts, s, true, most);
  } else if (up) {
    // set_hidden returns none on its hiding path alone, so with hide false the result can be
    // dereferenced.
    out.hidden = *set_hidden(cast, hidden, one, false);
  } else if (c > 1) {
    out.counts = step_swim_count(cast, counts, s, false, most);
  } else if (c == 1) {
    auto left_out = set_hidden(cast, hidden, one, true);
    if (!left_out) return std::nullopt;
    out.hidden = std::move(*left_out);
  }
  return out;
}

// The cast must be the one from before the catch: once owned contains s, the first branch is no
// longer taken.
HiddenAndCounts cast_after_catch(const Cast& cast, std::span<const std::string> hidden,
                                 std::span<const SchoolMember> counts, std::uint64_t s, std::uint64_t most) {
  HiddenAndCounts out{{hidden.begin(), hidden.end()}, {}};
  if (!contains(cast.owned, s)) {
    // A first catch swims at once, with one fish per caught colour.
    std::erase(out.hidden, slug_of(s));
    out.counts = counts_with(counts, s, std::nullopt);
    return out;
  }
  const std::uint64_t current = stored_count(counts, s).value_or(default_count(cast, s));
  // The outer max keeps a count that is already above the limit: with most at 10, 9 becomes 10, 10
  // stays, and 12 stays 12 instead of dropping. Unlike step_swim_count, this stores the result
  // even when it equals the default.
  out.counts = counts_with(counts, s, std::max(current, std::min(most, current + 1)));
  return out;
}

CastFish new_cast_fish(std::string group, std::string name, std::optional<std::string> text,
                       std::uint64_t palette, bool herder) {
  CastFish fish;
  // The key has to be built before name and group are moved from below.
  fish.key = group + "/" + name;
  fish.name = std::move(name);
  fish.group = std::move(group);
  fish.text = std::move(text);
  fish.palette = palette;
  fish.herder = herder;
  return fish;
}

// Place 110 gives species 3, tinted, as 110 / 107 is 1; place 216 gives species 2, untinted, as
// the quotient is 2.
CastFish place_cast_fish(CastFish fish, std::uint64_t place) {
  // Zazirav is left out: a placeholder is always one of the 107 fish species.
  constexpr std::uint64_t fish_species = zazirav_species;
  fish.place = place;
  fish.species = place % fish_species;
  fish.tinted = (place / fish_species) % 2 == 1;
  fish.variant = Variant::Normal;
  return fish;
}

// Reads place but never changes it, so it can run again whenever the cast changes. With allowed
// {2, 5, 9}, place 4 gives species 5 tinted (4 / 3 is 1) and place 7 gives species 5 untinted (7 /
// 3 is 2). The early return for an empty list also prevents a division by zero.
void place_by_cast(CastFish& fish, const Cast& cast) {
  if (fish.fixed) return;
  const std::uint64_t n = cast.allowed.size();
  fish.variant = Variant::Normal;
  if (n == 0) {
    fish.species = zazirav_species;
    fish.tinted = false;
    return;
  }
  fish.species = cast.allowed[fish.place % n];
  fish.tinted = (fish.place / n) % 2 == 1;
}

void place_school_fish(School& school, const Cast& cast) {
  for (CastFish& fish : school.fish) place_by_cast(fish, cast);
  for (CastFish& fish : school.more_fish) place_by_cast(fish, cast);
}

CastFish herder_fish(const std::string& group, std::span<const NamedPalette> home_palettes) {
  const auto at = std::find_if(home_palettes.begin(), home_palettes.end(),
                               [&](const NamedPalette& p) { return p.name == group; });
  const bool found = at != home_palettes.end();
  CastFish fish = new_cast_fish(group, "@herder", std::nullopt, found ? at->palette : 0, true);
  // An unknown group gets palette 0 and place 0, the same place as the first group in the list.
  // The record is not fixed, so place_by_cast can later replace the species chosen here.
  return place_cast_fish(std::move(fish), found ? static_cast<std::uint64_t>(at - home_palettes.begin()) : 0);
}

}  // namespace kelvane
