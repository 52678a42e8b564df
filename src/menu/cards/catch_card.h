#pragma once
// The catch card: when a catch lands the fish rises in its landing bubble and a glass card pops
// out beside it ("New fish" or "New record" with the rarity tag, the name, the length with the
// weight, a mark for a notably small or large catch). It follows the bubble; when the bubble has
// gone it is thrown aside, fades, and a burst of bubbles plays where the fish was. The card is the
// landed catch's `SizeLabel`; `step_catch_card` keeps it from frame to frame and the panel builder
// draws it over the tank.

#include <cstdint>
#include <string>

#include "ui/canvas.h"
#include "menu/menu_state.h"
#include "school/vec2.h"
#include "species/sizes.h"
#include "tuning/tune.h"

namespace kelvane {

struct World;

// The bubble a landed fish rises in: forming (0) on the first leg of its release swim, breaking (1)
// on the second, none (2) once it swims free.
struct LandingBubble {
  std::uint32_t phase = 2;
  float progress = 0.0f;
  Vec2 centre;
  float radius = 0.0f;
};

// The bubble of the first fish on a release swim; phase 2 when there is none.
LandingBubble landing_bubble(const World& world, const Landing& landing);

// One frame of the card: it ages, follows the bubble while there is one (keeping its speed and its
// radius's rate), then closes. False once its fade and burst are over: the caller drops it.
bool step_catch_card(SizeLabel& card, float dt, const World& world, const Landing& landing);

// How the card is drawn: following the bubble (with the overlay's visibility, the bubble's centre
// and radius) or on its own (the bubble gone, or closing).
struct CardMode {
  enum class Kind : std::uint8_t { Following, Standalone };
  Kind kind = Kind::Standalone;
  float visibility = 0.0f;
  Vec2 centre;
  float radius = 0.0f;
};

// The card's words.
struct CatchLengthText {
  std::string number;  // "45.3", "1.23"
  std::string unit;    // "cm" or "m"
};
CatchLengthText catch_length_text(std::uint32_t length_mm);
std::string catch_weight_text(float grams);
// "New fish", "New record", or empty.
std::string catch_badge(const SizeLabel& card);

// The card's text styles beside the glance title.
inline constexpr TextStyle badge_style = CARD_12;
inline constexpr TextStyle number_style = CARD_26;
inline constexpr TextStyle unit_style = CARD_15;
inline constexpr TextStyle weight_style = CARD_13;

// The pop of the card: its scale, stretch and squash `s` seconds after it is due.
struct CardPop {
  float scale = 0.0f;
  float stretch = 1.0f;
  float squash = 0.0f;
};
CardPop catch_card_pop(float s, bool animations_off);

// The top of a text of size z standing on the baseline of a size-26 number on a 32-point line, in
// the card's face (`ui_fonts`' units per em, ascender and descender): where the unit and weight go.
float card_baseline(const UiFonts& fonts, float z);

// Draws the card in its mode; nothing while its visibility is 0. No control.
void draw_catch_glance(Canvas& canvas, const SizeLabel& card, const CardMode& mode, const Landing& landing,
                       const PanelInputs& geometry, bool menu_open, bool animations_off);

// The panel builder's card call: with a card, the card in its mode, the lens ring round the bubble
// while it follows it, and the burst once it closes.
void draw_menu_catch_card(Canvas& canvas, const World& world, const MenuState& menu, const PanelInputs& geometry);

// While the card follows the bubble and the menu is closed, the bubble's square raises `CatchBubble`.
void register_catch_bubble(Canvas& canvas, const World& world, const MenuState& menu, const PanelInputs& in);

}  // namespace kelvane
