#pragma once
// Themed sets: built-in, named groups of species to collect (assets/themes), each of which can
// also swim as the aquarium.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace kelvane {

enum class ThemeKind : std::uint8_t { Place = 0, Look = 1, Story = 2 };

// "PLACE", "LOOK", "STORY": the kind as the set cards show it.
std::string_view theme_kind_label(ThemeKind kind);

inline constexpr std::uint64_t max_theme_count = 4;  // fish of one member that swim

struct ThemeMember {
  std::uint64_t species = 0;  // 0 to 106
  std::uint64_t count = 1;    // 1 to 4
  friend bool operator==(const ThemeMember&, const ThemeMember&) = default;
};

struct ThemeSet {
  std::string id;          // what "theme:ID" names
  std::string name;        // on cards
  std::string short_name;  // the aquarium's label, and wherever the name does not fit
  ThemeKind kind = ThemeKind::Place;
  std::vector<ThemeMember> members;  // in file order, each species once, at least one
  bool giants = false;
  friend bool operator==(const ThemeSet&, const ThemeSet&) = default;
};

// One set text: `theme`, `name`, `short` and `kind` once each, a bare `giants`, and `fish SLUG N`
// lines. The error names the line where there is one.
Result<ThemeSet> read_theme_set(std::string_view text);

// The built-in sets in table order (the position is the set's index), read once on first use;
// broken built-in data stops the program.
std::span<const ThemeSet> theme_sets();

// The indices of the sets, ascending, that catching `species` completes. `had` is every species
// the player had before the catch (pack species and caught ones), ascending without repeats.
std::vector<std::size_t> sets_completed_by(std::span<const std::uint64_t> had, std::uint64_t species);

}  // namespace kelvane
