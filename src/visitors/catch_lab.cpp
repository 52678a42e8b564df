/*
 * Keeps marked lab fish among the wild visitors for trying out catches, driven by keys or by
 * polled text requests. Most paths end in visit_species, which brings a practice visitor, gives it
 * fight numbers and marks it with `lab_fish`; the removals and changes here touch only fish with
 * that mark. Lab fish are told apart by fight difficulty rather than species, so callers remove
 * the old fish of a difficulty before bringing its replacement. Changing a pattern rebuilds the
 * fight from the existing numbers.
 */
#include "visitors/catch_lab.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/capped_value.h"
#include "base/utf8.h"
#include "catch/fight_numbers.h"
#include "catch/visitor_fight.h"
#include "visitors/visitor_life.h"

namespace kelvane {

namespace {

// Lies outside the pattern values 0 to 6, so it can share the byte with them.
constexpr std::uint8_t own_pattern = 255;
constexpr std::uint8_t lab_cap = 6;

std::uint64_t species_of(std::string_view slug) {
  const auto found = find_species(slug);
  if (!found) fatal(fmt::format("the catch lab's species {} is not in the species table", slug));
  return *found;
}

Difficulty lab_difficulty(const WildState& state, const Tune& tune, std::uint64_t species_index) {
  // Worked out afresh on each call because it depends on the tuning and the fight setting, both of
  // which can change between calls.
  return visitor_catch_set_up(tune, state.fight_setting, species_index, lab_cap).difficulty;
}

bool same_personality(const std::optional<DartProfile>& a, const std::optional<DartProfile>& b) {
  // After this test both are set or both are empty, so looking at `a` alone is enough before
  // reading through them.
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  return a->rarity == b->rarity && a->calm == b->calm && a->slug == b->slug && a->darts == b->darts && a->at == b->at;
}

bool in_builtin_pool(std::uint64_t species_index) { return wild_rarity(species_index).has_value(); }

void remove_lab_fish_of(WildState& state, Difficulty difficulty) {
  // Matches any species of that difficulty. Ordinary visitors of the same difficulty stay.
  std::erase_if(state.visitors, [&](const Visitor& v) { return v.lab_fish && v.fight.difficulty == difficulty; });
}

}  // namespace

const std::array<std::uint64_t, 5>& lab_species() {
  // Built once, on the first call. The order matters: LabKey::Rarity picks by position, counting
  // from 1.
  static const std::array<std::uint64_t, 5> list{species_of("kingfish"), species_of("mahi-mahi"), species_of("trout"),
                                                 species_of("napoleon-wrasse"), species_of("sailfish")};
  return list;
}

void visit_species(WildState& state, const Tune& tune, std::uint64_t species_index) {
  Visitor& fish = bring_practice_visitor(state, tune, species_index);
  fish.fight = visitor_catch_set_up(tune, state.fight_setting, species_index, lab_cap);
  // Must come after the line above, which replaces the whole of `fight`.
  if (fish.entry.variant == Variant::Albino) fish.fight.albino = true;
  fish.lab_fish = true;
  fish.arrival = ArrivalClass::Regular;
}

bool lab_visitor(WildState& state, const Tune& tune, std::uint64_t species_index, std::uint8_t pattern) {
  // Refused before anything is removed, so a species outside the pool leaves the present lab fish
  // alone.
  if (!in_builtin_pool(species_index)) return false;
  // Has to run before the visit, or it would remove the new fish, which has the same difficulty.
  remove_lab_fish_of(state, lab_difficulty(state, tune, species_index));
  visit_species(state, tune, species_index);
  if (pattern != own_pattern) {
    // Relies on the fish just brought being the last in the list.
    Visitor& fish = state.visitors.back();
    fish.fight = refight_with_pattern(tune, fish.fight, static_cast<DartPattern>(pattern));
  }
  return true;
}

bool stock_lab(WildState& state, const Tune& tune) {
  bool changed = false;
  for (Visitor& fish : state.visitors) {
    if (!fish.lab_fish) continue;
    const FightNumbers fresh = visitor_catch_set_up(tune, state.fight_setting, fish.species, lab_cap);
    // Only fish whose dart profile has changed under the current tuning are rebuilt, and they keep
    // their pattern; the others keep their fight untouched.
    if (!same_personality(fresh.profile, fish.fight.profile)) {
      fish.fight = refight_with_pattern(tune, fresh, fish.fight.pattern);
      changed = true;
    }
  }
  // Runs after the refresh, so the difficulties compared are the updated ones. A difficulty that
  // already has a lab fish gets no second one.
  for (std::uint64_t species_index : lab_species()) {
    const Difficulty wanted = lab_difficulty(state, tune, species_index);
    const bool present = std::ranges::any_of(
        state.visitors, [&](const Visitor& v) { return v.lab_fish && v.fight.difficulty == wanted; });
    if (!present) {
      visit_species(state, tune, species_index);
      changed = true;
    }
  }
  return changed;
}

// Returns true when lab fish were replaced. The toggles and pickers change only lab settings and
// return false.
bool lab_key(WildState& state, const Tune& tune, LabKey key, std::uint32_t index) {
  switch (key) {
    case LabKey::Rarity: {
      // `index` counts from 1, so 0 and 6 are refused for the five species.
      if (index < 1 || index > lab_species().size()) return false;
      const std::uint64_t species_index = lab_species()[index - 1];
      remove_lab_fish_of(state, lab_difficulty(state, tune, species_index));
      visit_species(state, tune, species_index);
      return true;
    }
    case LabKey::Restock:
      // With the lab fish gone, stock_lab has nothing to refresh and brings a new set.
      std::erase_if(state.visitors, [](const Visitor& v) { return v.lab_fish; });
      stock_lab(state, tune);
      return true;
    case LabKey::Pause: state.lab_paused = !state.lab_paused; return false;
    case LabKey::Rings: state.lab_rings = !state.lab_rings; return false;
    case LabKey::NextSpecies: {
      const std::size_t size = builtin_wild_pool().size();
      // Wraps to 0 after the last species, and also when the pool is empty or the position lies
      // past its end.
      state.lab_position = state.lab_position + 1 < size ? state.lab_position + 1 : 0;
      return false;
    }
    case LabKey::NextPattern:
      // own → dart → ... → tailflip → own
      state.lab_pattern = state.lab_pattern == own_pattern ? 0
                          : state.lab_pattern >= 6       ? own_pattern
                                                         : static_cast<std::uint8_t>(state.lab_pattern + 1);
      return false;
    case LabKey::Bring: {
      const WildPool& pool = builtin_wild_pool();
      // Needed for an empty pool, where the position rests at 0 but no entry exists.
      if (state.lab_position >= pool.size()) return false;
      return lab_visitor(state, tune, pool[state.lab_position].species, state.lab_pattern);
    }
  }
  return false;
}

std::string lab_choice_label(const WildState& state) {
  const WildPool& pool = builtin_wild_pool();
  const std::string_view slug = state.lab_position < pool.size() ? species(pool[state.lab_position].species).slug
                                                                 : std::string_view("none");
  // The value is capped at 6 before the cast, so a larger one is named as the last pattern.
  const std::string_view pattern = state.lab_pattern == own_pattern
                                       ? std::string_view("own pattern")
                                       : pattern_word(static_cast<DartPattern>(std::min<std::uint8_t>(state.lab_pattern, 6)));
  return fmt::format("{} \u00b7 {}", slug, pattern);
}

LabOutcome apply_lab_request(WildState& state, const Tune& tune, const LabRequest& request) {
  const std::string_view pattern_text = trim_unicode(request.pattern);
  std::optional<DartPattern> pattern;
  // The pattern is parsed before the species is looked at, so a bad pattern refuses the request
  // before any fish changes.
  if (!pattern_text.empty()) {
    pattern = parse_personality(pattern_text);
    if (!pattern) {
      return {false, fmt::format("no pattern {}: dart, double, zigzag, dive, glide, reverse or tailflip",
                                 capped_value(pattern_text))};
    }
  }
  const std::string_view species_text = trim_unicode(request.species);
  if (!species_text.empty()) {
    auto found = find_wild_species(species_text);
    if (!found) return {false, found.error().message};
    // With a species named, the pattern applies to that one new fish; a pattern alone, handled
    // below, goes to all lab fish.
    lab_visitor(state, tune, *found, pattern ? static_cast<std::uint8_t>(*pattern) : own_pattern);
    return {true, fmt::format("{} darting in {}", species(*found).slug,
                              pattern ? pattern_word(*pattern) : std::string_view("its own pattern"))};
  }
  if (!pattern) return {false, "name a species, a pattern, or both"};
  bool any = false;
  for (Visitor& fish : state.visitors) {
    if (!fish.lab_fish) continue;
    fish.fight = refight_with_pattern(tune, fish.fight, *pattern);
    any = true;
  }
  // A pattern alone brings no fish, so an empty lab is reported as a failure.
  if (!any) return {false, "no lab fish to change"};
  return {true, fmt::format("every fish darts in {}", pattern_word(*pattern))};
}

bool apply_lab_fish(WildState& state, const Tune& tune, LabPoller& poller, TuningHost& host, float frame_seconds) {
  const auto request = poll_lab_request(poller, host, frame_seconds);
  if (!request) return false;
  const LabOutcome outcome = apply_lab_request(state, tune, *request);
  // The host is told the outcome of a refused request too, so its message is passed on.
  mark_lab_applied(host, *request, outcome);
  return outcome.ok;
}

}  // namespace kelvane
