/*
 * Reads the built-in theme sets from their text assets and finds which of them a newly caught
 * species completes. Lines are gathered into a RawSet first, and read_theme_set turns it into a
 * ThemeSet once the required parts are known to be there. theme_sets does this for the assets on
 * first use and keeps the list for the rest of the run. sets_completed_by answers with positions
 * in that list.
 */
#include "species/theme_sets.h"

#include <algorithm>
#include <array>
#include <optional>

#include <fmt/format.h>

#include "base/assets.h"
#include "base/decimal.h"
#include "base/text_line.h"
#include "base/word_table.h"
#include "species/packs.h"
#include "species/species_table.h"

namespace kelvane {

namespace {

constexpr std::string_view themes_asset = "assets/themes";

constexpr std::array<Spelling<ThemeKind>, 3> kind_words{{
    {"place", ThemeKind::Place},
    {"look", ThemeKind::Look},
    {"story", ThemeKind::Story},
}};

// kind_words is matched against file text and this table is what cards show, so a new kind needs a
// row in both.
constexpr std::array<Spelling<ThemeKind>, 3> kind_labels{{
    {"PLACE", ThemeKind::Place},
    {"LOOK", ThemeKind::Look},
    {"STORY", ThemeKind::Story},
}};

// The optionals tell a key that was not given from one that was. The text fields are views that
// own nothing, so they must not outlive the text they point into.
struct RawSet {
  std::optional<std::string_view> id;
  std::optional<std::string_view> name;
  std::optional<std::string_view> short_name;
  std::optional<std::string_view> kind;
  std::vector<ThemeMember> members;
  bool giants = false;
};

// Ties each single-value key to its field. `fish` and `giants` are absent because read_set_line
// handles them itself.
constexpr std::array<ListKey<RawSet>, 4> set_keys{{
    {"theme", &RawSet::id},
    {"name", &RawSet::name},
    {"short", &RawSet::short_name},
    {"kind", &RawSet::kind},
}};

Status read_fish(RawSet& set, const ListLine& line) {
  const std::vector<std::string_view> words = split_words(line.value);
  if (words.size() != 2) return fail("line {}: not `fish SLUG N`", line.number);
  const std::string_view slug = words[0];
  const std::optional<std::size_t> species = find_species(slug);
  // Zazirav is in the species table but cannot be a set member, so its slug gets the same error as
  // an unknown one.
  if (!species || *species == zazirav_species) return fail("line {}: no species {}", line.number, slug);
  const std::optional<std::uint64_t> count = read_whole_u64(words[1]);
  if (!count || *count < 1 || *count > max_theme_count) {
    return fail("line {}: {} swims 1 to {}", line.number, slug, max_theme_count);
  }
  // Members are compared by species alone, so `fish koi 2` followed by `fish koi 3` is an error
  // and not a sum.
  if (std::ranges::find(set.members, *species, &ThemeMember::species) != set.members.end()) {
    return fail("line {}: {} named twice", line.number, slug);
  }
  set.members.push_back(ThemeMember{*species, *count});
  return {};
}

Status read_set_line(RawSet& set, const ListLine& line) {
  if (line.key == "fish") return read_fish(set, line);
  // Only a bare `giants` sets the flag. With a value after it the line falls through to the keyed
  // lines, where set_keys has no entry for it.
  if (line.key == "giants" && line.value.empty()) {
    set.giants = true;
    return {};
  }
  return store_list_value<RawSet>(set, set_keys, line);
}

}  // namespace

std::string_view theme_kind_label(ThemeKind kind) { return written(kind, kind_labels); }

Result<ThemeSet> read_theme_set(std::string_view text) {
  RawSet raw;
  std::uint32_t number = 0;
  while (auto line = next_list_line(text, number)) {
    if (Status read = read_set_line(raw, *line); !read) return std::unexpected(read.error());
  }
  // The id is checked first because the errors below it start with the id.
  if (!raw.id || !is_slug(*raw.id)) return fail("no theme id (lower-case letters, digits and dashes)");
  ThemeSet set;
  set.id = *raw.id;
  if (!raw.name || raw.name->empty()) return fail("{}: no name", set.id);
  if (!raw.short_name || raw.short_name->empty()) return fail("{}: no short", set.id);
  const std::optional<ThemeKind> kind = match_exact(raw.kind.value_or(""), kind_words);
  if (!kind) return fail("{}: kind is place, look or story", set.id);
  if (raw.members.empty()) return fail("{}: no fish", set.id);
  set.name = *raw.name;
  set.short_name = *raw.short_name;
  set.kind = *kind;
  set.members = std::move(raw.members);
  set.giants = raw.giants;
  return set;
}

// A set's index is its path's place in asset_paths, so adding or renaming an asset can shift the
// indices. The span stays valid because the vector is static and const.
std::span<const ThemeSet> theme_sets() {
  static const std::vector<ThemeSet> sets = [] {
    std::vector<ThemeSet> read;
    for (std::string_view path : asset_paths(fmt::format("{}/", themes_asset))) {
      Result<ThemeSet> set = read_theme_set(builtin_asset(path));
      if (!set) fatal(fmt::format("{}: {}", themes_asset, set.error().message));
      read.push_back(std::move(*set));
    }
    return read;
  }();
  return sets;
}

// `had` must be sorted, as both searches rely on it. With had {3, 5}, catching 7 gives now {3, 5,
// 7} and completes a set of 3 and 7. Catching 5 again leaves now equal to had, so nothing is
// completed.
std::vector<std::size_t> sets_completed_by(std::span<const std::uint64_t> had, std::uint64_t species) {
  std::vector<std::uint64_t> now(had.begin(), had.end());
  if (const auto at = std::ranges::lower_bound(now, species); at == now.end() || *at != species) {
    // Inserting at the lower bound keeps `now` sorted for binary_search.
    now.insert(at, species);
  }
  const auto all_in = [](const ThemeSet& set, std::span<const std::uint64_t> list) {
    return std::ranges::all_of(set.members, [&](const ThemeMember& member) {
      return std::ranges::binary_search(list, member.species);
    });
  };
  std::vector<std::size_t> completed;
  const std::span<const ThemeSet> sets = theme_sets();
  for (std::size_t i = 0; i < sets.size(); ++i) {
    if (!all_in(sets[i], had) && all_in(sets[i], now)) completed.push_back(i);
  }
  return completed;
}

}  // namespace kelvane
