/*
 * Turns one species' details into a list of card rows, then measures and draws those rows one at a
 * time. The layout step wraps the text and picks either a wide form of three tall rows or a
 * stacked form of many short ones; the wrapped lines and sizes travel inside the rows to the later
 * steps. Height and drawing are separate switches over the row kind, so a change to an offset in
 * one needs the matching change in the other. Drawing must also get the same width as the layout
 * did, since the stored lines aren't wrapped again.
 */
#include "menu/cards/fish_card.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "base/numeric.h"
#include "catch/wild_pool.h"
#include "menu/cards/card_charts.h"
#include "ui/controls.h"
#include "menu/cards/glance_card.h"
#include "menu/menu_page.h"
#include "ui/panel_text.h"
#include "ui/panel_sheet.h"
#include "species/species_table.h"
#include "text/text_layout.h"
#include "theme/palette.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

using K = CardRowKind;

constexpr std::string_view kept_alone_message =
    "One species must always swim in the Aquarium, so nothing was left out.";
constexpr std::string_view no_lengths_sentence = "lengths are logged from your next catch";
constexpr std::string_view no_facts_sentence = "This fish's fact card isn't written yet.";

constexpr std::array<std::string_view, 7> status_words = {
    "Not evaluated", "Data deficient", "Least concern",        "Near threatened",
    "Vulnerable",    "Endangered",     "Critically endangered",
};
constexpr std::array<std::string_view, 6> pattern_words = {"normal",    "albino",  "melanistic",
                                                            "leucistic", "xanthic", "shiny"};
// Indexed by the details' zone number; a zone past the end simply gets no chip.
constexpr std::array<std::string_view, 5> zone_chip_words = {"surface", "shallows", "reef", "open ocean",
                                                              "the deep"};

// Null when the species has no facts, so callers test the result before using it.
const Fact* card_fact(const TileDetails& details) { return species_fact(details.species); }

std::array<std::string_view, card_fact_count> fact_labels() { return {"size", "eats", "lives", "habits", "status"}; }

// The order must match the labels above, because the two arrays are paired by index.
std::array<std::string, card_fact_count> fact_texts(const Fact& fact) {
  return {fact.size, fact.eats, fact.lives, fact.habits, std::string(card_status_word(fact.status))};
}

// The name cut into lines of as many title cells as fit the width.
std::vector<std::string> title_lines(const Canvas& canvas, std::string_view name, float width) {
  // The digit's width stands for one title cell. A cell 20 wide in 310 points gives 15 cells to a
  // line; a zero cell or width falls back to one, which also avoids dividing by zero.
  const float cell = text_width(canvas.fonts, canvas.look, "0", TITLE);
  const float cells = cell > 0.0f && width > 0.0f ? std::floor(width / cell) : 1.0f;
  return wrap_row_text(name, std::max<std::size_t>(1, saturate_cast<std::size_t>(cells)));
}

std::vector<std::string> body_lines(const Canvas& canvas, std::string_view text, float width, std::size_t limit) {
  return wrap_text(canvas.fonts, canvas.look, text, BODY, width, limit);
}

std::vector<std::string> message_lines(const Canvas& canvas, const TileDetails& details, float width) {
  if (!details.kept_alone) return {};
  return body_lines(canvas, kept_alone_message, width, no_line_limit);
}

// The middle block is the taller of the name with its three lines beneath (92 points) and the
// 128-point portrait. The 84 is 32 above the stepper, 44 for it and 8 below the row. One name line
// and no message give 132 + 84 = 216.
float header_height(std::size_t name_lines, std::size_t message_lines) {
  return std::max(40.0f * static_cast<float>(name_lines) + 92.0f, 128.0f) + 84.0f +
         24.0f * static_cast<float>(message_lines);
}

// Mirrors the steps of draw_facts_and_map: 24 points a line and 8 after each fact, never less than
// the 148 kept for the map. Five one-line facts give 160 + 36 = 196, the same figure the layout
// uses to test whether the wide form fits.
float facts_and_map_height(const std::vector<FactRow>& facts) {
  if (facts.empty()) return 184.0f;
  float sum = 0.0f;
  for (const FactRow& fact : facts) sum += 24.0f * static_cast<float>(fact.lines.size()) + 8.0f;
  return std::max(sum, 148.0f) + 36.0f;
}

