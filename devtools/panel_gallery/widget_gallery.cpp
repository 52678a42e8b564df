/*
 * Lays out one frame of widgets by hand on a fixed grid and turns a frame's hit regions into lines
 * of text. The frame is filled through a canvas that refers to it, so widgets, icons and card all
 * append to the same draw list in the order they are called. Rows take their place from a row
 * number, and the icons and the card share the last row's top. The fonts passed in also measure
 * the text, so positions that follow a measured width move with them.
 */
#include "widget_gallery.h"

#include <array>
#include <cmath>

#include <fmt/format.h>

#include "base/decimal.h"
#include "ui/controls.h"
#include "ui/panel_text.h"
#include "ui/pills.h"
#include "ui/pixel_icons.h"
#include "ui/panel_sheet.h"
#include "menu/link_summary.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

constexpr float left_edge = 40.0f;  // L
constexpr float right_edge = 440.0f;  // R
constexpr float row_height = 48.0f;

// Row n starts at 24 + 48n and spans the content width: row 4 is (40, 216, 400, 48). Rows touch
// without a gap, so a taller row height moves every later row and can push the icons off the
// sheet.
PanelRect row_at(int n) {
  return {left_edge, 24.0f + row_height * static_cast<float>(n), right_edge - left_edge, row_height};
}

// Icons side by side in a 24-point band, each centred on the band's middle.
void draw_icon_line(Canvas& canvas, std::span<const PixelIcon* const> icons, float top) {
  float x = left_edge;
  const Vec4f colour = role_colour(canvas, theme_role::accent);
  for (const PixelIcon* icon : icons) {
    // Each icon pixel covers 2 points. An icon 9 pixels high is 18 points tall and starts 3 points
    // below top, which centres it in the 24-point band.
    const float h = 2.0f * static_cast<float>(icon->height());
    draw_icon(canvas.frame.draw, *icon, icon->height(), x, std::round(top + (24.0f - h) / 2.0f), 2.0f, colour);
    // Steps past the icon's own width plus an 8-point gap, so icons of different widths stay
    // evenly spaced: one 9 pixels wide moves x on by 26.
    x += 2.0f * static_cast<float>(icon->width()) + 8.0f;
  }
}

}  // namespace

