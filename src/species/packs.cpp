/*
 * Parses pack manifests in two stages: lines are first gathered into a raw record by key, then the
 * record is checked and its species words become table indices. Keys may therefore come in any
 * order. One manifest's failure is returned as an error, but reading a whole set turns it into a
 * program stop.
 */
#include "species/packs.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "base/assets.h"
#include "base/text_line.h"
#include "base/utf8.h"
#include "species/species_table.h"

namespace kelvane {

namespace {

constexpr std::string_view packs_asset = "assets/packs";

// An unset field means the key was absent, an empty one that it had no value. The views point into
// the manifest text, so the pack copies what it keeps.
struct RawPack {
  std::optional<std::string_view> id;
  std::optional<std::string_view> name;
  std::optional<std::string_view> species;
};

constexpr std::array<ListKey<RawPack>, 3> pack_keys{{
    {"pack", &RawPack::id},
    {"name", &RawPack::name},
    {"species", &RawPack::species},
}};

[[noreturn]] void packs_panic(const Error& error) {
  fatal(fmt::format("{}: {}", packs_asset, error.message));
}

}  // namespace

// The caller passes the same number back each time, so skipped lines still count in error
// messages. The line "species tuna trout" gives key "species" and value "tuna trout".
std::optional<ListLine> next_list_line(std::string_view& rest, std::uint32_t& number) {
  while (auto raw = next_line(rest, number)) {
    const std::string_view text = trim_ascii(raw->text);
    if (text.empty() || text.starts_with('#')) continue;
    if (auto parts = cut_first(text, ' ')) {
      return ListLine{raw->number, parts->first, trim_ascii(parts->second)};
    }
    return ListLine{raw->number, text, {}};
  }
  return std::nullopt;
}

Result<Pack> read_pack(std::string_view text) {
  RawPack raw;
  std::uint32_t number = 0;
  while (auto line = next_list_line(text, number)) {
    if (Status stored = store_list_value<RawPack>(raw, pack_keys, *line); !stored) {
      return std::unexpected(stored.error());
    }
  }
  if (!raw.id || !is_slug(*raw.id)) return fail("no pack id (lower-case letters, digits and dashes)");
  Pack pack{std::string(*raw.id), {}, {}};
  if (!raw.name || raw.name->empty()) return fail("{}: no name", pack.id);
  pack.name = *raw.name;
  // An absent and an empty species list both yield no words and end at the final check.
  for (std::string_view word : split_words(raw.species.value_or(""))) {
    const std::optional<std::size_t> index = find_species(word);
    if (!index || *index == zazirav_species) return fail("{}: no species {}", pack.id, word);
    if (std::ranges::find(pack.species, *index) != pack.species.end()) {
      return fail("{}: {} named twice", pack.id, word);
    }
    pack.species.push_back(*index);
  }
  if (pack.species.empty()) return fail("{}: no species", pack.id);
  return pack;
}

std::vector<Pack> read_packs(std::span<const std::string_view> manifests) {
  std::vector<Pack> packs;
  for (std::string_view manifest : manifests) {
    Result<Pack> pack = read_pack(manifest);
    if (!pack) packs_panic(pack.error());
    packs.push_back(std::move(*pack));
  }
  return packs;
}

const std::vector<Pack>& load_builtin_packs() {
  // The lambda runs on the first call only; later calls return the same vector.
  static const std::vector<Pack> packs = [] {
    const std::array manifests{builtin_asset(packs_asset)};
    return read_packs(manifests);
  }();
  return packs;
}

}  // namespace kelvane