// The wide facts, each kept to a share of the lines the height leaves: one line each, then what is
// left to the facts in order, each taking what its text needs.
std::vector<FactRow> fitted_facts(const Canvas& canvas, const Fact& fact, float width, float height) {
  // Takes off the two 24-point margins, then 72 for the label column, 292 for the map and 24
  // between text and map.
  const float text_width = width - 48.0f - 388.0f;
  const auto texts = fact_texts(fact);
  const auto labels = fact_labels();
  // Five lines are set aside first so that no fact goes without one. A height of 244 gives 7 lines
  // and so 2 spare: if the first fact needs one line and the second four, the second gets three
  // and the rest one each.
  const float lines_free = std::floor((height - 24.0f - 8.0f * 5.0f) / 24.0f);
  // The comparison comes before the subtraction because the unsigned result would wrap round when
  // fewer than five lines fit.
  std::size_t left = lines_free > 5.0f ? saturate_cast<std::size_t>(lines_free) - 5 : 0;
  std::vector<FactRow> rows;
  for (std::size_t i = 0; i < card_fact_count; ++i) {
    // Wrapped once without a limit just to count the lines, then again below with the share
    // granted. An empty text counts as zero, hence the test before taking one off.
    const std::size_t wanted = body_lines(canvas, texts[i], text_width, no_line_limit).size();
    const std::size_t extra = std::min(wanted > 0 ? wanted - 1 : 0, left);
    left -= extra;
    rows.push_back({std::string(labels[i]), body_lines(canvas, texts[i], text_width, 1 + extra)});
  }
  return rows;
}

std::uint32_t pattern_count(const TileDetails& details) { return static_cast<std::uint32_t>(details.variants.size()); }

// Cards are 92 wide and 4 apart, and the last needs no gap after it, so 4 is added before dividing
// by 96. A width of 284 gives 288 / 96 = 3. The result is at least 1, which the loops stepping by
// it rely on to end.
std::size_t cards_per_row(float width) {
  return std::max<std::size_t>(1, saturate_cast<std::size_t>(std::floor((width + 4.0f) / 96.0f)));
}

// Rows of one kind with what that kind carries.
CardRow plain_row(K kind) {
  CardRow row;
  row.kind = kind;
  return row;
}
CardRow sized_row(K kind, float size) {
  CardRow row = plain_row(kind);
  row.size = size;
  return row;
}
CardRow text_row(K kind, std::string text, bool last_line = false) {
  CardRow row = plain_row(kind);
  row.text = std::move(text);
  row.last_line = last_line;
  return row;
}
// For a pill, first is the pattern's index and count stays 0; for a row of cards they give the
// range to draw.
CardRow pattern_row(K kind, std::size_t first, std::size_t count = 0) {
  CardRow row = plain_row(kind);
  row.first = first;
  row.count = count;
  return row;
}