PanelFrame gallery_frame(UiFonts& fonts, const LookState& look, std::uint32_t glass_look) {
  PanelFrame frame;
  // The cycling row stands hovered, so a hover glow shows.
  frame.hover_amounts.push_back({control_id(act::Run{command::Palette{Step::Next}}), 1.0f, 0.0f});
  Canvas canvas{frame, fonts, look, glass_look};
  // Pushed before the widgets so that the sheet's glass lies beneath them. It spans x 16 to 464
  // and y 8 to 632, just inside the 480 x 640 window.
  push_sheet(frame, {16.0f, 8.0f, 448.0f, 624.0f}, look, PanelAction{act::Panel{}});
  const float l = left_edge, r = right_edge;

  // The back action comes before the next action, so the empty one here leaves only the next
  // arrow; the row below swaps them.
  draw_stepper_row(canvas, row_at(0), l, r, "menu button", "40%", "hidden", std::nullopt,
                   PanelAction{act::Run{command::CogOpacity{Step::Next}}});
  draw_stepper_row(canvas, row_at(1), l, r, "menu button", "40%", "hidden",
                   PanelAction{act::Run{command::CogOpacity{Step::Back}}},
                   std::nullopt);
  search_field(canvas, row_at(2), l, r, "", "search settings", true, PanelAction{act::Search{}});
  draw_button_line(canvas, row_at(3), l, r, "default glass", "reset", PanelAction{act::GlassReset{}});

  const PanelRect switch_row = row_at(4);
  // The tag, badge and chip are chained by their widths with 12 points between them. A tag 40 wide
  // puts the badge at x 92, and a badge 20 wide then puts the chip at 124.
  const float tag = draw_tag(canvas, l, switch_row.y + 8.0f, "rare", theme_role::rare, 0.5f);
  draw_count_badge(canvas, l + tag + 12.0f, switch_row.y + 13.0f, 7);
  draw_chip(canvas, l + tag + 12.0f + badge_width(canvas, 7) + 12.0f, switch_row.y + 12.0f, "a chip");
  draw_toggle(canvas, switch_row, r, true, PanelAction{act::Switch{Switch::AgentPill}});

  const std::array<LabelledAction, 3> tabs{{
      {"Dive", PanelAction{act::SubTab{{SubTabChoice::Kind::Collection, Category::Window, PlaceTab::Dive}}}},
      {"Grid", PanelAction{act::SubTab{{SubTabChoice::Kind::Collection, Category::Window, PlaceTab::Grid}}}},
      {"Items", PanelAction{act::SubTab{{SubTabChoice::Kind::Collection, Category::Window, PlaceTab::Items}}}},
  }};
  // The chosen tab is named by its action, not by an index, so the action passed here has to be
  // one of those in tabs.
  draw_tab_bar(canvas, l, row_at(5).y, r - l, tabs, tabs[0].action, true);

  const PanelRect pill_row = row_at(6);
  const std::array<std::string, 1> agents{"ada"};
  // The pill's text is optional; with none, the pill is drawn with an empty label.
  draw_pill(canvas, {l, pill_row.y + 8.0f, 120.0f, 32.0f}, agent_pill_text(LinkLevel::Admin, agents).value_or(""),
            PanelAction{act::AgentPill{}}, false);
  const std::array<std::string, 2> keys{"ctrl", "K"};
  draw_key_caps(canvas, l + 136.0f, pill_row, keys);

  // Its action must stay the same as the one given to hover_amounts at the top, or the glow is no
  // longer tied to this row.
  draw_cycle_row(canvas, row_at(7), l, r, "menu look", "depth", PanelAction{act::Run{command::Palette{Step::Next}}});
  const std::array<LabelledAction, 2> buttons{
      {{"copy", PanelAction{act::GlassCopy{}}}, {"paste", PanelAction{act::GlassPaste{}}}}};
  draw_button_row(canvas, row_at(8).y, row_height, l, r, "glass line", buttons);
  const std::array<LabelledAction, 3> words{{
      {"caught", PanelAction{act::Show{ShowKind::Caught}}},
      {"patterns", PanelAction{act::Show{ShowKind::Patterns}}},
      {"school", PanelAction{act::Show{ShowKind::School}}},
  }};
  draw_segments(canvas, l, row_at(9).y + 4.0f, words, words[0].action);
  draw_tier_bar(canvas, row_at(10), l, r, "legendary", theme_role::legendary, 0, "2 of 9");

  const float icons_top = row_at(11).y;
  const std::array<const PixelIcon*, 9> first_line{&icon::aquarium, &icon::collection, &icon::items,
                                                   &icon::agents,   &icon::settings,   &icon::lab,
                                                   &icon::close,    &icon::report_bug, &icon::send_feedback};
  const std::array<const PixelIcon*, 9> second_line{&icon::back,     &icon::quit,     &icon::restart,
                                                    &icon::auto_resize, &icon::minimise, &icon::maximise,
                                                    &icon::restore,  &icon::caption_close, &icon::clock};
  draw_icon_line(canvas, first_line, icons_top);
  // The second line starts 28 points down: the 24-point band and a gap of 4.
  draw_icon_line(canvas, second_line, icons_top + 28.0f);

  const PanelRect card{288.0f, icons_top, 152.0f, 36.0f};
  push_card(frame.draw, look, card, 18.0f, std::nullopt, 1.0f, 1.0f, 1.0f);
  const Countdown countdown = format_countdown(1000, 3, true);
  const std::string card_text = fmt::format("{} \u00B7 {}", countdown.count, countdown.time);
  // Centres the text from its measured width and a 24-point line height, rounded to whole points.
  // Text 100 wide starts at x 314, and the line's top is at 558.
  push_text(canvas, card_text, std::round(card.x + (card.w - trimmed_width(canvas, card_text)) / 2.0f),
            std::round(card.y + (card.h - 24.0f) / 2.0f), role_colour(canvas, theme_role::ink));
  draw_tooltip(canvas, card, "a tooltip", gallery_width);
  return frame;
}

// Keeps the order of the frame's hits, one line for each, so two frames can be compared line by
// line.
std::vector<std::string> region_lines(const PanelFrame& frame) {
  std::vector<std::string> lines;
  lines.reserve(frame.hits.size());
  for (const HitRegion& hit : frame.hits) {
    const PanelRect& b = hit.rect;
    lines.push_back(fmt::format("region {},{},{},{} {}", shortest_decimal(b.x), shortest_decimal(b.y),
                                shortest_decimal(b.w), shortest_decimal(b.h), action_text(game_action(hit.action))));
  }
  return lines;
}

}  // namespace kelvane
