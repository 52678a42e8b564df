#pragma once
// The store side of the game: every wild species' permanent store number (the built-in
// steam/items.txt), the drops a playtime generator brings, and the store's item definitions made
// from them.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/json_pretty.h"
#include "catch/wild_pool.h"
#include "species/variants.h"

namespace kelvane {

inline constexpr std::string_view store_numbers_asset = "steam/items.txt";

// Minutes of play between two drops.
inline constexpr std::uint64_t drop_interval_minutes = 15;

struct StoreNumber {
  std::string_view slug;
  std::uint32_t number = 0;
  friend bool operator==(const StoreNumber&, const StoreNumber&) = default;
};

// The (slug, number) lines of a store number table, in file order. Lenient: "#" lines, blank lines,
// lines without a space and lines whose number does not read are skipped without a word.
std::vector<StoreNumber> read_store_number_lines(std::string_view text);

struct StoreEntry {
  std::uint64_t species = 0;
  Rarity tier = Rarity::Common;
  std::uint32_t number = 0;
  friend bool operator==(const StoreEntry&, const StoreEntry&) = default;
};

// One entry per species of the pool, in pool order, numbered by the first line of its slug. Fails
// with "steam/items.txt has no number for {slug}: add it at the end", or when two slugs carry one
// number (their items would share ids).
Result<std::vector<StoreEntry>> join_store_numbers(std::string_view table, const WildPool& pool);

// The built-in table joined with the built-in pool, read afresh on every call; a failure is broken
// built-in data and stops the program.
std::vector<StoreEntry> store_numbers();

// One fish a drop can bring; weight is its share of all drops.
struct DropWeight {
  std::uint64_t species = 0;
  Rarity tier = Rarity::Common;
  std::uint64_t weight = 0;
  std::uint32_t number = 0;
  std::uint8_t kind = 0;  // the variant kind, 0 for the plain fish
  friend bool operator==(const DropWeight&, const DropWeight&) = default;
};

// What the drops are made of: the store entries, the variant table (its `wild` rows are the store
// items) and the tier weights.
struct DropTables {
  std::span<const StoreEntry> entries;
  std::span<const VariantInfo> variants;
  std::array<std::uint64_t, rarity_count> tier_weights{};
};

// The drop list: per entry its plain fish, then each of its store-item variants in table order.
std::vector<DropWeight> drop_weights(const DropTables& tables);
std::vector<DropWeight> drop_weights();

// The shown name of a fish: the display name, after the variant's name word for kinds 1 to 5, with
// an ASCII lower-case first letter made upper case ("Albino yellowtail kingfish").
std::string fish_label(std::uint64_t species, std::uint8_t kind);

// The tier's colour in the Depth palette, as six lower-case hex digits.
std::string tier_colour_text(Rarity tier);

// The item definitions document for the Steam app.
JsonValue print_itemdefs(const DropTables& tables, std::uint32_t app_id);
JsonValue print_itemdefs(std::uint32_t app_id);

}  // namespace kelvane