// Appends the narrow form from top to bottom. J is the width inside the margins and S the height
// less 48; S decides how tall single rows may be, so that short cards get smaller substitutes.
void add_stacked(std::vector<CardRow>& rows, const Canvas& canvas, const TileDetails& details, const Fact* fact,
                 float J, float S) {
  // Without this floor a very short card would give the portrait a negative side.
  S = std::max(S, 48.0f);
  // At 264 the 160 points of buttons leave 104, enough for the largest portrait of 80 and a gap of
  // 24. Narrower cards put the buttons on a row of their own.
  if (J >= 264.0f) {
    // The 20 is what this row's height adds around a portrait of 48 or more: with S at 90 the
    // portrait is 70 and the row 90. On its own row, below, the portrait adds just 8.
    rows.push_back(sized_row(K::PortraitAndButtons, std::min(S - 20.0f, 80.0f)));
  } else {
    rows.push_back(plain_row(K::Buttons));
    rows.push_back(sized_row(K::Portrait, std::min(S - 8.0f, 80.0f)));
  }
  for (std::string& line : title_lines(canvas, species(details.species).display_name, J))
    rows.push_back(text_row(K::NameLine, std::move(line)));
  for (K kind : {K::LatinName, K::Chips, K::FirstCaught, K::OwnedBox, K::Record}) rows.push_back(plain_row(kind));
  CardRow school = plain_row(K::School);
  school.message_lines = message_lines(canvas, details, J);
  rows.push_back(std::move(school));
  rows.push_back(text_row(K::SectionHeading, "PATTERNS"));
  const std::size_t patterns = details.variants.size();
  // A row of cards is 100 high, so a shorter space gets one 32-point pill for each pattern
  // instead.
  if (S < 100.0f) {
    for (std::size_t i = 0; i < patterns; ++i) rows.push_back(pattern_row(K::PatternPill, i));
  } else {
    const std::size_t per_row = cards_per_row(J);
    // The last row takes what remains: five patterns at three to a row make rows of 3 and 2.
    for (std::size_t first = 0; first < patterns; first += per_row)
      rows.push_back(pattern_row(K::PatternCards, first, std::min(per_row, patterns - first)));
  }
  rows.push_back(text_row(K::SectionHeading, "SIZES"));
  // With no bin filled, the row is sized to the sentence's wrapped lines, at most three, rather
  // than to a chart.
  const bool no_lengths = std::ranges::all_of(details.length_bins, [](std::uint32_t n) { return n == 0; });
  if (no_lengths) {
    const float lines = static_cast<float>(body_lines(canvas, no_lengths_sentence, J, 3).size());
    rows.push_back(sized_row(K::SizeChart, 24.0f * lines));
  } else if (S < 100.0f) {
    rows.push_back(plain_row(K::SizeCounts));
  } else {
    rows.push_back(sized_row(K::SizeChart, 96.0f));
  }
  // Leaving here also omits the home map, which is added after the facts.
  if (!fact) {
    rows.push_back(plain_row(K::NoFacts));
    return;
  }
  const auto texts = fact_texts(*fact);
  const auto labels = fact_labels();
  for (std::size_t i = 0; i < card_fact_count; ++i) {
    rows.push_back(text_row(K::FactLabel, std::string(labels[i])));
    std::vector<std::string> lines = body_lines(canvas, texts[i], J, no_line_limit);
    // The last line of a fact is flagged because it is 32 points high instead of 24, which spaces
    // it from the next label.
    for (std::size_t k = 0; k < lines.size(); ++k)
      rows.push_back(text_row(K::FactLine, std::move(lines[k]), k + 1 == lines.size()));
  }
  // The map is 74 points high for each step of scale, plus 24, and 146 wide. With S at 180 and J
  // at 300 both allow scale 2, giving a 172-point row; with S at 120 the height allows just 1.
  // Below 98 the map is dropped, while a narrow width never takes it below 1.
  const float fits = std::floor((S - 24.0f) / 74.0f);
  if (fits >= 1.0f)
    rows.push_back(sized_row(K::HomeMap, std::min(fits, clamp_num(std::floor(J / 146.0f), 1.0f, 2.0f))));
}

// ---- drawing ----

struct Edges {
  // The content edges, 24 points inside the card's, with the width between them and the row's top.
  float L = 0.0f;
  float R = 0.0f;
  float W = 0.0f;
  float y = 0.0f;
};

Vec4f text_colour(const Canvas& canvas) { return role_colour(canvas, theme_role::ink); }
Vec4f soft_colour(const Canvas& canvas) { return role_colour(canvas, theme_role::muted); }

// Cuts the text to the width before pushing it, unlike the direct push_text calls, which rely on
// lines already wrapped or measured.
void place(Canvas& canvas, std::string_view text, float x, float y, float width, Vec4f colour,
           const TextStyle& style = BODY) {
  push_text(canvas, fit_text(canvas.fonts, canvas.look, text, style, width), x, y, colour, style);
}

// Centred on `middle` by its trimmed width, rounded.
void centred(Canvas& canvas, std::string text, float middle, float y, Vec4f colour, const TextStyle& style = BODY) {
  const float at = std::round(middle - trimmed_width(canvas, text, style) / 2.0f);
  push_text(canvas, std::move(text), at, y, colour, style);
}

// The variant number is capped at 5, the last entry of the pattern words, before the cast. A
// species out of the school is shown at half opacity.
void push_portrait(Canvas& canvas, const TileDetails& details, float x, float y, float side) {
  cmd::FishPicture picture;
  picture.rect = {x, y, side, side};
  picture.species = details.species;
  picture.variant = static_cast<Variant>(std::min<std::uint8_t>(details.shown_variant, 5));
  picture.opacity = details.in_school ? 1.0f : 0.5f;
  push_plain(canvas.frame, picture);
}

