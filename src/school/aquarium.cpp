/*
 * Turns an aquarium choice into setting text and back, and into the words shown for it. A choice
 * is a member and a number. For a preset or a theme the number is a position in a built-in list,
 * but the text carries the row's id, so a saved choice still finds its row if the list is
 * reordered. Text that fits no choice gives nothing, while a position outside its list is fatal.
 */
#include "school/aquarium.h"

#include <array>

#include <fmt/format.h>

#include "base/decimal.h"
#include "base/error.h"
#include "school/schools.h"
#include "species/theme_sets.h"

namespace kelvane {

namespace {

std::optional<std::uint64_t> position_of(std::span<const std::string> ids, std::string_view id) {
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] == id) return i;
  }
  return std::nullopt;
}

// Indexed by the member's numeric value, so the names must stay in the order of the enum.
constexpr std::array<std::string_view, 6> member_names{"Caught", "Theme", "Demo", "Preset", "Mine", "Saved"};

std::string_view member_name(AquariumMember member) {
  const auto at = static_cast<std::size_t>(member);
  if (at >= member_names.size()) fatal("an aquarium choice of no known kind");
  return member_names[at];
}

template <class Row>
const Row& entry_of(std::span<const Row> rows, const AquariumKind& kind, std::string_view what) {
  if (kind.value >= rows.size()) fatal(fmt::format("an aquarium choice names no {}", what));
  return rows[kind.value];
}

}  // namespace

AquariumIds builtin_aquarium_ids() {
  // Built on the first call and kept for the life of the program, so an answer that views the
  // lists stays valid.
  static const std::vector<std::string> school_ids = [] {
    std::vector<std::string> ids;
    for (const CuratedSchool& school : curated_schools()) ids.push_back(school.id);
    return ids;
  }();
  static const std::vector<std::string> theme_ids = [] {
    std::vector<std::string> ids;
    for (const ThemeSet& set : theme_sets()) ids.push_back(set.id);
    return ids;
  }();
  return AquariumIds{school_ids, theme_ids};
}

std::optional<AquariumKind> parse_aquarium(std::string_view text, const AquariumIds& ids) {
  if (text == "demo") return AquariumKind{AquariumMember::Demo, 0};
  if (text == "mine") return AquariumKind{AquariumMember::Mine, 0};
  if (text == "caught") return AquariumKind{AquariumMember::Caught, 0};
  if (text.starts_with("saved:")) {
    // The 6 is the length of the prefix and must change with it. "saved:3" gives Saved with 3,
    // without a check that such a school exists.
    const std::optional<std::uint64_t> n = read_whole_u64(text.substr(6));
    if (!n) return std::nullopt;
    return AquariumKind{AquariumMember::Saved, *n};
  }
  if (text.starts_with("school:")) {
    const std::optional<std::uint64_t> i = position_of(ids.schools, text.substr(7));
    if (!i) return std::nullopt;
    return AquariumKind{AquariumMember::Preset, *i};
  }
  if (text.starts_with("theme:")) {
    const std::optional<std::uint64_t> i = position_of(ids.themes, text.substr(6));
    if (!i) return std::nullopt;
    return AquariumKind{AquariumMember::Theme, *i};
  }
  return std::nullopt;
}

std::string aquarium_setting_text(const AquariumKind& kind, const AquariumIds& ids) {
  switch (kind.member) {
    case AquariumMember::Caught: return "caught";
    case AquariumMember::Demo: return "demo";
    case AquariumMember::Mine: return "mine";
    case AquariumMember::Saved: return fmt::format("saved:{}", kind.value);
    case AquariumMember::Preset: return "school:" + entry_of(ids.schools, kind, "curated school");
    case AquariumMember::Theme: return "theme:" + entry_of(ids.themes, kind, "themed set");
  }
  // Reached only by a member value outside the cases above.
  fatal("an aquarium choice of no known kind");
}

std::string aquarium_label(const AquariumKind& kind) {
  switch (kind.member) {
    case AquariumMember::Preset: return entry_of(curated_schools(), kind, "curated school").name;
    case AquariumMember::Theme: return entry_of(theme_sets(), kind, "themed set").short_name;
    // A saved school reads just "Saved", without its number.
    default: return std::string(member_name(kind.member));
  }
}

bool has_payload(AquariumMember member) {
  return member == AquariumMember::Theme || member == AquariumMember::Preset || member == AquariumMember::Saved;
}

// Gives "Saved(3)" for a member with a number and "Demo" for one without.
std::string aquarium_debug_text(const AquariumKind& kind) {
  if (!has_payload(kind.member)) return std::string(member_name(kind.member));
  return fmt::format("{}({})", member_name(kind.member), kind.value);
}

}  // namespace kelvane
