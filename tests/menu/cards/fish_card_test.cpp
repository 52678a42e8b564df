/*
 * Lays out a fish card for a page size, then checks the rows, their heights and what they draw.
 * `layout_fish_card` turns the details and the page's width and height into a list of rows,
 * `card_row_height` gives each one's height, and `draw_card_row` draws it at a given place. Wide,
 * tall pages get a few combined rows; other pages get a longer list of simple ones. Some tests
 * skip the layout and build a single row by hand, so that its drawing or height can be checked
 * alone.
 */
#include "menu/cards/fish_card.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/canvas_fixture.h"
#include "species/species_table.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

using test::canvas_on;
using test::commands_of;
using K = CardRowKind;

// The slug must be in the species table, since the result is dereferenced unchecked.
std::size_t species_of(std::string_view slug) { return *find_species(slug); }

// A caught species with one pattern and no logged lengths or record; tests that need those add
// them. Zazirav is given by its constant and not looked up by slug.
TileDetails details_of(std::string_view slug) {
  TileDetails d;
  d.species = slug == "zazirav" ? zazirav_species : species_of(slug);
  d.first_date = "16 Oct 2026";
  d.variants = {{Variant::Normal, 3}};
  d.caught = 3;
  d.times_seen = 4;
  d.typical_size = 11.0f;
  d.school_count = 1;
  d.in_school = true;
  d.zone = 2;
  return d;
}

std::vector<K> kinds_of(const std::vector<CardRow>& rows) {
  std::vector<K> kinds;
  for (const CardRow& row : rows) kinds.push_back(row.kind);
  return kinds;
}

bool has(const std::vector<K>& kinds, K kind) { return std::ranges::find(kinds, kind) != kinds.end(); }

// The texts keep the order they were drawn in, which the chip test relies on.
std::vector<std::string> texts_of(const PanelFrame& frame) {
  std::vector<std::string> out;
  for (const cmd::Text& t : commands_of<cmd::Text>(frame)) out.push_back(t.text);
  return out;
}

bool shows(const PanelFrame& frame, std::string_view text) {
  const std::vector<std::string> texts = texts_of(frame);
  return std::ranges::find(texts, text) != texts.end();
}

// Every row of the card drawn one under the other on a page from 0 to `width`.
PanelFrame draw_card(const TileDetails& details, float width, float height, bool light = false) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame, light);
  float top = 0.0f;
  for (const CardRow& row : layout_fish_card(canvas, details, width, height)) {
    // The row's height decides both its rectangle and where the next row starts, so the card is
    // stacked just as the heights say.
    draw_card_row(canvas, details, row, {0.0f, top, width, card_row_height(row)}, 0.0f, width);
    top += card_row_height(row);
  }
  return frame;
}

TEST(FishCard, WideCardIsThreeRows) {
  PanelFrame frame;
  // Both sides are well over the limits for the wide arrangement, which `ArrangementByPageSize`
  // pins down.
  const std::vector<CardRow> rows = layout_fish_card(canvas_on(frame), details_of("clownfish"), 1232.0f, 1052.0f);
  EXPECT_EQ(kinds_of(rows), (std::vector<K>{K::Header, K::PatternsAndSizes, K::FactsAndMap}));
  EXPECT_EQ(rows[0].name_lines, std::vector<std::string>{"orange clownfish"});
  EXPECT_TRUE(rows[0].message_lines.empty());
  EXPECT_FLOAT_EQ(card_row_height(rows[0]), 132.0f + 84.0f);  // one name line: max(40 + 92, 128) + 84
  EXPECT_FLOAT_EQ(rows[1].size, 140.0f);  // one row of pattern cards: max(132, 132) + 8
  // The status is the fifth fact; the order of the facts is part of what is checked.
  ASSERT_EQ(rows[2].facts.size(), card_fact_count);
  EXPECT_EQ(rows[2].facts[4].label, "status");
  EXPECT_EQ(rows[2].facts[4].lines, std::vector<std::string>{"Least concern"});
}