// Three 48-point circles with 8 between them take 160 points, so starting at R − 160 ends the last
// one exactly at R. The header's width sums depend on that 160.
void draw_buttons(Canvas& canvas, float R, float top) {
  const std::pair<const char*, PanelAction> buttons[] = {
      {"‹", act::CardStep{Step::Back}}, {"›", act::CardStep{Step::Next}}, {"×", act::CardClose{}}};
  float x = R - 160.0f;
  for (const auto& [symbol, action] : buttons) {
    const PanelRect circle{x, top, 48.0f, 48.0f};
    push_draw(canvas.frame, cmd::GlassRect{circle, word_colour(canvas, palette_word::page_pane_tint), {}, 0.0f, 24.0f});
    hover_glow(canvas, action, circle, 24.0f);
    canvas.frame.hits.push_back({circle, action});
    centred(canvas, symbol, x + 24.0f, top + 12.0f, soft_colour(canvas));
    x += 56.0f;
  }
}

void draw_owned_quad(Canvas& canvas, const PanelRect& box) {
  push_draw(canvas.frame, cmd::GlassRect{box, word_colour(canvas, palette_word::pane_tint),
                                         word_colour(canvas, palette_word::glass_rim), 1.0f, 20.0f});
}

// The rarity chip, then the zone and the typical length while they end by `limit`.
void draw_chips(Canvas& canvas, const TileDetails& details, float x, float y, float limit) {
  // Capped before it is used both as a rarity and as an index into the role table.
  const std::uint8_t tier = std::min<std::uint8_t>(details.tier, 4);
  x += draw_tag(canvas, x, y, rarity_word(static_cast<Rarity>(tier)), tier_roles[tier], 0.5f) + 8.0f;
  std::vector<std::string> more;
  if (details.zone < zone_chip_words.size()) more.emplace_back(zone_chip_words[details.zone]);
  if (std::optional<std::string> length = species_length_text(details.species)) more.push_back(std::move(*length));
  for (const std::string& chip : more) {
    const float w = tag_width(canvas, chip);
    // Stops at the first chip that would pass the limit, so a shorter one after it isn't tried.
    // The rarity chip above is drawn without this test.
    if (x + w > limit) return;
    draw_tag(canvas, x, y, chip, theme_role::muted, 1.0f);
    x += w + 8.0f;
  }
}

std::string first_caught_text(const TileDetails& details) {
  return fmt::format("first {} · {} caught · {} seen", details.first_date, details.caught, details.times_seen);
}

// The school stepper in `strip`, right-aligned to R, with the word "school" before it where it fits.
void draw_school_stepper(Canvas& canvas, const TileDetails& details, const PanelRect& strip, float R) {
  // The school takes at most 80 of a species and no more than were caught: 12 caught gives 12, 120
  // gives 80. With none caught the cap is 1.
  const std::uint64_t cap = details.caught == 0 ? 1 : std::min<std::uint64_t>(details.caught, 80);
  const std::string value = fmt::format("{} of {}", details.school_count, details.caught);
  // Measured at the largest count, so the box keeps its width while the player steps: "9 of 12" is
  // given the room of "12 of 12". Taking the larger number also covers a count already above the
  // cap.
  const std::string widest = fmt::format("{} of {}", std::max(details.school_count, cap), details.caught);
  std::optional<PanelAction> back, next;
  // A direction left empty has no action. Back needs a count above zero and next a count below the
  // cap, and neither is offered while school_mark is set.
  if (!details.school_mark && details.school_count > 0) back = act::Run{command::Keep{details.species, Step::Back}};
  if (!details.school_mark && details.school_count < cap) next = act::Run{command::Keep{details.species, Step::Next}};
  draw_stepper(canvas, strip, R, value, widest, back, next);
  const float box = round_up4(trimmed_width(canvas, widest) + 88.0f);
  const float word_left = R - box - 8.0f - trimmed_width(canvas, "school");
  if (word_left >= strip.x) push_text(canvas, "school", word_left, text_line(strip), soft_colour(canvas));
}

// A section's label over its accent divider; SIZES also shows the average length at the right.
void draw_heading(Canvas& canvas, const TileDetails& details, std::string_view label, float x, float y, float w) {
  push_text(canvas, std::string(label), x, y, soft_colour(canvas), LABEL);
  push_plain(canvas.frame, cmd::GlassRect{{x, y + 24.0f, w, 1.0f}, word_colour(canvas, palette_word::accent_wash), {},
                                          0.0f, 0.0f});
  // The label's text is the switch here, so renaming the SIZES heading in either form would lose
  // the average. The average is cut to stay 8 points clear of the label.
  if (label != "SIZES" || !details.has_average) return;
  const std::string avg = fmt::format("avg {}", card_length_text(details.average_length));
  const std::string shown =
      fit_text(canvas.fonts, canvas.look, avg, BODY, w - trimmed_width(canvas, label, LABEL) - 8.0f);
  push_text(canvas, shown, x + w - trimmed_width(canvas, shown), y, text_colour(canvas));
}

