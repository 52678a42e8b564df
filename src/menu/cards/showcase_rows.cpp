/*
 * Gives each row kind its gap and height, sizes the species card and label slots, and supplies a
 * chip's action and words. The heights have to agree with the offsets used when the rows are
 * drawn.
 */
#include "menu/cards/showcase_rows.h"

#include <algorithm>
#include <array>

#include "render/species_pictures.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

// Rows after which a chip or button line keeps 8 points off.
bool keeps_gap_before_controls(const ShowcaseRow* previous) {
  if (previous == nullptr) return false;
  return std::holds_alternative<row::Caption>(*previous) || std::holds_alternative<row::Search>(*previous) ||
         std::holds_alternative<row::Chips>(*previous) || std::holds_alternative<row::Buttons>(*previous) ||
         std::holds_alternative<row::SpeciesStrip>(*previous);
}

}  // namespace

float species_card_box(const row::SpeciesStrip& s) {
  const float box = 3.0f * picture_frame(static_cast<std::size_t>(s.card_species)).height;
  return s.compact ? std::max(box, 48.0f) : box;
}

float species_card_height(const row::SpeciesStrip& s) {
  // The 96 is two text lines of 24 and a 48 point control band, which a compact card sets beside
  // the picture; the 24 is padding. A species 20 cells high gives 180, or 84 when compact.
  return (s.compact ? 0.0f : 96.0f) + species_card_box(s) + 24.0f;
}

RowSpacing showcase_row_spacing(const ShowcaseRow& r, const ShowcaseRow* previous) {
  const bool first = previous == nullptr;
  // The numbers are positions in the ShowcaseRow variant, so reordering its kinds breaks this
  // switch. A newly added kind would reach the default, where std::get throws.
  switch (r.index()) {
    case 0:
    case 6: return {0.0f, 24.0f};
    case 1: return {first ? 0.0f : 16.0f, 36.0f};
    case 2:
    case 5:
    case 7: return {0.0f, 48.0f};
    case 3:
    case 4: return {keeps_gap_before_controls(previous) ? 8.0f : 0.0f, 32.0f};
    case 8: return {first ? 0.0f : 16.0f, 48.0f};
    case 9: {
      const auto& s = std::get<row::SpeciesStrip>(r);
      if (s.card_mode == StripCard::StripOnly) return {8.0f, s.strip_height + 16.0f};
      return {first ? 0.0f : 16.0f, s.strip_height + 16.0f + 8.0f + species_card_height(s)};
    }
    default: return {8.0f, 24.0f * static_cast<float>(std::get<row::Note>(r).lines.size()) + 24.0f};
  }
}

PanelAction chip_action(std::uint8_t kind, std::uint8_t value) {
  // The kind is widened before the shift, so kind 2 with value 3 packs to 515.
  return act::Picker{PickerAction{PickerAction::Kind::Chip, std::uint64_t{kind} << 8 | value, 0}};
}

std::string_view showcase_chip_label(std::uint8_t kind, std::uint8_t value, bool school) {
  static constexpr std::array<std::string_view, 5> zones{"surface", "shallows", "reef", "open ocean", "the deep"};
  static constexpr std::array<std::string_view, 5> tiers{"common", "uncommon", "rare", "epic", "legendary"};
  switch (kind) {
    // Values past the last name show the last one.
    case 0: return zones[std::min<std::size_t>(value, 4)];
    case 1: return (value & 1) ? "fresh water" : "sea";
    case 2: return tiers[std::min<std::size_t>(value, 4)];
    case 3: return school ? "in the school" : "in the Aquarium";
    default: return "left out";
  }
}

float label_slot_width(const Canvas& canvas, std::string_view label) {
  // Leaves 12 points on each side of the label, before rounding.
  return round_up4(trimmed_width(canvas, label) + 24.0f);
}

}  // namespace kelvane
