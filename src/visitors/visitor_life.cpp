/*
 * Brings wild visitors into the tank, counts their breakouts and takes them out when they flee or
 * are caught, all on one shared WildState. An arrival gets its fight, stay and breakout allowance
 * once, in bring_visitor, from its class, its tier and the state at that moment. Practice visitors
 * take the same path and then have the allowance lifted. Both removals here erase the visitor
 * first and then call after_leaving, which can restart the clock only when it sees an empty tank.
 */
#include "visitors/visitor_life.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "base/hash.h"
#include "base/numeric.h"
#include "catch/fight_numbers.h"
#include "school/cast.h"
#include "school/world.h"
#include "species/variants.h"
#include "visitors/visitor_clock.h"

namespace kelvane {

namespace {

// The escape ends at 1f because w is no hex digit, so the length 5 is one control byte and four
// letters.
constexpr std::string_view visitor_kind{"\x1fwild", 5};
constexpr std::uint64_t guide_species = 107;

// The state's own pool answers first and wild_rarity only for species outside it. With no_tier a
// visitor never flees from breakouts and is left out of the arrival log.
std::uint8_t tier_of(const WildState& state, std::uint64_t species) {
  const auto own = std::ranges::find(state.draw.pool, species, &WildSpecies::species);
  if (own != state.draw.pool.end()) return static_cast<std::uint8_t>(own->rarity);
  if (auto rarity = wild_rarity(species)) return static_cast<std::uint8_t>(*rarity);
  return no_tier;
}

template <class List>
auto find_named(List& visitors, std::string_view name) {
  return std::ranges::find(visitors, name, [](const Visitor& v) -> std::string_view { return v.fish.name; });
}

// A visitor left: the clock starts again once the tank is empty, unless a burst is letting the
// held visitors in.
void after_leaving(WildState& state) {
  if (state.visitors.empty() && !state.burst.active) rearm_visitor_clock(state);
}

}  // namespace

ArrivalClass class_for_early_count(std::uint32_t early_count) {
  if (early_count == 0) return ArrivalClass::First;
  return early_count < early_arrivals ? ArrivalClass::Early : ArrivalClass::Regular;
}

// Counts past the table stay on its last entry: 2 catches give 1, 4 give 3, and 7 or more give 6.
std::uint8_t difficulty_cap(std::uint32_t catch_count) {
  static constexpr std::array<std::uint8_t, 8> caps{1, 1, 1, 2, 3, 4, 5, 6};
  return caps[std::min<std::uint32_t>(catch_count, caps.size() - 1)];
}

// Tiers without a case, no_tier among them, get no allowance and so never flee.
std::optional<std::uint32_t> breakout_allowance(std::uint8_t tier, ArrivalClass arrival, Variant variant) {
  if (arrival != ArrivalClass::Regular || variant == Variant::Albino) return std::nullopt;
  switch (tier) {
    case static_cast<std::uint8_t>(Rarity::Uncommon): return 10;
    case static_cast<std::uint8_t>(Rarity::Rare): return 5;
    case static_cast<std::uint8_t>(Rarity::Epic): return 3;
    case static_cast<std::uint8_t>(Rarity::Legendary): return 1;
    default: return std::nullopt;
  }
}

std::uint32_t collection_catch_total(const Collection& collection) {
  std::uint32_t total = 0;
  for (const CaughtEntry& entry : collection.caught) total = add_counts(total, entry.count);
  return total;
}

void bring_visitor(WildState& state, const Tune& tune, const VisitorEntry& entry, ArrivalClass arrival) {
  // Raised before the name is built, so two visitors of one species still have different names for
  // the lookups by name.
  ++state.serial;
  Visitor visitor;
  visitor.fish = new_cast_fish(std::string(visitor_kind),
                               fmt::format("{}-{}", species(entry.species).slug, state.serial), std::nullopt, 0,
                               false);
  visitor.fish.species = entry.species;
  visitor.fish.variant = entry.variant;
  // Left unfixed: a visitor swims in from beyond an edge, where its arrival ripple and edge arrow
  // stand, and a leaving one swims off. The placing rule only ever touches the school's members.
  visitor.entry = entry;
  visitor.species = entry.species;
  visitor.arrival = arrival;

  // The playtest setting reaches all three classes through the phases; the difficulty cap applies
  // to Regular visitors alone.
  const Phases phases = decide_phases(state.fight_setting.playtest);
  switch (arrival) {
    case ArrivalClass::First:
      visitor.fight = evaluate_fight(tune, Difficulty::First, CatchLevel::Normal, DartPattern::Glide, false, phases);
      break;
    case ArrivalClass::Early:
      visitor.fight = evaluate_fight(tune, Difficulty::Beginner, CatchLevel::Normal, DartPattern::Glide, false, phases);
      break;
    case ArrivalClass::Regular:
      visitor.fight = visitor_catch_set_up(tune, state.fight_setting, entry.species, difficulty_cap(state.catch_count));
      break;
  }
  if (entry.variant == Variant::Albino) visitor.fight.albino = true;

  visitor.tier = tier_of(state, entry.species);
  visitor.stay = state.base_stay;
  // A rare sight stays at least until the next visitor is due.
  const bool grand = visitor.tier == static_cast<std::uint8_t>(Rarity::Epic) ||
                     visitor.tier == static_cast<std::uint8_t>(Rarity::Legendary);
  // With a base stay of 600 s, a countdown of 1,200 s makes the stay 1,200, while one of 300 s
  // leaves it at 600. A NaN countdown has no due time to compare with.
  if (grand && !std::isnan(state.countdown)) visitor.stay = std::max(state.base_stay, state.countdown);
  visitor.allowance = breakout_allowance(visitor.tier, arrival, entry.variant);
  state.visitors.push_back(std::move(visitor));
  // The local visitor has been moved from, so the tier is read from the stored one.
  if (state.visitors.back().tier != no_tier) state.arrival_log.push_back({entry.species, state.visitors.back().tier, false});
}

bool visitor_broke_out(WildState& state, std::string_view name) {
  const auto found = find_named(state.visitors, name);
  if (found == state.visitors.end()) return false;
  ++found->breakouts;
  // The breakout is counted before the test, so an allowance of 3 holds through two breakouts and
  // the third makes the visitor flee.
  if (!found->allowance || found->breakouts < *found->allowance) return false;
  state.visitors.erase(found);
  after_leaving(state);
  return true;
}

bool is_beginner_visitor(std::span<const Visitor> visitors, std::string_view key) {
  const auto found = std::ranges::find(visitors, key, [](const Visitor& v) -> std::string_view { return v.fish.key; });
  // A practice visitor can match too, since its class comes from the same early count.
  return found != visitors.end() && found->arrival == ArrivalClass::Early;
}

std::optional<VisitorEntry> take_caught_visitor(WildState& state, std::string_view name) {
  const auto found = find_named(state.visitors, name);
  if (found == state.visitors.end()) return std::nullopt;
  // Copied out first, because the erase destroys the visitor that holds it.
  const VisitorEntry entry = found->entry;
  state.visitors.erase(found);
  after_leaving(state);
  // Raises the cap that difficulty_cap sets for later Regular visitors; those already swimming
  // keep their fight.
  state.catch_count = add_counts(state.catch_count, 1);
  return entry;
}

bool summon_visitor(WildState& state, const Tune& tune, std::optional<std::span<const std::uint64_t>> species_list) {
  std::optional<std::uint64_t> chosen;
  if (species_list) {
    // Refused before the draw, so an empty list leaves the random stream where it was and count -
    // 1 cannot wrap.
    if (species_list->empty()) return false;
    const float u = splitmix_draw(state.draw.stream_a);
    const auto count = species_list->size();
    // Four species and a draw of 0.6 give 2.4, so index 2. The clamp keeps a product that rounds
    // up to the count inside the list.
    chosen = (*species_list)[std::min(saturate_cast<std::size_t>(static_cast<float>(count) * u), count - 1)];
  } else {
    chosen = choose_visitor(state.draw, VisitorRequest{});
    if (!chosen) return false;
  }
  bring_practice_visitor(state, tune, *chosen);
  return true;
}

Visitor& bring_practice_visitor(WildState& state, const Tune& tune, std::uint64_t species_index) {
  // A visitor with no_tier adds no note, so the size is compared before marking; otherwise an
  // earlier arrival's note would be turned into practice.
  const std::size_t logged = state.arrival_log.size();
  bring_visitor(state, tune, visitor_entry(state.draw, species_index), class_for_early_count(state.early_count));
  Visitor& brought = state.visitors.back();
  brought.practice = true;
  brought.allowance.reset();
  // Practice arrivals are not sightings.
  if (state.arrival_log.size() > logged) state.arrival_log.back().practice = true;
  // The reference points into the visitors vector and holds only until that vector next grows or
  // loses an element.
  return brought;
}

Variant real_variant(Variant variant, bool real_only) {
  if (!real_only || variant == Variant::Normal || variant_info(variant).real) return variant;
  return Variant::Normal;
}

void set_real_only(WildState& state, bool on) {
  state.draw.real_only = on;
  if (!on) return;
  for (Visitor& visitor : state.visitors) {
    // The entry is what a catch hands back and the fish is what the school is given, so both must
    // change together. Switching off again does not bring the old colours back.
    visitor.entry.variant = real_variant(visitor.entry.variant, true);
    visitor.fish.variant = visitor.entry.variant;
  }
  if (state.bank) {
    for (VisitorEntry& entry : *state.bank) entry.variant = real_variant(entry.variant, true);
  }
}

std::vector<SchoolVisitor> school_visitors(const WildState& state) {
  std::vector<SchoolVisitor> out;
  out.reserve(state.visitors.size());
  for (const Visitor& visitor : state.visitors) {
    SchoolVisitor v;
    v.fish = visitor.fish;
    // no_tier is not a Rarity code, so the field keeps its default instead of being cast.
    if (visitor.tier != no_tier) v.rarity = static_cast<Rarity>(visitor.tier);
    v.marked = visitor.lab_fish || visitor.by_name;
    v.lab = visitor.lab_fish;
    v.fight = visitor.fight;
    out.push_back(std::move(v));
  }
  return out;
}

// The order decides: the guide species gives 0 whatever its key, and a visitor key gives 2 even if
// its name is in the list. Otherwise the name is what follows the first slash, so a key "a/b" is
// looked up as "b", and a key without a slash is looked up whole.
std::uint8_t link_fish_kind(std::string_view key, std::uint64_t species, std::span<const std::string> named) {
  if (species == guide_species) return 0;
  if (is_visitor_key(key)) return 2;
  const auto slash = key.find('/');
  const std::string_view name = slash == std::string_view::npos ? key : key.substr(slash + 1);
  if (std::ranges::find(named, name) != named.end()) return 3;
  return 1;
}

float link_fish_frost(const World& world, std::string_view key) {
  return world.catch_ && world.catch_->key == key ? world.catch_->frost : 0.0f;
}

}  // namespace kelvane