// With no pattern selected nothing is dimmed; once one is, the others are.
bool dimmed(const TileDetails& details, Variant variant) {
  return details.selected_variant != no_selected_variant &&
         details.selected_variant != static_cast<std::uint8_t>(variant);
}

PanelAction pattern_action(Variant variant) { return act::Pattern{variant}; }

void draw_pattern_cards(Canvas& canvas, const TileDetails& details, float x, float y, std::size_t first,
                        std::size_t count) {
  const Vec4f edge = word_colour(canvas, palette_word::glass_rim);
  // The end is clamped because the wide form passes a full row's count even for a last row that is
  // only partly filled.
  for (std::size_t i = first; i < std::min(first + count, details.variants.size()); ++i) {
    const auto [variant, caught] = details.variants[i];
    const PanelRect card{x + 96.0f * static_cast<float>(i - first), y, 92.0f, 96.0f};
    const bool chosen = details.selected_variant == static_cast<std::uint8_t>(variant);
    const bool dim = dimmed(details, variant);
    push_draw(canvas.frame, cmd::GlassRect{card, word_colour(canvas, palette_word::pane_tint),
                                           chosen ? role_colour(canvas, theme_role::accent) : edge,
                                           chosen ? 2.0f : 1.0f, 20.0f});
    hover_glow(canvas, pattern_action(variant), card, 20.0f);
    canvas.frame.hits.push_back({card, pattern_action(variant)});
    cmd::FishPicture fish;
    // The 36-point fish has 28 points on either side in the 92-point card, and the captions are
    // centred on the same middle, 46 points in.
    fish.rect = {card.x + 28.0f, y + 8.0f, 36.0f, 36.0f};
    fish.species = details.species;
    fish.variant = variant;
    fish.opacity = dim ? 0.5f : 1.0f;
    push_plain(canvas.frame, fish);
    const float middle = card.x + 46.0f;
    centred(canvas, std::string(card_pattern_word(variant)), middle, y + 48.0f,
            role_colour(canvas, dim ? theme_role::muted : theme_role::ink));
    centred(canvas, fmt::format("×{}", caught), middle, y + 72.0f, role_colour(canvas, theme_role::bright_accent));
  }
}

void draw_pattern_pill(Canvas& canvas, const TileDetails& details, const Edges& e, std::size_t index) {
  if (index >= details.variants.size()) return;
  const auto [variant, caught] = details.variants[index];
  const PanelRect pill{e.L, e.y, e.W, 28.0f};
  const bool chosen = details.selected_variant == static_cast<std::uint8_t>(variant);
  push_draw(canvas.frame, cmd::GlassRect{pill, word_colour(canvas, palette_word::pane_tint),
                                         chosen ? role_colour(canvas, theme_role::accent)
                                                : word_colour(canvas, palette_word::glass_rim),
                                         chosen ? 2.0f : 1.0f, 14.0f});
  hover_glow(canvas, pattern_action(variant), pill, 14.0f);
  canvas.frame.hits.push_back({pill, pattern_action(variant)});
  // The name starts 12 points in and stops 52 short of the right edge, leaving room for the count
  // and its own 12-point margin.
  place(canvas, card_pattern_word(variant), e.L + 12.0f, e.y + 2.0f, e.W - 64.0f, text_colour(canvas));
  const std::string count = fmt::format("×{}", caught);
  push_text(canvas, count, e.R - 12.0f - trimmed_width(canvas, count), e.y + 2.0f,
            role_colour(canvas, theme_role::bright_accent));
}

