#pragma once
// The roster: the exact list of fish that swim. Zazirav goes in front of the school's feed (or
// stays out), the wild visitors now in the tank go behind it, the list is held to the player's
// most_fish and handed to the world; then the same school is grouped for the pages that show it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "school/cast.h"
#include "school/fish_choice.h"
#include "school/membership.h"

namespace kelvane {

struct World;

enum class GuideMode : std::uint8_t {
  Swims = 0,   // Zazirav swims as a member of the tank
  Called = 1,  // he swims only because he is needed, fading in and out quickly
  Away = 2,    // he is left out
};

// The "zazirav_away" setting; whether the guide has a line showing or waiting for him to come
// into view; whether the catch lab's visit is on.
GuideMode guide_mode(bool zazirav_away, bool guide_wants_him, bool lab_visit_on);

// Zazirav's fish: mascot/Zazirav, species 107, plain.
CastFish guide_fish_spec();

// Zazirav (unless away), the feed's fish, its further fish, then the visitors' fish.
std::vector<CastFish> build_roster(const School& feed, std::span<const SchoolVisitor> visitors, GuideMode mode);

// One group of the school as the pages show it.
struct RosterGroup {
  std::vector<CastFish> swimming;  // its fish now in the world, herders first
  FishChoice look;                 // what the group looks like: its last fish's kind
  std::uint64_t id = 0;            // the group's home palette
  std::uint64_t count = 0;         // the feed's fish of the group
  friend bool operator==(const RosterGroup&, const RosterGroup&) = default;
};

struct SchoolRoster {
  std::vector<RosterGroup> groups;  // one per home palette of the feed, in its order
  std::uint64_t members = 0;        // the feed's fish
  std::uint64_t visible = 0;        // of those, the ones whose group does not begin with "~"
  friend bool operator==(const SchoolRoster&, const SchoolRoster&) = default;
};

// The feed grouped by its names; `pool` is the cast's allowed species, which give a group
// without fish its look.
SchoolRoster school_roster(const School& feed, const World& world, std::span<const std::uint64_t> pool);

// A visitor brought by a test key or the recording script, and its spot in the tank.
struct VisitorSpot {
  std::string key;
  std::uint8_t slot = 0;
};

// The world's crowd count for a feed: none for a school of the aquarium, its fish otherwise.
std::uint64_t feed_crowd_count(const School& feed);

// Hands the roster to the world (capped to most_fish), sets the crowd count and the visitors (a
// new albino or legendary visitor gets the school's answer, `react_to_rare_visitor`, with the live
// tuning's `ring_size`), puts newly added placed visitors on their spots and makes the pages'
// roster anew. Answers the rare visitor the school answered, if a new one came.
std::optional<RareVisitor> apply_roster(World& world, SchoolRoster& roster, const School& feed,
                                        std::span<const SchoolVisitor> visitors,
                                        std::span<const VisitorSpot> placed, std::span<const std::uint64_t> pool,
                                        GuideMode mode, float ring_size);

// Whether Zazirav's presence in the world disagrees with the mode, so the roster must be applied.
bool guide_presence_differs(const World& world, GuideMode mode);

}  // namespace kelvane
