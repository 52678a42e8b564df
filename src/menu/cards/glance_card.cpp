/*
 * Draws the fish glance: ring, glass card, words and closing splash. draw_menu_glance gathers the
 * school count and tuning, and draw_fish_glance then goes through words, measured size, place and
 * grown rectangle before it pushes anything. The size comes from the same texts and styles that
 * are drawn later, so a change to the rows or gaps in one must be made in the other. The card's
 * final rectangle holds the text and the hit region, while the grown one shapes just the glass.
 */
#include "menu/cards/glance_card.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "base/numeric.h"
#include "catch/visitor_fight.h"
#include "catch/wild_pool.h"
#include "menu/cards/glance_marks.h"
#include "ui/panel_text.h"
#include "school/pick_tables.h"
#include "school/world.h"
#include "species/facts.h"
#include "species/sizes.h"
#include "species/species_table.h"
#include "text/text_layout.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

// Indexed by a dart row's pattern value in move_word, so the order here must follow that
// enumeration.
constexpr std::array<std::string_view, 7> move_words{"fast",    "lunging",    "darting", "diving",
                                                     "gliding", "retreating", "flipping"};

// A text's measured width in the style, with its trailing letter spacing.
float width_of(const Canvas& canvas, std::string_view text, const TextStyle& style) {
  return text_width(canvas.fonts, canvas.look, text, style);
}

std::string_view without_trailing_commas(std::string_view text) {
  while (!text.empty() && text.back() == ',') text.remove_suffix(1);
  return text;
}

bool overlaps(const PanelRect& a, const PanelRect& b) {
  // The comparisons are strict, so rectangles that merely touch do not overlap.
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool overlaps_across(const PanelRect& a, const PanelRect& b) { return a.x < b.x + b.w && b.x < a.x + a.w; }

// 1 + 2.70158 (p − 1)³ + 1.70158 (p − 1)²: the ring pops a little past round.
float ease_out_back(float p) {
  // Gives 0 at p = 0 and 1 at p = 1, with a peak of about 1.1 near p = 0.58.
  const float q = p - 1.0f;
  return 1.0f + 2.70158f * q * q * q + 1.70158f * q * q;
}

}  // namespace

std::optional<std::string> species_length_text(std::uint64_t species) {
  if (species >= species_count) return std::nullopt;
  const std::optional<float> cm = typical_length(kelvane::species(species).slug);
  if (!cm) return std::nullopt;
  if (*cm < 100.0f) return fmt::format("{} cm", saturate_cast<std::int64_t>(round_half_away(*cm)));
  // Rounded to whole tenths of a metre first, so the text needs integers alone: 123.4 cm gives 12
  // and "1.2 m", 200 cm gives 20 and "2 m".
  const std::int64_t tenths = saturate_cast<std::int64_t>(round_half_away(*cm / 10.0f));
  if (tenths % 10 == 0) return fmt::format("{} m", tenths / 10);
  return fmt::format("{}.{} m", tenths / 10, tenths % 10);
}

std::string_view move_word(std::uint64_t species) {
  if (species >= species_count) return "calm";
  const DartRow* row = find_dart_row(kelvane::species(species).slug);
  // A species without a dart row, or whose row does not dart, is calm, and its pattern is not
  // read.
  if (row == nullptr || !row->darts) return "calm";
  return move_words[static_cast<std::size_t>(row->pattern)];
}

std::string glance_home(const Canvas& canvas, std::string_view range) {
  // Keeps what stands before " from ", or the whole range when that is absent: "Coral reefs, from
  // Fiji to Samoa" becomes "Coral reefs".
  const std::string_view region = without_trailing_commas(range.substr(0, range.find(" from ")));
  // Room for the separately drawn "from", its 4-point gap and an ellipsis is taken off the 280
  // points beforehand, so a cut first line still fits with its "…".
  const float width = 280.0f - width_of(canvas, "from", glance_body) - 4.0f - width_of(canvas, "…", glance_body);
  const std::vector<std::string> lines =
      wrap_text(canvas.fonts, canvas.look, region, glance_body, width, no_line_limit);
  if (lines.empty()) return {};
  if (lines.size() == 1) return lines.front();
  return std::string(without_trailing_commas(lines.front())) + "…";
}

