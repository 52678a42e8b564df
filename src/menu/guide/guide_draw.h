#pragma once
// Zazirav's bubble on the panel: a glass speech card beside him with a tail pointing at him, his
// words and his buttons. The four-page tour is a larger card with a header, a page body and a page
// turner; every other bubble is a short card of wrapped lines and a row of buttons. Nothing here
// changes the guide: the buttons carry `Zazirav` actions that the frame's owner applies.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/canvas.h"
#include "menu/guide/guide_bubble.h"
#include "menu/menu_state.h"
#include "menu/panel_action.h"

namespace kelvane {

// One laid-out line of a tour page and the height it takes.
struct BubbleLine {
  enum class Kind : std::uint8_t { Title, Text, Gap, Count, Label };
  Kind kind = Kind::Gap;
  std::string text;  // Title, Text; a Label's label
  std::uint8_t role = 2;
  float height = 0.0f;
  std::string right;  // a Label's right-hand text; empty for key caps
  bool keys = false;  // a Label whose right side is the hotkey's caps
  bool stacked = false;
};

struct GuidePageItem {
  enum class Kind : std::uint8_t { Body, Aside, Count, KeyRow, InfoRow };
  Kind kind = Kind::Body;
  std::string_view key;
  std::string_view right_key;  // InfoRow
};

struct GuidePage {
  std::string_view title_key;
  std::vector<GuidePageItem> items;
};

// The tour's four pages.
const std::array<GuidePage, 4>& guide_pages();

// The key's paragraphs (cut at blank lines, white space collapsed), each a gap of 8 and its lines
// wrapped to `width` in the body style.
void split_paragraphs(Canvas& canvas, float width, std::vector<BubbleLine>& lines, std::string_view key,
                      std::uint8_t role);

std::vector<BubbleLine> guide_page_lines(Canvas& canvas, const GuidePage& page, float width,
                                         std::span<const std::string> keys, MenuCorner corner);

// Where a bubble points: at its anchor, the tail aimed at the live point.
struct BubbleTarget {
  bool pointing = false;
  Vec2 anchor;
  Vec2 aim;
};

// Where a w × h card stands: above him when there is room, else below, else beside; unanchored,
// at the foot of the window away from the menu's corner.
PanelRect guide_bubble_spot(float w, float h, const BubbleTarget& target, const PanelInputs& in);

// That place when it meets none of `keep_clear` (the controls that stay pressable around it), else
// the clear place nearest it inside the window; none when there is none.
std::optional<PanelRect> clear_bubble_spot(float w, float h, const BubbleTarget& target, const PanelInputs& in,
                                           std::span<const PanelRect> keep_clear);

// The widest stretch of the window's width, 8 points from its edges, that no rectangle of
// `keep_clear` reaches within 8 points.
float free_stretch(const PanelInputs& in, std::span<const PanelRect> keep_clear);

// Pushes the card (with its tail, unless the tail would reach onto `keep_clear`) and a `Panel`
// region over it.
void push_guide_card(Canvas& canvas, const PanelRect& card, float opacity, const BubbleTarget& target,
                     std::span<const PanelRect> keep_clear);

// The tail's tip for a card and the point it aims at; none within 40 points.
std::optional<Vec2> bubble_tail(const PanelRect& card, Vec2 aim);

struct TextSpec {
  std::string text;
  std::uint8_t role = 2;
};

struct GuideButtonSpec {
  PanelAction action;
  std::string label;
  bool primary = false;
};

// The buttons that fit a window `width` wide: the first ones go while the row does not fit.
std::vector<GuideButtonSpec> fitting_buttons(Canvas& canvas, std::vector<GuideButtonSpec> buttons, float width);

// A short card: wrapped texts and a row of buttons, standing clear of `keep_clear`, narrower when
// only a narrower card finds room. With no room, nothing while the menu is open, else where it
// would stand.
void draw_guide_bubble(Canvas& canvas, std::span<const TextSpec> texts, std::span<const GuideButtonSpec> buttons,
                       const BubbleTarget& target, const PanelInputs& in, std::span<const PanelRect> keep_clear,
                       bool menu_open);

// The shown bubble, if any. `live`: Zazirav where he swims now. `wild_caught` and `wild_total` fill
// the tour's count row. `keep_clear`: the controls that stay pressable, which no bubble covers; a
// bubble that finds no room beside the open menu is not drawn this frame.
void draw_guide(Canvas& canvas, const GuideState& guide, std::optional<Vec2> live, const PanelInputs& in,
                bool menu_open, std::uint32_t wild_caught, std::uint32_t wild_total,
                std::span<const PanelRect> keep_clear = {});

}  // namespace kelvane
