#pragma once
// The school editor's head on the Aquarium's Compose tab: the way back and the title, the editor's
// buttons (Swim and Save as…, or Save and Cancel while a saved school changes), the name field, the
// fish count against what suits the screen, and the note. Rebuilt every frame from the menu state.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ui/canvas.h"

namespace kelvane {

struct MenuState;

// The flags word: bit 0 swimming, bit 8 can swim, bit 16 has fish, bit 24 editing. A head whose low
// byte is 2 holds no buttons (they have a row of their own).
inline constexpr std::uint32_t compose_swimming = 1u;
inline constexpr std::uint32_t compose_can_swim = 1u << 8;
inline constexpr std::uint32_t compose_has_fish = 1u << 16;
inline constexpr std::uint32_t compose_editing = 1u << 24;
inline constexpr std::uint32_t compose_no_buttons = 2u;

namespace compose {
struct Head {
  std::string_view title;
  std::uint32_t flags = 0;
  friend bool operator==(const Head&, const Head&) = default;
};
struct Buttons {
  std::uint32_t flags = 0;
  friend bool operator==(const Buttons&, const Buttons&) = default;
};
struct Name {
  std::string typed;
  std::string placeholder;
  bool focused = false;
  friend bool operator==(const Name&, const Name&) = default;
};
struct Count {
  std::uint64_t fish = 0;
  float weight = 0.0f;
  float capacity = 0.0f;
  friend bool operator==(const Count&, const Count&) = default;
};
struct Line {
  std::string text;
  friend bool operator==(const Line&, const Line&) = default;
};
}  // namespace compose

using ComposeRow = std::variant<compose::Head, compose::Buttons, compose::Name, compose::Count, compose::Line>;

float compose_row_height(const ComposeRow& row);

// How many fish suit a tank of this size in points: 90 fill 1920 × 1080, never under 10.
float school_capacity(float tank_width, float tank_height);

// The rows in page order for the editor width and the tank's size in points.
std::vector<ComposeRow> build_compose_rows(const Canvas& canvas, const MenuState& menu, float width, float tank_width,
                                           float tank_height);

// One row in its rectangle between the column's left and right edges, with its hit regions.
void draw_compose_row(Canvas& canvas, const PanelRect& rect, float left, float right, const ComposeRow& row);

// The shown buttons right to left from `right`; the x 8 points left of the leftmost (or `right`).
float draw_compose_buttons(Canvas& canvas, float top, float right, std::uint32_t flags);

}  // namespace kelvane
