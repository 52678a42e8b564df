#include "collection/collection.h"

#include <algorithm>
#include <limits>

#include "species/variants.h"

namespace kelvane {

std::optional<SpeciesKey> parse_species_key(std::string_view key) {
  const std::size_t cut = key.find("--");
  if (cut == std::string_view::npos) return SpeciesKey{key, Variant::Normal};
  const std::string_view code = key.substr(cut + 2);
  for (const VariantInfo& info : variant_table()) {
    if (info.code == code) return SpeciesKey{key.substr(0, cut), info.variant};
  }
  return std::nullopt;
}

namespace {

// Calls `use` with every caught entry that belongs to the species: a key that parses and whose
// slug part is the species' slug exactly (a longer slug that merely starts with it does not count).
template <class Use>
void for_each_caught(const Collection& collection, std::size_t species_index, Use use) {
  const std::string_view slug = species(species_index).slug;
  for (const CaughtEntry& entry : collection.caught) {
    if (!entry.key.starts_with(slug)) continue;
    const std::optional<SpeciesKey> parsed = parse_species_key(entry.key);
    if (parsed && parsed->slug == slug) use(entry, parsed->variant);
  }
}

}  // namespace

std::uint32_t caught_count(const Collection& collection, std::size_t species_index) {
  constexpr std::uint32_t top = std::numeric_limits<std::uint32_t>::max();
  std::uint32_t total = 0;
  for_each_caught(collection, species_index, [&](const CaughtEntry& entry, Variant) {
    total = entry.count > top - total ? top : total + entry.count;
  });
  return total;
}

std::vector<std::size_t> caught_species(std::span<const std::size_t> species_list, const Collection& collection) {
  std::vector<std::size_t> out;
  for (std::size_t s : species_list) {
    if (caught_count(collection, s) > 0) out.push_back(s);
  }
  return out;
}

std::vector<FishChoice> caught_pairs(const Collection& collection, std::span<const std::size_t> species_list) {
  std::vector<FishChoice> out;
  std::vector<Variant> variants;
  for (std::size_t s : species_list) {
    variants.clear();
    for_each_caught(collection, s, [&](const CaughtEntry&, Variant variant) { variants.push_back(variant); });
    std::stable_sort(variants.begin(), variants.end());
    for (Variant variant : variants) out.push_back(FishChoice{s, variant, false});
  }
  return out;
}

std::optional<CountShare> split_count_next(CountSplit& split) {
  const std::uint64_t k = split.choices.size();
  if (k == 0) return std::nullopt;
  while (split.index < k) {
    const std::uint64_t i = split.index++;
    const std::uint64_t share = split.count / k + (i < split.count % k ? 1 : 0);
    if (share > 0) return CountShare{split.choices[i], share};
  }
  return std::nullopt;
}

}  // namespace kelvane
