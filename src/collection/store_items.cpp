/*
 * Gives each species of the wild pool its store number and builds the drop weights and the item
 * definitions from the result. The number table is read leniently, then joined strictly with the
 * pool by slug. The entries, the variant table and the tier weights then feed both drop_weights
 * and print_itemdefs; the overloads without tables use the built-in data. In the definitions a
 * drop passes through generators for tier, species and colour before it lands on an item.
 */
#include "collection/store_items.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>
#include <optional>

#include "base/assets.h"
#include "base/decimal.h"
#include "base/text_line.h"
#include "base/utf8.h"
#include "species/species_table.h"
#include "theme/palette.h"

namespace kelvane {

namespace {

// The tier's value indexes per_tier, tier_weights, tier_roles and by_tier, so the Rarity values
// must run from 0 to rarity_count - 1.
std::size_t tier_index(Rarity tier) { return static_cast<std::size_t>(tier); }

// The store items among a species' colour variants, in table order.
std::vector<const VariantInfo*> store_item_variants(std::span<const VariantInfo> variants, std::uint64_t species) {
  std::vector<const VariantInfo*> items;
  for (const VariantInfo& info : variants) {
    if (info.wild && allows(info, species)) items.push_back(&info);
  }
  return items;
}

// The smallest total in which each variant's share is a whole number: odds 4 and 6 give 12, so
// shares of 3 and 2. An empty list gives 1, which leaves the plain fish as the sole outcome.
std::uint64_t odds_lcm(std::span<const VariantInfo* const> variants) {
  std::uint64_t m = 1;
  for (const VariantInfo* info : variants) m = std::lcm(m, std::uint64_t{info->odds});
  return m;
}

// "{id}x{count}" entries joined by ";".
struct Bundle {
  std::string text;
  void add(std::uint64_t id, std::uint64_t count) {
    if (!text.empty()) text += ';';
    text += fmt::format("{}x{}", id, count);
  }
};

// A store number owns a block of 100 ids: tail 90 is the species' generator, kind * 10 + 1 the
// spotted fish and the id after that the caught fish. Number 7 has 790, then 701 and 702 for the
// plain fish and 721 and 722 for kind 2. The number is widened before the multiplication so that a
// large one doesn't wrap.
std::uint64_t item_id(std::uint32_t number, std::uint64_t tail) { return std::uint64_t{number} * 100 + tail; }

}  // namespace

// The slugs returned are views, so the table's text must stay alive as long as the pairs are used.
std::vector<StoreNumber> read_store_number_lines(std::string_view text) {
  std::vector<StoreNumber> pairs;
  for (std::string_view line : split_lines(text)) {
    if (line.starts_with('#') || trim_unicode(line).empty()) continue;
    // The slug is everything before the first space, as it stands: a line that starts with a space
    // has an empty slug and names nothing.
    const auto cut = cut_first(line, ' ');
    if (!cut) continue;
    const std::optional<std::uint32_t> number = read_whole_u32(trim_unicode(cut->second));
    if (!number) continue;
    pairs.push_back({cut->first, *number});
  }
  return pairs;
}

Result<std::vector<StoreEntry>> join_store_numbers(std::string_view table, const WildPool& pool) {
  const std::vector<StoreNumber> pairs = read_store_number_lines(table);
  // Only the first line of a slug counts; two slugs with one number would give two items one id.
  std::vector<const StoreNumber*> first_lines;
  for (const StoreNumber& pair : pairs) {
    // A repeated slug is ignored wherever it stands, so its number clashes with nothing.
    if (std::ranges::any_of(first_lines, [&](const StoreNumber* seen) { return seen->slug == pair.slug; })) continue;
    // The clash test runs over the whole table, so two slugs with one number fail the join even
    // when neither is in the pool.
    for (const StoreNumber* seen : first_lines) {
      if (seen->number == pair.number) {
        return fail("{} gives the number {} to both {} and {}", store_numbers_asset, pair.number, seen->slug,
                    pair.slug);
      }
    }
    first_lines.push_back(&pair);
  }
  std::vector<StoreEntry> entries;
  entries.reserve(pool.size());
  for (const WildSpecies& wild : pool) {
    const std::string_view slug = species(wild.species).slug;
    const StoreNumber* found = nullptr;
    for (const StoreNumber* pair : first_lines) {
      if (pair->slug == slug) {
        found = pair;
        break;
      }
    }
    // A pool species without a line is an error, while a line for a slug outside the pool is left
    // unused.
    if (found == nullptr) return fail("{} has no number for {}: add it at the end", store_numbers_asset, slug);
    entries.push_back({wild.species, wild.rarity, found->number});
  }
  return entries;
}

std::vector<StoreEntry> store_numbers() {
  const std::optional<std::string_view> table = find_asset(store_numbers_asset);
  if (!table) fatal(fmt::format("{} is missing from the program", store_numbers_asset));
  Result<std::vector<StoreEntry>> entries = join_store_numbers(*table, builtin_wild_pool());
  if (!entries) fatal(entries.error().message);
  return std::move(*entries);
}

// Scales the weights to whole numbers so that a tier's weight is split evenly among its species
// and a species' share among its colours. Take tier weights 3 and 1 with 2 and 3 species: l is 6,
// so a species' share is 3 * 3 = 9 in the first tier and 1 * 2 = 2 in the second, and the tiers
// total 18 and 6, still 3 to 1. With one wild variant at odds 4, d is 4 and a share of 9 becomes
// 27 plain and 9 coloured.
std::vector<DropWeight> drop_weights(const DropTables& tables) {
  std::array<std::uint64_t, rarity_count> per_tier{};
  for (const StoreEntry& entry : tables.entries) ++per_tier[tier_index(entry.tier)];
  std::uint64_t l = 1;
  for (std::uint64_t n : per_tier) {
    // Empty tiers are skipped because an lcm with 0 is 0, which would wipe out each share.
    if (n > 0) l = std::lcm(l, n);
  }
  std::uint64_t d = 1;
  for (const VariantInfo& info : tables.variants) {
    // d covers the wild variants of the whole table, even those a species doesn't allow, so each
    // species' drops add up to share * d and stay comparable across species.
    if (info.wild) d = std::lcm(d, std::uint64_t{info.odds});
  }
  std::vector<DropWeight> drops;
  for (const StoreEntry& entry : tables.entries) {
    const std::uint64_t share = tables.tier_weights[tier_index(entry.tier)] * (l / per_tier[tier_index(entry.tier)]);
    const std::vector<const VariantInfo*> items = store_item_variants(tables.variants, entry.species);
    // The plain fish takes what the variants leave. The subtraction is unsigned, so the 1 / odds
    // of a species' variants may add up to at most 1.
    std::uint64_t plain = d;
    for (const VariantInfo* info : items) plain -= d / info->odds;
    drops.push_back({entry.species, entry.tier, share * plain, entry.number, 0});
    for (const VariantInfo* info : items) {
      drops.push_back({entry.species, entry.tier, (d / info->odds) * share, entry.number,
                       static_cast<std::uint8_t>(info->variant)});
    }
  }
  return drops;
}

std::vector<DropWeight> drop_weights() {
  const std::vector<StoreEntry> entries = store_numbers();
  return drop_weights({entries, variant_table(), tier_weights});
}

std::string fish_label(std::uint64_t species_index, std::uint8_t kind) {
  std::string label(species(species_index).display_name);
  if (kind != 0) label = fmt::format("{} {}", variant_info(static_cast<Variant>(kind)).name, label);
  // This comes after the variant's name is put in front, so the species' name keeps its own first
  // letter there.
  if (!label.empty() && label[0] >= 'a' && label[0] <= 'z') label[0] = static_cast<char>(label[0] - 'a' + 'A');
  return label;
}

std::string tier_colour_text(Rarity tier) {
  return fmt::format("{:06x}", theme_colour(depth_palette(), tier_roles[tier_index(tier)]));
}

JsonValue print_itemdefs(const DropTables& tables, std::uint32_t app_id) {
  const JsonValue appid = json_number(app_id);
  std::array<std::vector<const StoreEntry*>, rarity_count> by_tier;
  for (const StoreEntry& entry : tables.entries) by_tier[tier_index(entry.tier)].push_back(&entry);

  std::vector<JsonValue> items;
  Bundle playtime;
  for (std::size_t t = 0; t < rarity_count; ++t) {
    // Empty tiers are left out here and skipped below, so the bundle names no generator that isn't
    // defined.
    if (!by_tier[t].empty()) playtime.add(10 + t, tables.tier_weights[t]);
  }
  items.push_back(json_object({
      {"appid", appid},
      {"bundle", json_string(playtime.text)},
      {"description",
       json_string("A wild fish swims into your tank while you play. Catch it to make it a fish you can trade.")},
      {"drop_interval", json_number(drop_interval_minutes)},
      {"itemdefid", json_number(1)},
      {"name", json_string("A visitor")},
      {"type", json_string("playtimegenerator")},
  }));
  for (std::size_t t = 0; t < rarity_count; ++t) {
    if (by_tier[t].empty()) continue;
    Bundle bundle;
    for (const StoreEntry* entry : by_tier[t]) bundle.add(item_id(entry->number, 90), 1);
    items.push_back(json_object({
        {"appid", appid},
        {"bundle", json_string(bundle.text)},
        {"itemdefid", json_number(10 + t)},
        {"name", json_string(fmt::format("A {} visitor", rarity_word(static_cast<Rarity>(t))))},
        {"type", json_string("generator")},
    }));
  }
  for (const StoreEntry& entry : tables.entries) {
    const std::vector<const VariantInfo*> variants = store_item_variants(tables.variants, entry.species);
    // The total here is the species' own and can be smaller than the d of drop_weights, but the
    // proportions match. Number 7 with one variant, kind 1 at odds 4, gives "701x3;711x1".
    const std::uint64_t m = odds_lcm(variants);
    std::uint64_t plain = m;
    for (const VariantInfo* info : variants) plain -= m / info->odds;
    Bundle bundle;
    bundle.add(item_id(entry.number, 1), plain);
    for (const VariantInfo* info : variants) {
      bundle.add(item_id(entry.number, std::uint64_t{static_cast<std::uint8_t>(info->variant)} * 10 + 1),
                 m / info->odds);
    }
    items.push_back(json_object({
        {"appid", appid},
        {"bundle", json_string(bundle.text)},
        {"itemdefid", json_number(item_id(entry.number, 90))},
        {"name", json_string(fmt::format("A visiting {}", species(entry.species).display_name))},
        {"type", json_string("generator")},
    }));
  }
  // The weights go unused here: the result serves as the list of fish and colours, and each makes
  // a spotted item and a caught one.
  for (const DropWeight& drop : drop_weights(tables)) {
    const std::string_view tier = rarity_word(drop.tier);
    const std::string label = fish_label(drop.species, drop.kind);
    const std::string colour = tier_colour_text(drop.tier);
    const std::uint64_t spotted = item_id(drop.number, std::uint64_t{drop.kind} * 10 + 1);
    items.push_back(json_object({
        {"appid", appid},
        {"description", json_string("A wild fish that swam into your tank. Catch it to make it a fish you can trade.")},
        {"display_type", json_string(fmt::format("Spotted {} fish", tier))},
        {"itemdefid", json_number(spotted)},
        {"marketable", json_bool(false)},
        {"name", json_string(fmt::format("{} (spotted)", label))},
        {"name_color", json_string(colour)},
        {"tradable", json_bool(false)},
        {"type", json_string("item")},
    }));
    // The exchange field names the spotted id, so the caught fish is had by giving up the spotted
    // one, and the caught one can be traded and sold.
    items.push_back(json_object({
        {"appid", appid},
        {"description", json_string(fmt::format("Caught in Kelvane: a {} visitor.", tier))},
        {"display_type", json_string(fmt::format("Caught {} fish", tier))},
        {"exchange", json_string(std::to_string(spotted))},
        {"itemdefid", json_number(spotted + 1)},
        {"marketable", json_bool(true)},
        {"name", json_string(label)},
        {"name_color", json_string(colour)},
        {"tradable", json_bool(true)},
        {"type", json_string("item")},
    }));
  }
  return json_object({{"appid", appid}, {"items", json_array(std::move(items))}});
}

JsonValue print_itemdefs(std::uint32_t app_id) {
  const std::vector<StoreEntry> entries = store_numbers();
  return print_itemdefs({entries, variant_table(), tier_weights}, app_id);
}

}  // namespace kelvane