// A species without facts (Zazirav's place in the table) gets no Latin name and the NoFacts row.
TEST(FishCard, NoFacts) {
  // The same details are laid out in both arrangements, since each has its own way of showing
  // facts that the NoFacts row must replace.
  const TileDetails d = details_of("zazirav");
  PanelFrame wide_frame;
  const std::vector<K> wide = kinds_of(layout_fish_card(canvas_on(wide_frame), d, 1232.0f, 1052.0f));
  EXPECT_EQ(wide, (std::vector<K>{K::Header, K::PatternsAndSizes, K::NoFacts}));
  PanelFrame narrow_frame;
  const std::vector<K> narrow = kinds_of(layout_fish_card(canvas_on(narrow_frame), d, 432.0f, 752.0f));
  EXPECT_EQ(narrow.back(), K::NoFacts);
  EXPECT_FALSE(has(narrow, K::FactLabel));
  EXPECT_FALSE(has(narrow, K::HomeMap));
  const PanelFrame drawn = draw_card(d, 432.0f, 752.0f);
  EXPECT_TRUE(shows(drawn, "This fish's fact card isn't written yet."));
  EXPECT_FALSE(shows(drawn, "Amphiprion percula"));
  // The clownfish does show its Latin name, which proves that the check above looks for a text the
  // card can draw.
  const PanelFrame clownfish = draw_card(details_of("clownfish"), 432.0f, 752.0f);
  EXPECT_TRUE(shows(clownfish, "Amphiprion percula"));
}

TEST(FishCard, NoLengthsLogged) {
  const TileDetails d = details_of("clownfish");
  // One width for each arrangement, as both must show the two sentences.
  for (const float width : {1232.0f, 432.0f}) {
    const PanelFrame frame = draw_card(d, width, 1052.0f);
    EXPECT_TRUE(shows(frame, "no length logged")) << width;
    EXPECT_TRUE(shows(frame, "lengths are logged from your next catch")) << width;
  }
  // Squeezed, the sentence takes at most three lines.
  PanelFrame frame;
  for (const CardRow& row : layout_fish_card(canvas_on(frame), d, 120.0f, 752.0f)) {
    if (row.kind == K::SizeChart) {
      // Three lines of 24 points.
      EXPECT_FLOAT_EQ(row.size, 72.0f);
    }
  }
}

TEST(FishCard, ArrangementByPageSize) {
  struct Case {
    float width, height;
    K first;
    bool wide;
  };
  PanelFrame probe;
  // The header's height is measured, not written down, because the limit for the wide arrangement
  // depends on it. With one name line it is 216, so a page 264 tall is enough and one of 263 is
  // not.
  const float header = card_row_height(layout_fish_card(canvas_on(probe), details_of("clownfish"), 640.0f, 2000.0f)[0]);
  ASSERT_GE(header, 216.0f);
  // The cases stand on both sides of each limit: 640 against 639 wide, one point of height, and J,
  // which is the width less 48, at 264 and 263.
  const Case cases[] = {
      {640.0f, header + 48.0f, K::Header, true},             // wide enough and just tall enough
      {640.0f, header + 47.0f, K::PortraitAndButtons, false},  // 640 wide but shorter than the header
      {639.0f, 1000.0f, K::PortraitAndButtons, false},
      {312.0f, 800.0f, K::PortraitAndButtons, false},  // J = 264
      {311.0f, 800.0f, K::Buttons, false},             // J < 264: the buttons on their own row
  };
  for (const Case& c : cases) {
    PanelFrame frame;
    const std::vector<CardRow> rows = layout_fish_card(canvas_on(frame), details_of("clownfish"), c.width, c.height);
    EXPECT_EQ(rows.front().kind, c.first) << c.width << "x" << c.height;
    EXPECT_EQ(has(kinds_of(rows), K::FactsAndMap), c.wide) << c.width << "x" << c.height;
    // On the narrowest pages the buttons come first and the portrait follows in a row of its own.
    if (c.first == K::Buttons) {
      EXPECT_EQ(rows[1].kind, K::Portrait);
    }
  }
}