// Positions everything from the number of name lines wrapped during layout. The name block pushes
// the lines below it down, and the record and stepper go under whichever is lower, that block or
// the portrait.
void draw_header(Canvas& canvas, const TileDetails& details, const CardRow& row, const Edges& e) {
  const float y = e.y;
  const float n = static_cast<float>(row.name_lines.size());
  push_portrait(canvas, details, e.L, y + 24.0f, 128.0f);
  draw_buttons(canvas, e.R, y + 24.0f);
  draw_owned_quad(canvas, {e.R - 160.0f, y + 80.0f, 160.0f, 72.0f});
  centred(canvas, fmt::format("{}", details.caught), e.R - 80.0f, y + 84.0f,
          role_colour(canvas, theme_role::bright_accent), TITLE);
  centred(canvas, "owned", e.R - 80.0f, y + 124.0f, soft_colour(canvas));
  const float text_left = e.L + 152.0f;
  for (std::size_t i = 0; i < row.name_lines.size(); ++i)
    push_text(canvas, row.name_lines[i], text_left, y + 24.0f + 40.0f * static_cast<float>(i), text_colour(canvas), TITLE);
  const float T = y + 24.0f + 40.0f * n + 4.0f;
  // The 320 is 152 at the left for the portrait and its gap and 168 at the right for the buttons
  // and theirs. The layout wraps the name to the same width, so the two must change together.
  const float text_w = e.W - 320.0f;
  if (const Fact* fact = card_fact(details)) place(canvas, fact->latin, text_left, T, text_w, soft_colour(canvas));
  draw_chips(canvas, details, text_left, T + 28.0f, text_left + text_w);
  place(canvas, first_caught_text(details), text_left, T + 64.0f, text_w, soft_colour(canvas));
  if (details.start_overs > 0) {
    // The badge shares the first name line's height, so it is measured against that line alone and
    // left out unless 8 points remain between them.
    const float name_end =
        text_left + (row.name_lines.empty() ? 0.0f : trimmed_width(canvas, row.name_lines.front(), TITLE));
    const float badge_left = e.R - 168.0f - badge_width(canvas, details.start_overs);
    if (badge_left >= name_end + 8.0f) draw_count_badge(canvas, badge_left, y + 37.0f, details.start_overs);
  }
  // Repeats the middle block of header_height, 32 points down. If the two differ, the stepper or
  // the message runs into the next row.
  const float B = y + 32.0f + std::max(40.0f * n + 92.0f, 128.0f);
  draw_length_gauge(canvas, e.L, B + 18.0f, 128.0f, details);
  // Holds back the width of a stepper showing "00 of 00" and 72 points before it, where the word
  // "school" goes.
  const float record_w = e.R - text_left - 72.0f - round_up4(trimmed_width(canvas, "00 of 00") + 88.0f);
  place(canvas, card_record_text(details), text_left, std::round(B + 10.0f), record_w, soft_colour(canvas));
  draw_school_stepper(canvas, details, {e.L, B, e.W, 44.0f}, e.R);
  for (std::size_t k = 0; k < row.message_lines.size(); ++k)
    push_text(canvas, row.message_lines[k], e.L, B + 44.0f + 24.0f * static_cast<float>(k), text_colour(canvas));
}

void draw_patterns_and_sizes(Canvas& canvas, const TileDetails& details, const Edges& e) {
  // Two equal columns with 24 points between them. The layout counts cards per row from the same
  // column width, and a different split here would need more or fewer rows than the height allows
  // for.
  const float C = (e.W - 24.0f) / 2.0f;
  draw_heading(canvas, details, "PATTERNS", e.L, e.y + 4.0f, C);
  const std::size_t per_row = cards_per_row(C);
  for (std::size_t first = 0, k = 0; first < details.variants.size(); first += per_row, ++k)
    draw_pattern_cards(canvas, details, e.L, e.y + 40.0f + 100.0f * static_cast<float>(k), first, per_row);
  const float right_x = e.L + C + 24.0f;
  draw_heading(canvas, details, "SIZES", right_x, e.y + 4.0f, C);
  draw_size_chart(canvas, right_x, e.y + 40.0f, C, details);
}

void draw_facts_and_map(Canvas& canvas, const TileDetails& details, const CardRow& row, const Edges& e) {
  float y = e.y + 12.0f;
  for (const FactRow& fact : row.facts) {
    push_text(canvas, fact.label, e.L, y, soft_colour(canvas));
    // The label shares the first line's height and the lines move y down, so a longer fact pushes
    // the later ones lower while the map stays at the top right.
    for (const std::string& line : fact.lines) {
      push_text(canvas, line, e.L + 72.0f, y, text_colour(canvas));
      y += 24.0f;
    }
    y += 8.0f;
  }
  draw_home_map(canvas, e.R - 292.0f, e.y + 12.0f, 292.0f, details.species);
}

}  // namespace

