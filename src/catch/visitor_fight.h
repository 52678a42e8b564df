#pragma once
// A wild visitor's fight: the numbers it fights by, set up when it swims in (its rarity's table or
// a calm fish's, its species' dart pattern, and in test mode its dart personality and the far
// numbers), and the lines the catch lab shows of it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catch/catch_state.h"
#include "catch/wild_pool.h"
#include "tuning/tune.h"

namespace kelvane {

// One row of the built-in species dart table.
struct DartRow {
  std::string_view slug;
  bool darts = true;  // calm species never dart
  DartPattern pattern = DartPattern::Dart;
};

// The row of a slug (exact bytes), or nullptr.
const DartRow* find_dart_row(std::string_view slug);

// What the set-up reads of the game around it.
struct FightSetting {
  CatchLevel level = CatchLevel::Normal;
  std::uint64_t profiles_mode = 0;  // 0 off, 1 on, 2 on with the calm trial (`profiles_mode`)
  bool playtest = false;            // test mode
  bool tuning_named = false;        // KELVANE_TUNE is set and not empty
};

// The numbers a visitor of the species fights by. Its rarity's table (a calm species the
// beginner's), lowered to `cap`; a species outside the wild pool or the dart table fights the First
// fight with pattern glide. The albino mark is the visitor code's to set.
FightNumbers visitor_catch_set_up(const Tune& tune, const FightSetting& setting, std::size_t species,
                                  std::uint8_t cap);

// What the catch lab shows of one visitor's fight.
struct FightSummary {
  std::string key;                        // the visitor's fish
  std::optional<std::string> frost_line;  // only for the visitor being caught
  std::string summary;
  std::string numbers;
  float grace = 0.0f;
};

// One visitor as the summaries read it.
struct FightSubject {
  std::string_view key;
  std::optional<Rarity> rarity;
  const FightNumbers* fight = nullptr;  // never null
  bool lab_fish = false;
};

// The visitor's summary, or nothing for a visitor with neither a personality nor a rarity.
// `current` is the world's catch, if any.
std::optional<FightSummary> fight_summary(const Tune& tune, const FightSubject& visitor, const Catch* current);

// The summaries of the lab fish among the visitors, in list order.
std::vector<FightSummary> collect_fight_summaries(const Tune& tune, std::span<const FightSubject> visitors,
                                                  const Catch* current);

}  // namespace kelvane
