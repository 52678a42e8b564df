#pragma once
// The rows that pages choosing which species swim are built of (the fish picker column, the
// custom school cards): eleven kinds, stacked by `showcase_row_spacing` and drawn by
// `draw_showcase_row`. Plain values, rebuilt by their page every frame.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "ui/canvas.h"
#include "menu/panel_action.h"

namespace kelvane {

struct Chip {
  float x = 0.0f;  // from the column's left edge
  std::uint8_t kind = 0;
  std::uint8_t value = 0;
  bool selected = false;
  friend bool operator==(const Chip&, const Chip&) = default;
};

struct RowButton {
  std::string label;
  std::optional<PanelAction> id;  // none: dimmed, no hit region
  float x = 0.0f;
  friend bool operator==(const RowButton&, const RowButton&) = default;
};

struct StripTile {
  std::uint64_t species = 0;
  std::uint64_t count = 0;
  std::uint8_t rarity = 0;
  bool in = false;
  bool is_new = false;
  float x = 0.0f;
  friend bool operator==(const StripTile&, const StripTile&) = default;
};

// A species strip's card: shown with its controls, shown "on hold" while the list cannot be edited, or
// none (the strip alone).
enum class StripCard : std::uint8_t { Open, OnHold, StripOnly };

namespace row {
struct Caption {
  std::string text;
  friend bool operator==(const Caption&, const Caption&) = default;
};
struct Heading {
  std::string_view text;
  friend bool operator==(const Heading&, const Heading&) = default;
};
struct Search {
  std::string text;
  bool focused = false;
  friend bool operator==(const Search&, const Search&) = default;
};
struct Chips {
  std::vector<Chip> chips;
  std::optional<std::string_view> label;
  bool school = false;  // the In chip reads "in the school"
  friend bool operator==(const Chips&, const Chips&) = default;
};
struct Buttons {
  std::vector<RowButton> buttons;
  friend bool operator==(const Buttons&, const Buttons&) = default;
};
struct CountApply {
  std::optional<PanelAction> apply;
  std::uint64_t count = 0;
  friend bool operator==(const CountApply&, const CountApply&) = default;
};
struct Line {
  std::string text;
  friend bool operator==(const Line&, const Line&) = default;
};
struct GroupToggle {
  std::uint64_t in = 0;
  std::uint64_t total = 0;
  std::uint8_t group = 0;  // 0 to 4 a rarity, 5 originals, 6 exotic
  friend bool operator==(const GroupToggle&, const GroupToggle&) = default;
};
struct RarityHeader {
  std::uint64_t total = 0;
  std::uint64_t in = 0;
  std::uint8_t rarity = 0;
  friend bool operator==(const RarityHeader&, const RarityHeader&) = default;
};
struct SpeciesStrip {
  std::vector<StripTile> strip;
  std::uint64_t card_species = 0;
  std::uint64_t count = 0;
  std::uint32_t caught = 0;
  std::uint8_t rarity = 0;
  bool in = false;
  bool compact = false;
  bool school = false;
  StripCard card_mode = StripCard::Open;
  float strip_height = 0.0f;
  friend bool operator==(const SpeciesStrip&, const SpeciesStrip&) = default;
};
struct Note {
  std::vector<std::string> lines;
  friend bool operator==(const Note&, const Note&) = default;
};
}  // namespace row

// The kinds in their fixed order (the index is the kind number).
using ShowcaseRow = std::variant<row::Caption, row::Heading, row::Search, row::Chips, row::Buttons, row::CountApply,
                                 row::Line, row::GroupToggle, row::RarityHeader, row::SpeciesStrip, row::Note>;

struct RowSpacing {
  float gap = 0.0f;
  float height = 0.0f;
  friend bool operator==(const RowSpacing&, const RowSpacing&) = default;
};

// The gap above a row (after `previous`, none for the first) and the row's height.
RowSpacing showcase_row_spacing(const ShowcaseRow& row, const ShowcaseRow* previous);

// The height of a strip's species card (the card species' picture box, its lines and controls).
float species_card_height(const row::SpeciesStrip& strip);
// The card's picture box: three points a cell of the species' height, at least 48 when compact.
float species_card_box(const row::SpeciesStrip& strip);

// A picker chip's id: its kind and value as the two bytes of the Chip payload.
PanelAction chip_action(std::uint8_t kind, std::uint8_t value);
std::string_view showcase_chip_label(std::uint8_t kind, std::uint8_t value, bool school);
// The width of a chip or button with this label: whole steps of 4 around its visible width.
float label_slot_width(const Canvas& canvas, std::string_view label);

}  // namespace kelvane