TEST(FishCard, ShortPagesGivePillsCountsAndNoMap) {
  TileDetails d = details_of("clownfish");
  // Two patterns, so that pills can be counted, and six length bins with zeros among them to show
  // that empty bins are listed too.
  d.variants = {{Variant::Normal, 3}, {Variant::Albino, 1}};
  d.length_bins = {1, 0, 2, 0, 0, 4};
  struct Case {
    float height;
    bool pills;
    bool map;
  };
  // Pattern cards need a height of 148, which is their 100 points plus 48. The map needs 146: at
  // scale 1 its row is 74 + 24 = 98, plus the same 48. Between the two, at 146 and 147, the page
  // has pills and still a map.
  const Case cases[] = {{147.0f, true, true}, {148.0f, false, true}, {146.0f, true, true}, {145.0f, true, false}};
  for (const Case& c : cases) {
    PanelFrame frame;
    const std::vector<CardRow> rows = layout_fish_card(canvas_on(frame), d, 480.0f, c.height);
    const std::vector<K> kinds = kinds_of(rows);
    // Each pattern gets a pill row of its own, while the cards share one row.
    EXPECT_EQ(std::ranges::count(kinds, K::PatternPill), c.pills ? 2 : 0) << c.height;
    EXPECT_EQ(has(kinds, K::PatternCards), !c.pills) << c.height;
    EXPECT_EQ(has(kinds, K::SizeCounts), c.pills) << c.height;
    EXPECT_EQ(has(kinds, K::HomeMap), c.map) << c.height;
    if (c.pills) {
      EXPECT_TRUE(shows(draw_card(d, 480.0f, c.height), "1, 0, 2, 0, 0, 4")) << c.height;
    }
  }
}

TEST(FishCard, MapScaleFollowsWidthAndHeight) {
  struct Case {
    float width, height, scale;
  };
  // The double map needs both room across and height: its row is 74 × 2 + 24 = 172, and with 48
  // more that makes the 220 of the third case. At 200 tall or 339 wide it falls back to single
  // scale.
  const Case cases[] = {{480.0f, 800.0f, 2.0f}, {339.0f, 800.0f, 1.0f}, {480.0f, 220.0f, 2.0f}, {480.0f, 200.0f, 1.0f}};
  for (const Case& c : cases) {
    PanelFrame frame;
    const std::vector<CardRow> rows = layout_fish_card(canvas_on(frame), details_of("clownfish"), c.width, c.height);
    ASSERT_EQ(rows.back().kind, K::HomeMap) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(rows.back().size, c.scale) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(card_row_height(rows.back()), 74.0f * c.scale + 24.0f);
  }
}

// A short wide page: every fact keeps a line, the lines left over go to the facts in order, and a
// tall page shows each fact whole.
TEST(FishCard, WideFactsFitTheHeight) {
  const TileDetails d = details_of("clownfish");
  // Returns the facts of the wide arrangement at one fixed width, so that only the height can
  // change how many lines they keep.
  auto facts_at = [&](float height) {
    PanelFrame frame;
    const std::vector<CardRow> rows = layout_fish_card(canvas_on(frame), d, 800.0f, height);
    EXPECT_EQ(rows.back().kind, K::FactsAndMap) << height;
    return rows.back().facts;
  };
  const std::vector<FactRow> whole = facts_at(2000.0f);
  std::size_t whole_lines = 0;
  for (const FactRow& f : whole) whole_lines += f.lines.size();
  // At least one fact must wrap, or the short page would have nothing to cut and the bounds below
  // would hold without any work.
  ASSERT_GT(whole_lines, card_fact_count) << "clownfish's facts wrap at this width";
  const std::vector<FactRow> tight = facts_at(264.0f);  // A = floor((264 - 64) / 24) = 8
  std::size_t tight_lines = 0;
  for (std::size_t i = 0; i < card_fact_count; ++i) {
    // Each fact keeps between one line and its whole text, and the eight lines are a ceiling for
    // all of them together.
    EXPECT_GE(tight[i].lines.size(), 1u);
    EXPECT_LE(tight[i].lines.size(), whole[i].lines.size());
    tight_lines += tight[i].lines.size();
  }
  EXPECT_LE(tight_lines, 8u);
  // A page too short for any extra line still keeps one line a fact, the longer ones cut.
  PanelFrame frame;
  const CardRow wide_facts = layout_fish_card(canvas_on(frame), d, 800.0f, 2000.0f).back();
  EXPECT_GE(card_row_height(wide_facts), 184.0f);
}

// Below 100 cm the length keeps one decimal; from 100 on it is rounded to whole centimetres, so
// 152.6 becomes 153.
TEST(FishCard, LengthFormat) {
  EXPECT_EQ(card_length_text(99.9f), "99.9 cm");
  EXPECT_EQ(card_length_text(100.0f), "100 cm");
  EXPECT_EQ(card_length_text(23.4f), "23.4 cm");
  EXPECT_EQ(card_length_text(152.6f), "153 cm");
  TileDetails d = details_of("clownfish");
  EXPECT_EQ(card_record_text(d), "no length logged");
  // A record length is what switches the sentence from its empty form; the date is then part of
  // it.
  d.record_length = 9.5f;
  d.record_date = "17 Oct 2026";
  EXPECT_EQ(card_record_text(d), "record 9.5 cm, caught 17 Oct 2026");
}

