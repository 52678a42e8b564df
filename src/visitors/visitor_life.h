#pragma once
// One wild visitor from the moment it swims in until it leaves: its name and fish, the fight it
// fights by, how long it stays, how many breakouts it takes before it flees, how a catch takes it
// out, and the practice visitors the menu summons.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "collection/collection.h"
#include "school/membership.h"
#include "tuning/tune.h"
#include "visitors/wild_state.h"

namespace kelvane {

struct World;

// The class an arrival takes from the clock's early count: First at 0, Early at 1 or 2.
ArrivalClass class_for_early_count(std::uint32_t early_count);

// The hardest `Difficulty` code a Regular visitor fights, by the catches made so far.
std::uint8_t difficulty_cap(std::uint32_t catch_count);

// Breakouts a visitor takes before it flees: only Regular visitors that are not albino, by tier.
std::optional<std::uint32_t> breakout_allowance(std::uint8_t tier, ArrivalClass arrival, Variant variant);

// The sum of the collection's caught counts, held at its largest.
std::uint32_t collection_catch_total(const Collection& collection);

// Puts the visitor into the tank at the end of the list and notes its arrival.
void bring_visitor(WildState& state, const Tune& tune, const VisitorEntry& entry, ArrivalClass arrival);

// One more breakout of the first visitor of that name; whether it fled.
bool visitor_broke_out(WildState& state, std::string_view name);

// Whether the visitor with that fish key is one of the onboarding's beginners (the second and
// third visitors a new player meets).
bool is_beginner_visitor(std::span<const Visitor> visitors, std::string_view key);

// Takes the first visitor of that name out after its catch; its entry, or none for an unknown name.
std::optional<VisitorEntry> take_caught_visitor(WildState& state, std::string_view name);

// A practice visitor from the list (or the ordinary draw without one); whether one came.
bool summon_visitor(WildState& state, const Tune& tune, std::optional<std::span<const std::uint64_t>> species_list);

// The species as a practice visitor of the class the early count gives, with no breakout allowance
// and its arrival not a sighting; the visitor brought.
Visitor& bring_practice_visitor(WildState& state, const Tune& tune, std::uint64_t species_index);

// The `RealOnly` switch: turning it on makes every swimming and banked made-up colour plain.
void set_real_only(WildState& state, bool on);

// A variant as the real-only switch lets it be.
Variant real_variant(Variant variant, bool real_only);

// What the school reads of the swimming visitors, in order.
std::vector<SchoolVisitor> school_visitors(const WildState& state);

// The link's kind code of a fish: 0 Zazirav, 2 a wild visitor, 3 a fish the link named, 1 the rest.
std::uint8_t link_fish_kind(std::string_view key, std::uint64_t species, std::span<const std::string> named);

// The frost the link shows of a fish: the catch's frost for the fish being caught, else 0.
float link_fish_frost(const World& world, std::string_view key);

}  // namespace kelvane
