#pragma once
// Which fish swim: the world's fish list kept in line with what the school sources ask for.
// A fish is never removed at once: it leaves, and is dropped once gone.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catch/catch_state.h"
#include "school/cast_fish.h"

namespace kelvane {

enum class Rarity : std::uint8_t;  // catch/wild_pool.h

struct Fish;
struct World;

inline constexpr std::uint64_t most_school_fish = 800;  // new fish beyond this are not made

// What the school reads of a wild visitor in the tank.
struct SchoolVisitor {
  CastFish fish;                 // its cast entry: the key, and variant Albino for an albino
  std::optional<Rarity> rarity;  // none for a visitor of no tier
  bool marked = false;           // brought in by name: a chosen species or the lab fish
  bool lab = false;              // the catch lab's fish, held still while the lab is paused
  FightNumbers fight;            // its near distance among them
};

// A rare visitor the school should put on a show for.
struct RareVisitor {
  std::string key;
  std::optional<Rarity> rarity;
};

// Copies of the entries in order, keeping every Zazirav entry, every visitor and the first `cap`
// others.
std::vector<CastFish> keep_capped_entries(std::span<const CastFish> cast, std::uint64_t cap);

// A new cast list: cut to the world's most_fish school fish (Zazirav and visitors always stay),
// then synced.
void cap_school_size(World& world, std::span<const CastFish> cast);

// The cast list plus the running show's extra fish, so these are not sent away mid-show.
void sync_school(World& world, std::span<const CastFish> cast);

// Matches the fish to the cast: fish whose key stays are updated, the others leave, a landed
// visitor or the caught fish takes over a new entry of its species, and new entries are spawned
// (scattered at the first fill, from an edge afterwards). Herders sort last.
void apply_cast(World& world, std::span<const CastFish> cast);

// Appends one new fish for the entry. A fixed entry always appears scattered, fading in where it
// is; others swim in from 24 points beyond an edge unless `scattered`.
void spawn_fish(World& world, const CastFish& entry, bool scattered);

// The index of the group name, added (with its formation mood) when new.
std::uint64_t group_index(World& world, std::string_view name);

// The guide's targets follow a fish that changed its key, and the guide greets it.
void rename_guide_keys(World& world, std::string_view old_key, const std::string& new_key, float scale);

// A fish's size jitter, -1 to 1, from its key.
float key_jitter(std::string_view key);

// Replaces the visitors' reach and the marked keys. Answers the first albino or legendary
// visitor when it was not already the one the school reacted to; the school remembers it.
std::optional<RareVisitor> set_school_visitors(World& world, std::span<const SchoolVisitor> visitors);

// Drops, keeping the order of the rest, every leaving fish that has faded out (presence 0 or less)
// or lies `margin` points or more outside the tank on any side.
void drop_gone_fish(std::vector<Fish>& fish, float margin, float width, float height);

}  // namespace kelvane
