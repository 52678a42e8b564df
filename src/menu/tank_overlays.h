#pragma once
// What the panel frame draws straight over the tank beside the panel, tied to fish: the selection
// ring and name card of a selected cast fish, and, while the catch lab runs and the panel is
// closed, the lab's key hints at the bottom, its fish's catch rings and a label beside each, kept
// clear of each other, the hints and Zazirav.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ui/canvas.h"
#include "menu/menu_state.h"
#include "school/vec2.h"

namespace kelvane {

struct World;
struct Fish;

// The selected fish when it swims (not leaving) and the school's entry of it names the same key.
const Fish* selected_cast_fish(const World& world, const MenuState& menu, const PanelInputs& in);

// The selection ring round the fish; whether it was drawn (the card follows it).
bool draw_cast_fish_ring(Canvas& canvas, const World& world, const MenuState& menu, const PanelInputs& in);

// The card's lines: name, role, school, then the member's own text wrapped; its size.
struct FishCardText {
  std::string name;
  std::string role;
  std::string school;
  std::vector<std::string> wrapped;
  float width = 0.0f;
  float height = 0.0f;
};
FishCardText fish_card_text(const Canvas& canvas, const CastFish& member);

// The card's left and top beside a fish at its trailing position (fx, fy) of display scale
// `scale`, in the band beside the open panel (`layout`: the panel's rectangles) away from the menu
// corner.
PanelPoint place_fish_card(float fx, float fy, float scale, float width, float height, const PanelInputs& in,
                           bool open, std::span<const PanelRect> layout);

// The card of the ringed fish, with its `Panel` region and its layer entry (kind 10).
void draw_cast_fish_card(Canvas& canvas, const World& world, const MenuState& menu, const PanelInputs& in,
                         std::span<const PanelRect> layout);

// The key hints' lines, top to bottom.
std::vector<std::string> lab_hint_lines(const LabOverlay& lab);

// A label's place: its rectangle and what the next frame remembers.
struct LabelSpot {
  PanelRect rect;
  LabelPlace place;
};

// Places one label of `width` × `height` beside the fish at its trailing position: the remembered
// place first, then 24 candidates above and below in widening rings, the first clear one or the
// least covered. The label's rectangle joins `obstacles`.
LabelSpot place_lab_label(const std::string& key, Vec2 fish, float width, float height,
                          std::vector<PanelRect>& obstacles, const std::optional<LabelPlace>& remembered,
                          const PanelInputs& in);

// Whether the catch lab's overlays show: over the closed menu, while its hints are on.
bool lab_overlays_shown(const MenuState& menu, const PanelInputs& in);

// The catch lab's hints, rings and labels, for the lab's fish on show; the labels keep clear of
// `kept_clear` (where Zazirav's bubble lies this frame, the "new" tags, and the controls and cards
// over the tank) and of each other.
void draw_lab_overlays(Canvas& canvas, const World& world, const MenuState& menu, const PanelInputs& in,
                       std::span<const PanelRect> kept_clear);

}  // namespace kelvane
