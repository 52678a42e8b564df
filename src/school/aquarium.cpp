#include "school/aquarium.h"

#include <fmt/format.h>

#include "base/decimal.h"
#include "base/error.h"

namespace kelvane {

namespace {

std::optional<std::uint64_t> position_of(std::span<const std::string> ids, std::string_view id) {
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] == id) return i;
  }
  return std::nullopt;
}

}  // namespace

std::optional<AquariumKind> parse_aquarium(std::string_view text, const AquariumIds& ids) {
  if (text == "demo") return AquariumKind{AquariumMember::Demo, 0};
  if (text == "mine") return AquariumKind{AquariumMember::Mine, 0};
  if (text == "caught") return AquariumKind{AquariumMember::Caught, 0};
  if (text.starts_with("saved:")) {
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
    case AquariumMember::Preset:
      if (kind.value >= ids.schools.size()) fatal("an aquarium choice names no curated school");
      return "school:" + ids.schools[kind.value];
    case AquariumMember::Theme:
      if (kind.value >= ids.themes.size()) fatal("an aquarium choice names no themed set");
      return "theme:" + ids.themes[kind.value];
  }
  fatal("an aquarium choice of no known kind");
}

}  // namespace kelvane