// Indexed by the enumerator's value, so the word list must keep the enum's order. A value past the
// list throws std::out_of_range, and the pattern words below work the same way.
std::string_view card_status_word(Fact::Status status) {
  return status_words.at(static_cast<std::size_t>(status));
}

std::string_view card_pattern_word(Variant variant) { return pattern_words.at(static_cast<std::size_t>(variant)); }

std::string card_length_text(float cm) {
  if (cm < 100.0f) return fmt::format("{:.1f} cm", cm);
  return fmt::format("{} cm", saturate_cast<std::int64_t>(std::round(cm)));
}

std::string card_record_text(const TileDetails& details) {
  if (!details.record_date) return "no length logged";
  return fmt::format("record {}, caught {}", card_length_text(details.record_length), *details.record_date);
}

std::vector<CardRow> layout_fish_card(const Canvas& canvas, const TileDetails& details, float width, float height) {
  const float J = width - 48.0f;
  const float S = height - 48.0f;
  // The header is built before the form is chosen because its height is part of the test. The
  // stacked form doesn't use it and wraps the name again to its own, wider line.
  CardRow header = plain_row(K::Header);
  header.name_lines = title_lines(canvas, species(details.species).display_name, J - 320.0f);
  header.message_lines = message_lines(canvas, details, J);
  const Fact* fact = card_fact(details);
  const float c = static_cast<float>(cards_per_row((J - 24.0f) / 2.0f));
  // A species without patterns still counts as one row, which keeps room for the size chart beside
  // it.
  const float pattern_rows = std::ceil(static_cast<float>(std::max<std::uint32_t>(pattern_count(details), 1)) / c);
  // Each row of cards takes 100 points and the heading 40. At a width of 640 the columns are 284
  // wide and hold three cards, so four patterns need two rows and V is 240.
  const float V = std::max(100.0f * pattern_rows + 32.0f, 132.0f) + 8.0f;
  const float facts_height = fact ? 196.0f : 48.0f;
  std::vector<CardRow> rows;
  // Each of the three rows must fit the height by itself, not their sum. With a header of 216, V
  // at 240 and facts at 196, the card needs a height of at least 288.
  if (width >= 640.0f && S >= std::max({card_row_height(header), V, facts_height})) {
    rows.push_back(std::move(header));
    rows.push_back(sized_row(K::PatternsAndSizes, V));
    CardRow facts = plain_row(fact ? K::FactsAndMap : K::NoFacts);
    if (fact) facts.facts = fitted_facts(canvas, *fact, width, height);
    rows.push_back(std::move(facts));
    return rows;
  }
  add_stacked(rows, canvas, details, fact, J, S);
  return rows;
}

// Heights include the space beneath the content, so rows can be stacked directly. Wrapped text is
// counted from the lines stored in the row, not measured again.
float card_row_height(const CardRow& row) {
  switch (row.kind) {
    case K::Header: return header_height(row.name_lines.size(), row.message_lines.size());
    case K::PatternsAndSizes: return row.size;
    case K::Buttons: return 60.0f;
    case K::Portrait: return row.size + 8.0f;
    case K::PortraitAndButtons: return std::max(row.size + 12.0f, 60.0f) + 8.0f;
    case K::NameLine: return 40.0f;
    case K::LatinName: return 28.0f;
    case K::Chips: return 40.0f;
    case K::FirstCaught: return 32.0f;
    case K::OwnedBox: return 56.0f;
    case K::Record: return 44.0f;
    // The stepper takes 44 points and the gap 8, with 24 more for each line of the message.
    case K::School: return 24.0f * static_cast<float>(row.message_lines.size()) + 52.0f;
    case K::SectionHeading: return 36.0f;
    case K::PatternCards: return 100.0f;
    case K::SizeChart: return row.size + 8.0f;
    case K::PatternPill: return 32.0f;
    case K::SizeCounts: return 32.0f;
    case K::FactLabel: return 24.0f;
    case K::FactLine: return row.last_line ? 32.0f : 24.0f;
    case K::FactsAndMap: return facts_and_map_height(row.facts);
    case K::HomeMap: return 74.0f * row.size + 24.0f;
    case K::NoFacts: return 48.0f;
  }
  // Reached only for a value that the switch doesn't list.
  return 0.0f;
}

