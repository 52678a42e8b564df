#pragma once
// The aquarium choice: which school swims in the tank, and its text form (the settings key
// "aquarium", the --aquarium option, the link and the report).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kelvane {

enum class AquariumMember : std::uint8_t {
  Caught = 0,  // every species the player has caught
  Theme = 1,   // one themed set; value: its index among the built-in themed sets
  Demo = 2,    // the fixed demo aquarium
  Preset = 3,  // one curated school; value: its index among the curated schools
  Mine = 4,    // the player's own school
  Saved = 5,   // one saved school; value: its position in the saved list, from 0
};

struct AquariumKind {
  AquariumMember member = AquariumMember::Caught;
  std::uint64_t value = 0;  // only for Theme, Preset and Saved
  friend bool operator==(const AquariumKind&, const AquariumKind&) = default;
};

// Whether the member carries a value that tells two choices apart: Theme, Preset and Saved.
bool has_payload(AquariumMember member);

// The ids that "school:ID" and "theme:ID" are looked up in, in list order.
struct AquariumIds {
  std::span<const std::string> schools;
  std::span<const std::string> themes;
};

// The curated schools' and the themed sets' ids as the program ships them.
AquariumIds builtin_aquarium_ids();

// Compared byte for byte, no trimming: "demo", "mine", "caught", "saved:N" (an optional "+" and
// digits, fitting 64 bits), "school:ID" or "theme:ID" naming the first entry with that id.
std::optional<AquariumKind> parse_aquarium(std::string_view text, const AquariumIds& ids);

// The text that parse_aquarium reads back as the same choice. The index of a theme or curated
// school must name an entry of its list.
std::string aquarium_setting_text(const AquariumKind& kind, const AquariumIds& ids);

// What the player sees: "Caught", the themed set's short name, "Demo", the curated school's name,
// "Mine", "Saved". The index of a theme or curated school must name a built-in one.
std::string aquarium_label(const AquariumKind& kind);

// The member's name, with the payload of Theme, Preset and Saved in parentheses: "Theme(3)".
std::string aquarium_debug_text(const AquariumKind& kind);

}  // namespace kelvane