GlanceWords glance_words(const Canvas& canvas, std::uint64_t species, std::uint64_t school_count) {
  GlanceWords words;
  const Species& row = kelvane::species(species);
  words.name = fit_text(canvas.fonts, canvas.look, title_case(row.display_name), glance_title, 280.0f);
  // Shows at least ×1, even when the count passed in is 0.
  words.school = fmt::format("in your school, ×{}", std::max<std::uint64_t>(school_count, 1));
  if (std::optional<std::string> length = species_length_text(species)) words.chips.push_back(std::move(*length));
  words.chips.emplace_back(move_word(species));
  const std::uint8_t temper = species < species_count ? species_tempers()[species] : no_temper;
  if (temper != no_temper) words.chips.emplace_back(temper_word(static_cast<Temper>(temper)));
  // `home` stays unset without a fact, and the card then loses that row.
  if (const Fact* fact = find_fact(row.slug)) words.home = glance_home(canvas, fact->range);
  words.rarity = static_cast<std::uint8_t>(wild_rarity(species).value_or(Rarity::Common));
  return words;
}

CardSize glance_card_size(const Canvas& canvas, const GlanceWords& words) {
  const float tag_row = rarity_tag_width(canvas, words.rarity) + 8.0f +
                        max_num(width_of(canvas, words.school, glance_body) - 1.0f, 0.0f);
  const float title = max_num(width_of(canvas, words.name, glance_title), 0.0f);
  float content = max_num(tag_row, title);
  if (words.home) {
    content = max_num(content, width_of(canvas, "from", glance_body) + 4.0f +
                                   max_num(width_of(canvas, *words.home, glance_body) - 1.0f, 0.0f));
  }
  // The check also keeps size() - 1 from wrapping around on an empty list. Separators are counted
  // between chips, as the drawing loop places them.
  if (!words.chips.empty()) {
    float chips = 0.0f;
    for (const std::string& chip : words.chips) chips += width_of(canvas, chip, glance_body);
    chips += width_of(canvas, " · ", glance_body) * float(words.chips.size() - 1);
    content = max_num(content, chips);
  }
  const float rows = float(words.home.has_value()) + float(!words.chips.empty());
  // The 36 is the text's two side insets, 16 and 20. A content width of 150 gives 186, rounded up
  // to 188; the height is 80, 104 or 128 for none, one or both of the optional rows.
  return {4.0f * std::ceil((content + 36.0f) / 4.0f), 80.0f + 24.0f * rows};
}

GlancePlace place_glance_card(float x, float y, float r, float w, float h, const PanelInputs& geometry) {
  const float ww = geometry.width;
  const float wh = geometry.height;
  const float top = top_row(geometry);
  // On either side the card reaches 4 points into the fish's circle, so that it meets the ring.
  const float right_x = x + r - 4.0f;
  const float left_x = x - r + 4.0f - w;
  const bool right_fits = right_x + w <= ww - 8.0f;
  const bool left_fits = left_x >= 8.0f;
  GlancePlace place;
  // The right side is preferred. The left is taken when it fits and the right does not; if neither
  // fits, the right position is clamped into the window.
  float cx = right_x;
  if (!right_fits && left_fits) {
    cx = left_x;
    place.on_right = false;
  }
  // The upper limit is applied first, so a card too large for the window keeps its left and top
  // edges in place and runs over at the far side.
  const auto clamp_x = [&](float v) { return max_num(min_num(v, ww - 8.0f - w), 8.0f); };
  const auto clamp_y = [&](float v) { return max_num(min_num(v, wh - 8.0f - h), top); };
  place.rect = {clamp_x(cx), clamp_y(y - h / 2.0f), w, h};

  const PanelRect button = menu_button_rect(geometry);
  if (!overlaps(place.rect, button)) return place;
  // The other side is tried before the card is moved up or down, and taken if it is clear of the
  // button's columns.
  if (right_fits && left_fits) {
    PanelRect other = place.rect;
    other.x = clamp_x(place.on_right ? left_x : right_x);
    if (!overlaps_across(other, button)) {
      place.rect = other;
      place.on_right = !place.on_right;
      return place;
    }
  }
  // Goes 8 points below a button in a top corner, or 8 above one at the bottom.
  float ny = top_corner(geometry.corner) ? button.y + 48.0f + 8.0f : button.y - 8.0f - h;
  const PanelRect fish_box{x - r, y - r, 2.0f * r, 2.0f * r};
  // Unless the fish itself is at the button, the card must still reach 24 points above and below
  // the fish's centre: at y = 300 with h = 128 its top stays between 196 and 276. This can win
  // over clearing the button.
  if (!overlaps(fish_box, button)) ny = clamp_num(ny, y + 24.0f - h, y - 24.0f);
  place.rect.y = round_half_away(clamp_y(ny));
  return place;
}

