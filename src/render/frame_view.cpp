/*
 * Fills the View for one frame: size, water, rims, outline and glass dials. The menu's palette and
 * the tank's are picked separately, since the two can be light and dark independently. Blue ink
 * comes last because it overwrites colours set earlier.
 */
#include "render/frame_view.h"

#include "render/panel_colour.h"
#include "theme/palette.h"

namespace kelvane {
namespace {

constexpr std::uint32_t deep_water = 0x06141B;
constexpr std::uint32_t foam = 0xF4FBFA;
constexpr std::uint32_t paper = 0xF6F5EF;

}  // namespace

View frame_view(float width, float height, float dpr, const LookState& look, const ViewDials& dials) {
  View v;
  v.size = {width, height};
  v.dpr = dpr;
  v.vignette = 0.35f;
  v.water_top = panel_colour(0x112D3C);
  v.water_bottom = panel_colour(deep_water);
  v.focus = panel_colour(0xD8F3F0);
  const ThemePalette& menu = palette_for(look.light);
  v.shade = panel_colour(theme_colour(menu, theme_role::shade));
  v.outline = panel_colour(theme_colour(menu, theme_role::muted));
  // The rims follow the tank's own look, not the menu's.
  const ThemePalette& tank = palette_for(look.aquarium_look == Look::Light);
  constexpr std::uint64_t tiers_in_order = 0x04'03'02'01'00;  // one selector a byte, tier t picks tier t
  const std::array<Rgba, 5> marks = tint_colours(tank, tiers_in_order);
  // There are five colours in marks, so tier_count must not exceed five.
  for (std::size_t t = 0; t < tier_count; ++t) v.marks[t] = panel_colour(marks[t]);
  v.shadow = panel_colour(palette_shadow(menu));
  v.far = {0.0f, 0.0f, 0.0f, 1.0f};
  // Natural sets neither line nor fringe, so both keep the View's starting values; only TwoTone
  // and Halo set a fringe.
  switch (look.fish_outline) {
    case FishOutline::Natural: break;
    case FishOutline::Light: v.line = panel_colour(foam); break;
    case FishOutline::TwoTone: v.line = panel_colour(deep_water); v.fringe = panel_colour(foam, 1.0f); break;
    case FishOutline::Halo: v.line = panel_colour(deep_water); v.fringe = panel_colour(0xFFFFFF, 2.0f); break;
    case FishOutline::Dark: v.line = panel_colour(deep_water); break;
  }
  v.liquid = dials.liquid;
  v.liquid2 = {dials.bend, 0.0f, 0.0f, 0.0f};
  // Without a lens the View's own default stays; ui_program takes a first component above 0 as on.
  if (dials.lens) v.lens = *dials.lens;
  // Has to follow the outline switch, or the chosen outline would be drawn over the paper.
  if (look.blue_ink) {
    v.vignette = 0.0f;
    v.water_top = v.water_bottom = v.far = panel_colour(paper);
    v.line = v.fringe = {};
    v.ink = panel_colour(0x1F3CA6);
  }
  return v;
}

}  // namespace kelvane
