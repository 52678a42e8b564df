/*
 * Reads and updates a collection held as two plain lists without an index, so a query walks the
 * list it needs. Most caught queries go through for_each_caught, which uses parse_species_key to
 * gather a species' plain and colour entries together. The updates look for an existing entry
 * before they append, which keeps keys unique, and they raise counts through add_counts so that
 * these stop at the top.
 */
#include "collection/collection.h"

#include <algorithm>

#include "species/variants.h"

namespace kelvane {

std::optional<SpeciesKey> parse_species_key(std::string_view key) {
  // "tuna--alb" is cut at 4, giving the slug "tuna" and the code "alb". The slug returned is a
  // view into the key passed in and must not outlive it.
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
// The prefix test comes first: queries run for every tile and comparison of every frame.
template <class Use>
void for_each_caught(const Collection& collection, std::size_t species_index, Use use) {
  const std::string_view slug = species(species_index).slug;
  for (const CaughtEntry& entry : collection.caught) {
    if (!entry.key.starts_with(slug)) continue;
    const std::optional<SpeciesKey> parsed = parse_species_key(entry.key);
    if (parsed && parsed->slug == slug) use(entry, parsed->variant);
  }
}

// The seen entry keyed by the slug, or null; for a collection and a const one alike.
template <class C>
auto* find_seen(C& collection, std::string_view slug) {
  auto it = std::find_if(collection.seen.begin(), collection.seen.end(),
                         [&](const SeenEntry& entry) { return entry.key == slug; });
  // The pointer goes into the seen list, so appending to that list can leave it dangling.
  return it == collection.seen.end() ? nullptr : &*it;
}

}  // namespace

std::uint32_t caught_count(const Collection& collection, std::size_t species_index) {
  return caught_summary(collection, species_index).count;
}

CaughtSummary caught_summary(const Collection& collection, std::size_t species_index) {
  CaughtSummary summary;
  for_each_caught(collection, species_index, [&](const CaughtEntry& entry, Variant) {
    summary.count = add_counts(summary.count, entry.count);
    // List order is no promise about the times, so the smallest is searched for. An empty `first`
    // takes whatever time comes first, even 0.
    if (!summary.first || entry.first < *summary.first) summary.first = entry.first;
  });
  return summary;
}

// Answers yes or no: finding the key is enough, and the entry's count is not read.
bool variant_caught_count(const Collection& collection, std::size_t species_index, Variant variant) {
  // The key compared in its parts, so the per-frame query builds no string.
  const std::string_view slug = species(species_index).slug;
  // An empty code stands for the plain fish and selects the whole-key comparison below.
  const std::string_view code = variant == Variant::Normal ? std::string_view() : variant_info(variant).code;
  return std::any_of(collection.caught.begin(), collection.caught.end(), [&](const CaughtEntry& entry) {
    const std::string_view key = entry.key;
    if (code.empty()) return key == slug;
    // The length test fixes where the parts lie: "tuna--alb" must be 4 + 2 + 3 = 9 bytes, so slug,
    // "--" and code meet without gap or overlap. Coming first, it also keeps the start given to
    // substr within the key.
    return key.size() == slug.size() + 2 + code.size() && key.starts_with(slug) &&
           key.substr(slug.size(), 2) == "--" && key.ends_with(code);
  });
}

std::optional<std::uint64_t> first_catch(const Collection& collection, std::size_t species_index) {
  return caught_summary(collection, species_index).first;
}

std::uint32_t keys_caught(const Collection& collection, std::size_t species_index) {
  std::uint32_t keys = 0;
  for_each_caught(collection, species_index, [&](const CaughtEntry&, Variant) { ++keys; });
  return keys;
}

std::vector<std::pair<Variant, std::uint32_t>> variants_caught(const Collection& collection,
                                                               std::size_t species_index) {
  std::vector<std::pair<Variant, std::uint32_t>> out;
  for_each_caught(collection, species_index, [&](const CaughtEntry& entry, Variant variant) {
    if (variant != Variant::Normal) out.emplace_back(variant, entry.count);
  });
  // Pairs compare by variant first, which gives the ascending colours.
  std::sort(out.begin(), out.end());
  return out;
}

std::uint32_t seen_count(const Collection& collection, std::size_t species_index) {
  const SeenEntry* entry = find_seen(collection, species(species_index).slug);
  return entry ? entry->count : 0;
}

std::uint32_t times_seen(const Collection& collection, std::size_t species_index) {
  // The two lists are updated separately, so the seen count can lag behind: 2 seen and 5 caught
  // gives 5.
  return std::max(seen_count(collection, species_index), caught_count(collection, species_index));
}

std::vector<std::size_t> caught_species(std::span<const std::size_t> species_list, const Collection& collection) {
  std::vector<std::size_t> out;
  // Each listed species costs a pass over the caught list, and one listed twice comes out twice.
  for (std::size_t s : species_list)
    if (caught_count(collection, s) > 0) out.push_back(s);
  return out;
}

std::vector<std::size_t> uncaught_species(std::span<const std::size_t> species_list, const Collection& collection) {
  std::vector<std::size_t> out;
  for (std::size_t s : species_list)
    if (caught_count(collection, s) == 0) out.push_back(s);
  return out;
}

std::vector<FishChoice> caught_pairs(const Collection& collection, std::span<const std::size_t> species_list) {
  std::vector<FishChoice> out;
  std::vector<Variant> variants;
  for (std::size_t s : species_list) {
    variants.clear();
    for_each_caught(collection, s, [&](const CaughtEntry&, Variant variant) { variants.push_back(variant); });
    // Entries stand in the order their keys appeared, so the colours are sorted within each
    // species while the species keep the caller's order.
    std::sort(variants.begin(), variants.end());
    for (Variant variant : variants) out.push_back(FishChoice{s, variant, false});
  }
  return out;
}

void record_catch(Collection& collection, std::size_t species_index, Variant variant, std::uint64_t time) {
  std::string key = variant_key(species_index, variant);
  for (CaughtEntry& entry : collection.caught) {
    if (entry.key == key) {
      entry.count = add_counts(entry.count, 1);
      return;
    }
  }
  // Reached only when no entry has this key; an append without the search above would break the
  // rule of no key twice.
  collection.caught.push_back(CaughtEntry{std::move(key), time, 1});
}

void mark_seen(Collection& collection, std::size_t species_index) {
  const std::string_view slug = species(species_index).slug;
  // Worked out before the lookup so that both branches store the same value: 2 seen and 5 caught
  // becomes 6, and a first sighting with no catches becomes 1.
  const std::uint32_t count = add_counts(times_seen(collection, species_index), 1);
  if (SeenEntry* entry = find_seen(collection, slug)) {
    entry->count = count;
  } else {
    collection.seen.push_back(SeenEntry{std::string(slug), count});
  }
}

Collection visible_collection(const Collection& collection, bool real_fish_only) {
  // Either way the caller gets its own copy, so changing the result leaves the stored collection
  // as it was.
  if (!real_fish_only) return collection;
  Collection out;
  out.seen = collection.seen;
  for (const CaughtEntry& entry : collection.caught) {
    const std::optional<SpeciesKey> parsed = parse_species_key(entry.key);
    // Only a key that parses to a colour marked as not real is dropped.
    if (parsed && parsed->variant != Variant::Normal && !variant_info(parsed->variant).real) continue;
    out.caught.push_back(entry);
  }
  return out;
}

}  // namespace kelvane