void push_glance_text(Canvas& canvas, float x, float y, std::string text, std::uint8_t role, float alpha) {
  push_text(canvas, std::move(text), x, y, role_colour(canvas, role, alpha), glance_body);
}

void push_glass_card(Canvas& canvas, const PanelRect& rect, float radius, const std::optional<LensRing>& ring,
                     float stretch, float tint_alpha, float visibility) {
  std::optional<CardShape> shape;
  if (ring) shape = CardShape{0, {ring->radius, 20.0f, ring->centre.x, ring->centre.y, 0.0f, 0.0f}};
  push_card(canvas.frame.draw, canvas.look, rect, radius, shape, stretch, tint_alpha, visibility);
}

PanelRect grown_card(const GlancePlace& place, float fx, float fy, float scale, float squash) {
  const PanelRect& to = place.rect;
  // The position uses the capped scale and the size the full one, so an overshoot swells the card
  // at its final place instead of carrying it past. At scale 0 the card sits on the fish.
  const float o = min_num(scale, 1.0f);
  const float x0 = fx + (to.x - fx) * o;
  const float y0 = fy + (to.y - fy) * o;
  float width = to.w * scale;
  float height = to.h * scale;
  // Extra height is split evenly above and below: a 100-point card at scale 1.1 starts 5 points
  // higher.
  float top = y0 - (height - o * to.h) / 2.0f;
  // tanh limits the squash to 10 points on each axis, however large the card. What the width loses
  // the height gains, in reverse for a negative squash, and moving the top by half keeps the
  // middle level.
  const float tx = std::tanh(squash * width / 10.0f);
  const float ty = std::tanh(squash * height / 10.0f);
  width -= 10.0f * tx;
  height += 10.0f * ty;
  top -= 5.0f * ty;
  // The edge facing the fish holds still while the width changes: the left edge for a card on the
  // right, the right edge for one on the left.
  const float left = place.on_right ? x0 : x0 + o * to.w - width;
  return {left, top, width, height};
}

