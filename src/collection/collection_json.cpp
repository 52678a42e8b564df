#include "collection/collection_json.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "base/json_text.h"
#include "species/variants.h"

namespace kelvane {

// Written by hand rather than through a JSON library: the objects are small and fixed, and their
// members stand in byte order of their names, as the tools answer.
namespace {

bool listed(std::span<const std::uint64_t> list, std::size_t s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

void add_member(std::string& out, std::string_view name) {
  out += out.back() == '{' ? "" : ",";
  json_escape(out, name);
  out += ':';
}

void add_bool(std::string& out, std::string_view name, bool value) {
  add_member(out, name);
  out += value ? "true" : "false";
}

void add_number(std::string& out, std::string_view name, std::uint64_t value) {
  add_member(out, name);
  out += std::to_string(value);
}

void add_text(std::string& out, std::string_view name, std::string_view value) {
  add_member(out, name);
  json_escape(out, value);
}

// The species' tier in the pool as a string, or null outside it.
void add_tier(std::string& out, std::string_view name, std::span<const WildSpecies> pool, std::size_t s) {
  const auto entry = std::ranges::find(pool, static_cast<std::uint64_t>(s), &WildSpecies::species);
  if (entry == pool.end()) {
    add_member(out, name);
    out += "null";
  } else {
    add_text(out, name, rarity_word(entry->rarity));
  }
}

std::optional<std::string> species_object(const Collection& collection, std::span<const WildSpecies> pool,
                                          std::span<const std::uint64_t> school, std::size_t s) {
  const std::uint32_t caught = caught_count(collection, s);
  const std::uint32_t seen = std::max(seen_count(collection, s), caught);
  if (seen == 0 && caught == 0) return std::nullopt;
  std::map<std::string, std::uint32_t> variants;  // by name; a later count of a name replaces it
  for (const auto& [variant, count] : variants_caught(collection, s))
    variants[std::string(variant_info(variant).name)] = count;
  const std::optional<std::uint64_t> first = first_catch(collection, s);
  std::string out = "{";
  add_number(out, "caught", caught);
  add_member(out, "first");
  out += first ? std::to_string(*first) : "null";
  add_bool(out, "in_school", listed(school, s));
  add_text(out, "name", species(s).display_name);
  add_number(out, "seen", seen);
  add_text(out, "species", species(s).slug);
  add_tier(out, "tier", pool, s);
  add_member(out, "variants");
  out += '{';
  for (const auto& [name, count] : variants) add_number(out, name, count);
  out += "}}";
  return out;
}

}  // namespace

std::optional<std::string> species_json(const Collection& collection, std::span<const WildSpecies> pool,
                                        std::span<const std::uint64_t> school, std::size_t s) {
  return species_object(collection, pool, school, s);
}

std::string collection_species_json(const Collection& collection, std::span<const WildSpecies> pool,
                                    std::span<const std::uint64_t> school) {
  std::string array = "[";
  for (std::size_t s = 0; s < species_count; ++s) {
    if (std::optional<std::string> object = species_object(collection, pool, school, s)) {
      if (array.size() > 1) array += ',';
      array += *object;
    }
  }
  return array + "]";
}

std::string list_species_rows(const Collection& collection, std::span<const WildSpecies> pool,
                              std::span<const std::uint64_t> owned, std::span<const std::uint64_t> school) {
  std::string array = "[";
  for (std::size_t s = 0; s < species_count; ++s) {
    const bool caught = caught_count(collection, s) > 0;
    if (s > 0) array += ',';
    std::string row = "{";
    add_bool(row, "caught", caught);
    add_bool(row, "in_school", listed(school, s));
    add_bool(row, "mascot", s == zazirav_species);
    add_text(row, "name", species(s).display_name);
    add_bool(row, "owned", listed(owned, s));
    add_bool(row, "seen", caught || seen_count(collection, s) > 0);
    add_text(row, "species", species(s).slug);
    add_tier(row, "wild", pool, s);
    array += row + "}";
  }
  return array + "]";
}

CollectionFigures collection_figures(const Collection& collection, std::span<const WildSpecies> pool) {
  CollectionFigures figures;
  figures.of = static_cast<std::uint32_t>(pool.size());
  for (const WildSpecies& entry : pool)
    if (caught_count(collection, entry.species) > 0) ++figures.caught;
  for (const CaughtEntry& entry : collection.caught) figures.catches = add_counts(figures.catches, entry.count);
  return figures;
}

}  // namespace kelvane