// Only the top of rect is read; nothing here clips to its height, so what is drawn has to stay
// within card_row_height by its own offsets.
void draw_card_row(Canvas& canvas, const TileDetails& details, const CardRow& row, const PanelRect& rect, float left,
                   float right) {
  const Edges e{left + 24.0f, right - 24.0f, (right - 24.0f) - (left + 24.0f), rect.y};
  switch (row.kind) {
    case K::Header: draw_header(canvas, details, row, e); return;
    case K::PatternsAndSizes: draw_patterns_and_sizes(canvas, details, e); return;
    case K::Buttons: draw_buttons(canvas, e.R, e.y + 12.0f); return;
    case K::Portrait: push_portrait(canvas, details, e.L, e.y, row.size); return;
    case K::PortraitAndButtons:
      push_portrait(canvas, details, e.L, e.y + 12.0f, row.size);
      draw_buttons(canvas, e.R, e.y + 12.0f);
      return;
    case K::NameLine: push_text(canvas, row.text, e.L, e.y, text_colour(canvas), TITLE); return;
    case K::LatinName:
      // The row is laid out for species without facts too, and then stays blank at its usual
      // height.
      if (const Fact* fact = card_fact(details)) place(canvas, fact->latin, e.L, e.y, e.W, soft_colour(canvas));
      return;
    case K::Chips: draw_chips(canvas, details, e.L, e.y, e.L + e.W); return;
    case K::FirstCaught: place(canvas, first_caught_text(details), e.L, e.y, e.W, soft_colour(canvas)); return;
    case K::OwnedBox: {
      const PanelRect box{e.L, e.y, std::min(e.W, 160.0f), 48.0f};
      draw_owned_quad(canvas, box);
      std::string count = fmt::format("{}", details.caught);
      const float count_w = trimmed_width(canvas, count, TITLE);
      // The number and the word are centred as a pair. A number 40 wide and a word 50 wide make
      // 98, so in a 160-point box the number starts 31 points in.
      const float pair = count_w + 8.0f + trimmed_width(canvas, "owned");
      const float start = std::round(box.x + (box.w - pair) / 2.0f);
      push_text(canvas, std::move(count), start, e.y + 4.0f, role_colour(canvas, theme_role::bright_accent), TITLE);
      push_text(canvas, "owned", start + count_w + 8.0f, e.y + 12.0f, soft_colour(canvas));
      return;
    }
    case K::Record: {
      // The gauge shrinks with a card narrower than 128 points, and the record text gets what is
      // left after it and a 24-point gap.
      const float t = std::min(e.W, 128.0f);
      draw_length_gauge(canvas, e.L, e.y + 18.0f, t, details);
      place(canvas, card_record_text(details), e.L + t + 24.0f, std::round(e.y + 10.0f), e.R - (e.L + t + 24.0f),
            soft_colour(canvas));
      return;
    }
    case K::School:
      draw_school_stepper(canvas, details, {e.L, e.y, e.W, 44.0f}, e.R);
      for (std::size_t k = 0; k < row.message_lines.size(); ++k)
        push_text(canvas, row.message_lines[k], e.L, e.y + 44.0f + 24.0f * static_cast<float>(k), text_colour(canvas));
      return;
    case K::SectionHeading: draw_heading(canvas, details, row.text, e.L, e.y, e.W); return;
    case K::PatternCards: draw_pattern_cards(canvas, details, e.L, e.y, row.first, row.count); return;
    case K::SizeChart: draw_size_chart(canvas, e.L, e.y, e.W, details); return;
    case K::PatternPill: draw_pattern_pill(canvas, details, e, row.first); return;
    case K::SizeCounts: {
      std::string counts;
      // The empty test keeps a comma from leading the list, and empty bins are still written, so
      // positions hold: "3, 0, 2".
      for (std::uint32_t n : details.length_bins) counts += fmt::format("{}{}", counts.empty() ? "" : ", ", n);
      place(canvas, counts, e.L, e.y, e.W, text_colour(canvas));
      return;
    }
    case K::FactLabel: push_text(canvas, row.text, e.L, e.y, soft_colour(canvas)); return;
    case K::FactLine: push_text(canvas, row.text, e.L, e.y, text_colour(canvas)); return;
    case K::FactsAndMap: draw_facts_and_map(canvas, details, row, e); return;
    // Scale 2 gives 292 points, the width the map has in the wide form.
    case K::HomeMap: draw_home_map(canvas, e.L, e.y, 146.0f * row.size, details.species); return;
    case K::NoFacts: place(canvas, no_facts_sentence, e.L, e.y, e.W, soft_colour(canvas)); return;
  }
}

}  // namespace kelvane