void draw_fish_glance(Canvas& canvas, const GlanceState& glance, const PanelInputs& geometry,
                      const GlanceCardSetting& setting) {
  // The range check comes first, so wild_rarity and the tables behind glance_words are not asked
  // about an unknown species.
  if (glance.species >= species_count || !wild_rarity(glance.species)) return;
  const GlanceLook look = glance_look(glance, setting.animations_off);
  const float fx = glance.pos.x;
  const float fy = glance.pos.y;
  if (look.done) {
    // Passing this test means splash_for is above 0, so the division is defined and the progress
    // stays below 1.
    if (look.after < setting.splash_for)
      draw_sparkle_ring(canvas, fx, fy, look.after / setting.splash_for, glance.radius + setting.splash);
    return;
  }
  const float j = ease_out_back(look.appear);
  // The two radii start at 0.78 and 0.42 of the glance radius and meet at its full size; during
  // the pop's overshoot r2 runs slightly past r1.
  const float r1 = (0.78f + 0.22f * j) * glance.radius;
  const float r2 = (0.42f + 0.58f * j) * glance.radius;
  const float ring_alpha = min_num(2.5f * look.appear, 1.0f);

  const GlanceWords words = glance_words(canvas, glance.species, setting.school_count);
  const CardSize size = glance_card_size(canvas, words);
  const GlancePlace place = place_glance_card(fx, fy, glance.radius, size.width, size.height, geometry);
  const PanelRect& final_rect = place.rect;
  const float o = min_num(look.size, 1.0f);
  const PanelRect card = grown_card(place, fx, fy, look.size, look.wobble);

  const float r = glance.radius;
  // The usual 4-point overlap of a card beside the fish stays under this limit of 5; a card pushed
  // over the fish by clamping exceeds it.
  const bool across = min_num(final_rect.x + final_rect.w, fx + r) - max_num(final_rect.x, fx - r) > 5.0f;
  const bool covering = across && final_rect.y < fy + r && fy - r < final_rect.y + final_rect.h;
  std::optional<LensRing> lens;
  if (!covering) lens = LensRing{{fx, fy}, max_num(r1, r2)};
  // A card of size 0 is still pushed when it does not cover the fish, because it carries the lens
  // ring that is already showing.
  if (!(covering && look.size == 0.0f)) {
    push_glass_card(canvas, card, 24.0f, lens, look.stretch, setting.menu_open ? 0.94f : 0.92f,
                    ring_alpha * look.settle);
  }
  if (!covering) draw_glance_ring(canvas, fx, fy, r1, r2, ring_alpha);

  // The words wait until the card is at 0.6 of its size and are full at 1: at 0.8 they are half
  // visible. They are laid out on the final rectangle, so they do not move with the spring.
  const float a = clamp_num((o - 0.6f) / 0.4f, 0.0f, 1.0f) * look.settle;
  if (a > 0.0f) {
    const float x0 = final_rect.x + (place.on_right ? 16.0f : 20.0f);
    const float y = final_rect.y;
    const float tag = draw_rarity_tag(canvas, x0, y + 12.0f, words.rarity, a);
    push_glance_text(canvas, x0 + tag + 8.0f, y + 12.0f, words.school, theme_role::muted, a);
    push_text(canvas, words.name, x0, y + 36.0f, role_colour(canvas, theme_role::ink, a), glance_title);
    // The chips take this line when there is no home, and the one 24 points below otherwise.
    float line = y + 68.0f;
    if (words.home) {
      push_glance_text(canvas, x0, line, "from", theme_role::muted, a);
      push_glance_text(canvas, x0 + width_of(canvas, "from", glance_body) + 4.0f, line, *words.home,
                       theme_role::ink, a);
      line += 24.0f;
    }
    float x = x0;
    for (std::size_t i = 0; i < words.chips.size(); ++i) {
      if (i > 0) {
        push_glance_text(canvas, x, line, " · ", theme_role::muted, a);
        x += width_of(canvas, " · ", glance_body);
      }
      push_glance_text(canvas, x, line, words.chips[i], theme_role::ink, a);
      x += width_of(canvas, words.chips[i], glance_body);
    }
  }
  // The card can be clicked from 0.6 s on, until it starts to close. pointer_near and
  // under_control compare against this same action, so the card's own region keeps the glance open
  // and does not count as a control over the fish.
  if (glance.phase == glance_open && glance.clock >= 0.6f) {
    const PanelAction action = act::Glance{glance.species};
    hover_glow(canvas, action, final_rect, 24.0f);
    canvas.frame.hits.push_back({final_rect, action});
  }
}

void draw_menu_glance(Canvas& canvas, const World& world, const MenuState& menu, const PanelInputs& geometry) {
  if (!menu.glance.card) return;
  GlanceCardSetting setting;
  // Visitors and figures of the same species swim in the world too but are left out of the
  // school's count.
  setting.school_count = std::ranges::count_if(world.fish, [&](const Fish& fish) {
    return fish.species == menu.glance.card->species && !is_visitor_key(fish.key) && !is_figure_key(fish.key);
  });
  setting.menu_open = menu.open;
  setting.animations_off = geometry.reduce_motion;
  const Landing& landing = panel_tune(geometry).landing;
  // update_glance drops the finished glance after its own splash_for, so both must get the same
  // time for the ring to play to its end.
  setting.splash_for = landing.splash_for;
  setting.splash = landing.splash;
  draw_fish_glance(canvas, *menu.glance.card, geometry, setting);
}

}  // namespace kelvane
