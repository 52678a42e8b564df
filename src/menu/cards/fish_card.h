#pragma once
// The fish card of one caught species: laid out as rows for the page's width and height, then each
// row drawn where the page stacks it. Wide pages get three rows (the header with the portrait and
// the counts, PATTERNS beside SIZES, the facts beside the map, fitted to the height); narrow or
// short ones a stack of small rows that the page scrolls. Nothing is kept between frames.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "collection/tile_details.h"
#include "ui/canvas.h"
#include "species/facts.h"

namespace kelvane {

enum class CardRowKind : std::uint8_t {
  Header,            // wide: portrait, buttons, names, chips, counts, record and school
  PatternsAndSizes,  // wide: the two sections side by side
  Buttons,
  Portrait,
  PortraitAndButtons,
  NameLine,
  LatinName,
  Chips,
  FirstCaught,
  OwnedBox,
  Record,
  School,
  SectionHeading,
  PatternCards,
  SizeChart,
  PatternPill,
  SizeCounts,
  FactLabel,
  FactLine,
  FactsAndMap,  // wide: the facts beside the map
  HomeMap,
  NoFacts,
};

// One fact of the card: its label and its text's lines.
struct FactRow {
  std::string label;
  std::vector<std::string> lines;
  friend bool operator==(const FactRow&, const FactRow&) = default;
};

struct CardRow {
  CardRowKind kind = CardRowKind::NoFacts;
  std::vector<std::string> name_lines;     // Header
  std::vector<std::string> message_lines;  // Header, School
  // PatternsAndSizes: the block's height; Portrait, PortraitAndButtons: the portrait's side;
  // SizeChart: the content's height; HomeMap: the map's scale.
  float size = 0.0f;
  std::string text;        // NameLine, SectionHeading, FactLabel, FactLine
  bool last_line = false;  // FactLine: the fact's last line
  std::size_t first = 0;   // PatternCards: the row's first pattern; PatternPill: its pattern
  std::size_t count = 0;   // PatternCards: the cards in the row
  std::vector<FactRow> facts;  // FactsAndMap
  friend bool operator==(const CardRow&, const CardRow&) = default;
};

// The card's five facts in order: size, eats, lives, habits and the status words.
inline constexpr std::size_t card_fact_count = 5;

// "Not evaluated" ... "Critically endangered".
std::string_view card_status_word(Fact::Status status);

// "normal", "albino", "melanistic", "leucistic", "xanthic", "shiny".
std::string_view card_pattern_word(Variant variant);

// A length as the card writes it: one decimal under 100 cm ("23.4 cm"), else whole ("100 cm").
std::string card_length_text(float cm);

// "no length logged", or "record {length}, caught {date}".
std::string card_record_text(const TileDetails& details);

// The rows of the card for a page area of `width` and visible `height`.
std::vector<CardRow> layout_fish_card(const Canvas& canvas, const TileDetails& details, float width, float height);

float card_row_height(const CardRow& row);

// Draws the row whose top is `rect`'s top on a page from `left` to `right`; the content runs 24
// inside those edges.
void draw_card_row(Canvas& canvas, const TileDetails& details, const CardRow& row, const PanelRect& rect, float left,
                   float right);

}  // namespace kelvane
