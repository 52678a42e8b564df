#pragma once
// The fish glance's card: the glass card that springs out of a glanced fish with its name, rarity,
// how many swim in the school, where it lives and three short words (typical length, how it moves
// on the line, its temper), the pixel ring that pops round the fish before it, and the burst of
// bubbles when it goes. Also the card placement and the glass card the catch card shares, and the
// typical length text the fish card's chips use. Nothing lasts between frames.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/canvas.h"
#include "menu/cards/glance.h"
#include "menu/menu_state.h"

namespace kelvane {

struct World;

// The cards' text styles: the name, and the small words.
inline constexpr TextStyle glance_title = DISPLAY;
inline constexpr TextStyle glance_body = BODY;

// A species' typical length: "{} cm" under 100 cm, else "{} m" to one decimal at most; none for a
// species without one.
std::optional<std::string> species_length_text(std::uint64_t species);

// How the species moves on the line ("fast", "lunging", "darting", ...; "calm" for a species that
// never darts), from its row of the dart table.
std::string_view move_word(std::uint64_t species);

// The home row of a facts range: the part before " from ", without trailing commas, on one line
// (cut with "…" when it wraps).
std::string glance_home(const Canvas& canvas, std::string_view range);

struct GlanceWords {
  std::string name;                 // cut to 280 points
  std::string school;               // "in your school, ×{}"
  std::vector<std::string> chips;   // length, move, temper: those the species has
  std::optional<std::string> home;  // none without facts
  std::uint8_t rarity = 0;
};

GlanceWords glance_words(const Canvas& canvas, std::uint64_t species, std::uint64_t school_count);

// The card's size for its words: a width in steps of 4 and a height of 80, 104 or 128.
struct CardSize {
  float width = 0.0f;
  float height = 0.0f;
};
CardSize glance_card_size(const Canvas& canvas, const GlanceWords& words);

struct GlancePlace {
  PanelRect rect;
  bool on_right = true;
};

// Where a card of w × h goes beside the circle (x, y, r): right of it unless that passes the
// window's edge and the left fits, clamped into the window, and clear of the menu button.
GlancePlace place_glance_card(float x, float y, float r, float w, float h, const PanelInputs& geometry);

// A small word of a card: the glance body style in a role's colour at `alpha`.
void push_glance_text(Canvas& canvas, float x, float y, std::string text, std::uint8_t role, float alpha);

// The glass ring a card carries round its fish.
struct LensRing {
  PanelPoint centre;
  float radius = 0.0f;
};

// A glass card: alpha tint × visibility, the ring's width 20 × stretch.
void push_glass_card(Canvas& canvas, const PanelRect& rect, float radius, const std::optional<LensRing>& ring,
                     float stretch, float tint_alpha, float visibility);

// The card grown out of (fx, fy) toward its place by o = min(scale, 1), squashed, its near edge
// kept: the left one for a card on the right, the right one for a card on the left.
PanelRect grown_card(const GlancePlace& place, float fx, float fy, float scale, float squash);

// What the fish glance's card reads of the game beyond the glance.
struct GlanceCardSetting {
  std::uint64_t school_count = 1;
  bool menu_open = false;
  bool animations_off = false;
  float splash_for = 0.0f;  // the live tuning's landing burst
  float splash = 0.0f;
};

// The card, its ring or its burst for the glance, and its control (`Glance` with the species) once
// it has been open 0.6 s; nothing for a species that is not wild.
void draw_fish_glance(Canvas& canvas, const GlanceState& glance, const PanelInputs& geometry,
                      const GlanceCardSetting& setting);

// The panel builder's call: the menu's glance with the school's count of its species.
void draw_menu_glance(Canvas& canvas, const World& world, const MenuState& menu, const PanelInputs& geometry);

}  // namespace kelvane