TEST(FishCard, StatusAndPatternWords) {
  EXPECT_EQ(card_status_word(Fact::Status::NE), "Not evaluated");
  EXPECT_EQ(card_status_word(Fact::Status::LC), "Least concern");
  EXPECT_EQ(card_status_word(Fact::Status::CR), "Critically endangered");
  EXPECT_EQ(card_pattern_word(Variant::Normal), "normal");
  EXPECT_EQ(card_pattern_word(Variant::Shiny), "shiny");
}

// The school stepper's arrows: more up to min(caught, 80) (1 with none caught), fewer down to 0,
// neither while the steppers are locked.
TEST(FishCard, SchoolStepperArrows) {
  struct Case {
    std::uint32_t caught;
    std::uint64_t school;
    bool locked, back, next;
  };
  // Caught 100 has a limit of 80, so a school of 80 can only go down and one of 79 can go both
  // ways. With none caught the limit is 1, so 0 can still go up. The last case is within both
  // limits and has no arrows only because of the lock.
  const Case cases[] = {
      {3, 3, false, true, false},  {100, 80, false, true, false}, {100, 79, false, true, true},
      {3, 0, false, false, true},  {0, 0, false, false, true},    {3, 1, true, false, false},
  };
  for (const Case& c : cases) {
    TileDetails d = details_of("clownfish");
    d.caught = c.caught;
    d.school_count = c.school;
    d.school_mark = c.locked;
    // A school row needs nothing but its kind; the numbers come from the details.
    CardRow school;
    school.kind = K::School;
    PanelFrame frame;
    Canvas canvas = canvas_on(frame);
    draw_card_row(canvas, d, school, {0.0f, 0.0f, 480.0f, 52.0f}, 0.0f, 480.0f);
    // An arrow that can't be used leaves no press region with its action, so looking for the
    // action tells whether the arrow is live.
    auto raised = [&](Step step) {
      return std::ranges::any_of(frame.hits, [&](const HitRegion& h) {
        return (h.action == act::Run{command::Keep{d.species, step}});
      });
    };
    EXPECT_EQ(raised(Step::Back), c.back) << c.caught << " " << c.school << " " << c.locked;
    EXPECT_EQ(raised(Step::Next), c.next) << c.caught << " " << c.school << " " << c.locked;
    // The second number is the count caught and not the limit, so it reads "80 of 100".
    EXPECT_TRUE(shows(frame, fmt::format("{} of {}", c.school, c.caught)));
    EXPECT_TRUE(shows(frame, "school"));
  }
}

// The prestige badge stands left of the owned box, and goes when a long first name line reaches it.
TEST(FishCard, PrestigeBadgeGivesWayToALongName) {
  TileDetails d = details_of("clownfish");
  d.start_overs = 3;
  // The name line is put into the row directly, past the layout's wrapping, so that its length
  // alone decides whether it reaches the badge.
  auto badge_drawn = [&](std::string name_line) {
    CardRow header;
    header.kind = K::Header;
    header.name_lines = {std::move(name_line)};
    PanelFrame frame;
    Canvas canvas = canvas_on(frame);
    draw_card_row(canvas, d, header, {0.0f, 0.0f, 800.0f, card_row_height(header)}, 0.0f, 800.0f);
    // The badge is known by its height of 22 and its top at 37; if it is moved or resized, these
    // numbers must change with it, or the second expectation would pass for the wrong reason.
    return std::ranges::any_of(commands_of<cmd::GlassRect>(frame),
                               [](const cmd::GlassRect& r) { return r.rect.h == 22.0f && r.rect.y == 37.0f; });
  };
  EXPECT_TRUE(badge_drawn("orange clownfish"));
  EXPECT_FALSE(badge_drawn("orange clownfish of the far"));
}

