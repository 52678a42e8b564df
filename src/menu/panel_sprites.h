#pragma once
// The fish the panel itself shows (cards, tiles, the school's rows), as the renderer's overlay
// sprites, and the labels beside fish easing to their new places. Both run once a frame after the
// panel is built, with the frame step that moved the world.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "menu/menu_state.h"
#include "render/frame_lists.h"
#include "ui/panel_frame.h"

namespace kelvane {

// The fish singled out on the panel: its species and how far its highlight has come (0 to 1).
struct SingledOut {
  std::uint64_t id = 0;
  float amount = 0.0f;
};

// The school page shows (the menu open on the Aquarium's School tab, no card, no page over it) and
// the species is in the school's `owned` list.
bool school_page_shows_species(const MenuState& menu, std::span<const std::uint64_t> owned, std::uint64_t species);

// The new-fish highlight of the frame: the tile fill a first catch arms (`MenuCues::second`), while
// the school page shows its species; its amount eases in over 1.2 s while running, 0 while waiting.
std::optional<SingledOut> new_fish_highlight(const MenuState& menu, std::span<const std::uint64_t> owned);

// One overlay sprite for each `cmd::FishPicture` of the frame: in a group still opening it takes
// the smallest fade of the groups that hold it; inside the page's scrolling body it is drawn
// clipped to the body's view; the singled-out species glows by its amount, and the filling one's
// colours rise as far as the fill has come. Sorted stably plain before silhouette, then the
// singled-out last, so the runs stay few and the highlight lies on top.
std::vector<OverlaySprite> scene_item_list(const PanelFrame& frame, double time, float dpr,
                                           std::optional<SingledOut> highlight, std::optional<TileFill> fill = std::nullopt);

// Each wanted label closes 1 - e^(-dt / 0.08) of its way from where it stood, at most 600 points a
// second; a new one starts at its place; one no longer wanted is gone.
void ease_value(std::vector<LabelPlace>& stored, std::span<const LabelPlace> wanted, float dt);

}  // namespace kelvane