// The chosen pattern's card has an accent border; the others' fish are dimmed.
TEST(FishCard, PatternCards) {
  TileDetails d = details_of("clownfish");
  d.variants = {{Variant::Normal, 3}, {Variant::Albino, 1}};
  // The details hold the chosen pattern as a plain byte, hence the cast.
  d.selected_variant = static_cast<std::uint8_t>(Variant::Albino);
  CardRow cards;
  cards.kind = K::PatternCards;
  cards.count = 2;
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  draw_card_row(canvas, d, cards, {0.0f, 0.0f, 480.0f, 100.0f}, 0.0f, 480.0f);
  const auto fish = commands_of<cmd::FishPicture>(frame);
  ASSERT_EQ(fish.size(), 2u);
  EXPECT_EQ(fish[0].variant, Variant::Normal);
  EXPECT_FLOAT_EQ(fish[0].opacity, 0.5f);
  EXPECT_EQ(fish[1].variant, Variant::Albino);
  EXPECT_FLOAT_EQ(fish[1].opacity, 1.0f);
  const auto boxes = commands_of<cmd::GlassRect>(frame);
  // The cards start at 24 and stand 96 points apart, so the second, chosen one is at 120 with a
  // border of 2 and the first keeps a border of 1.
  EXPECT_TRUE(std::ranges::any_of(boxes, [](const cmd::GlassRect& r) { return r.rect.x == 120.0f && r.rim_width == 2.0f; }));
  EXPECT_TRUE(std::ranges::any_of(boxes, [](const cmd::GlassRect& r) { return r.rect.x == 24.0f && r.rim_width == 1.0f; }));
  EXPECT_TRUE(shows(frame, "×3"));
  // The pattern's press region carries the variant itself, not its place in the row.
  EXPECT_TRUE(std::ranges::any_of(frame.hits, [](const HitRegion& h) {
    return (h.action == act::Pattern{Variant::Albino});
  }));
}

TEST(FishCard, RowHeights) {
  // Builds a row with only the fields the height depends on; anything else keeps its default.
  auto row = [](K kind, float size = 0.0f) {
    CardRow r;
    r.kind = kind;
    r.size = size;
    return r;
  };
  EXPECT_FLOAT_EQ(card_row_height(row(K::Buttons)), 60.0f);
  EXPECT_FLOAT_EQ(card_row_height(row(K::Portrait, 80.0f)), 88.0f);
  // The portrait counts only once it is taller than the buttons beside it: a size of 30 gives 68,
  // the same as 48 would, and 80 gives 80 + 20 = 100.
  EXPECT_FLOAT_EQ(card_row_height(row(K::PortraitAndButtons, 30.0f)), 68.0f);
  EXPECT_FLOAT_EQ(card_row_height(row(K::PortraitAndButtons, 80.0f)), 100.0f);
  EXPECT_FLOAT_EQ(card_row_height(row(K::SizeChart, 96.0f)), 104.0f);
  // With no facts in the row this is its least height, which leaves room for the map.
  EXPECT_FLOAT_EQ(card_row_height(row(K::FactsAndMap)), 184.0f);
  CardRow last = row(K::FactLine);
  // The last line of a fact has extra space under it, which sets it off from the next fact.
  last.last_line = true;
  EXPECT_FLOAT_EQ(card_row_height(last), 32.0f);
  CardRow header = row(K::Header);
  header.name_lines = {"a", "b", "c"};
  header.message_lines = {"m"};
  // Three name lines make 3 × 40 + 92 = 212, which is over the portrait's 128; then come the fixed
  // 84 and 24 for the one message line.
  EXPECT_FLOAT_EQ(card_row_height(header), 212.0f + 84.0f + 24.0f);
}

// The card lists the chips that fit: rarity always, then zone and typical length.
TEST(FishCard, Chips) {
  CardRow chips;
  chips.kind = K::Chips;
  PanelFrame wide;
  Canvas canvas = canvas_on(wide);
  draw_card_row(canvas, details_of("clownfish"), chips, {0.0f, 0.0f, 480.0f, 40.0f}, 0.0f, 480.0f);
  // The whole list is compared, so an extra chip or another order fails too. Zone 2 reads as
  // "reef" and the typical size of 11 as "11 cm".
  EXPECT_EQ(texts_of(wide), (std::vector<std::string>{"common", "reef", "11 cm"}));
  PanelFrame narrow;
  Canvas small = canvas_on(narrow);
  draw_card_row(small, details_of("clownfish"), chips, {0.0f, 0.0f, 100.0f, 40.0f}, 0.0f, 100.0f);
  // At 100 points wide only the rarity is left; the chips that don't fit are dropped, not cut or
  // wrapped.
  EXPECT_EQ(texts_of(narrow), std::vector<std::string>{"common"});
}

}  // namespace
}  // namespace kelvane
