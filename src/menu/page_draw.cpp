/*
 * Turns a page's placed items into draw commands and hit regions, both appended to the canvas's
 * frame. `draw_page_items` walks the placed list, hands the items to `draw_page_item`, which
 * switches on the kind, and puts a dotted help marker under labels that have help text. Order
 * matters throughout, because later commands cover earlier ones and clips and groups are index
 * ranges into the same draw list. So the body is drawn and clipped first, then the pinned item,
 * side pane, scroll thumb and page turner, and the help bubble comes last. Actions move from the
 * page's action list into the hit regions as the rows are drawn.
 */
#include "menu/page_draw.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/error.h"
#include "base/numeric.h"
#include "menu/pages/aquarium_tabs.h"
#include "menu/cards/collection_tile.h"
#include "ui/controls.h"
#include "menu/pages/school_cards.h"
#include "menu/pages/dive_draw.h"
#include "menu/pages/grid_row.h"
#include "menu/pages/lab_tools.h"
#include "ui/panel_text.h"
#include "ui/readable_colour.h"
#include "menu/pages/settings_page.h"
#include "menu/pages/set_cards.h"
#include "menu/settings_rows.h"
#include "menu/cards/showcase_draw.h"
#include "menu/pages/worm_draw.h"
#include "render/panel_colour.h"
#include "species/species_tables.h"
#include "text/text_layout.h"
#include "theme/palette.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

using K = PageItemKind;

// A 1-point rule in the rule colour: the accent at 0.24 in the light look, 0.2 in the dark.
void push_rule(Canvas& canvas, float left, float top, float width) {
  push_plain(canvas.frame, cmd::GlassRect{{left, top, width, 1.0f},
                                          role_colour(canvas, theme_role::accent, canvas.look.light ? 0.24f : 0.2f),
                                          {}, 0.0f, 0.0f});
}

// Items are built only from species the table holds; one past it is the builder's mistake.
std::size_t checked_species(std::uint64_t species) {
  if (species >= species_count) fatal("page item names species " + std::to_string(species) + ", past the table");
  return static_cast<std::size_t>(species);
}

// The species' four colour squares from `left`, centred on `middle`.
void draw_swatch(Canvas& canvas, PaletteRow row, float left, float middle) {
  // `row` is a copy, so it is put in order here before the colours are looked up: the tint counts
  // for the Normal variant alone, and a home palette past the last one becomes the last one
  // instead of reading beyond the table.
  row.species = checked_species(row.species);
  if (row.variant != Variant::Normal) row.tinted = false;
  row.home_palette = std::min<std::uint8_t>(row.home_palette, home_palette_count - 1);
  for (const SwatchSquare& square : species_colour_rows(row, left, middle))
    push_plain(canvas.frame, cmd::GlassRect{{square.x, square.y, square.w, square.h}, panel_colour(square.colour), {},
                                            0.0f, 0.0f});
}

// A 32-point square picture centred on the row's height: in a row 48 high it starts 8 below the
// top. Callers step 46 points from tile to tile, which leaves a gap of 14.
void push_fish_tile(Canvas& canvas, const PageFish& fish, float x, const PanelRect& row) {
  cmd::FishPicture picture;
  picture.rect = {x, row.y + (row.h - 32.0f) / 2.0f, 32.0f, 32.0f};
  picture.species = checked_species(fish.species);
  picture.variant = fish.variant;
  push_plain(canvas.frame, picture);
}

// "{caught} of {total} species caught" at the right, "{owned} fish owned" before it and the badge
// before that, each only when it keeps 20 points clear of the tab words.
void draw_summary(Canvas& canvas, const CollectionSummary& summary, float top, float words_end, float right) {
  const std::string caught =
      std::to_string(summary.caught) + " of " + std::to_string(summary.total) + " species caught";
  const std::string owned = std::to_string(summary.owned) + " fish owned";
  const float w1 = trimmed_width(canvas, caught);
  const float w2 = trimmed_width(canvas, owned);
  // Laid out from the right edge inwards. With `right` 700, a caught text of 180 and an owned text
  // of 100, the owned text starts at 700 - 180 - 20 - 100 = 400, so the tab words may reach 380 at
  // most. Past that neither text is drawn, since the two stand or fall together.
  const float owned_left = right - w1 - 20.0f - w2;
  if (owned_left < words_end + 20.0f) return;
  const float text_top = std::round(top + 8.0f);
  push_text(canvas, caught, right - w1, text_top, role_colour(canvas, theme_role::bright_accent));
  const Vec4f muted = role_colour(canvas, theme_role::muted);
  // A previous count means the number is changing, so the old and new texts are flipped by
  // `progress`. The place was measured from the new text, so the flip ends where the plain text
  // would stand.
  if (summary.owned_before)
    flip_text(canvas, owned_left, text_top, std::to_string(*summary.owned_before) + " fish owned", owned,
              summary.progress, muted);
  else
    push_text(canvas, owned, owned_left, text_top, muted);
  // The badge has its own test for room, so it can be missing while both texts show. A count of
  // zero draws none.
  if (summary.badge > 0) {
    const float badge_left = owned_left - 20.0f - badge_width(canvas, summary.badge);
    if (badge_left >= words_end + 20.0f) draw_count_badge(canvas, badge_left, top + 9.0f, summary.badge);
  }
}

// The three body colours after the outline: the variant's, else the species' own, else the fish's
// home palette over its first two.
std::array<Rgb8, 3> fish_body_colours(const PageItem& item) {
  const bool tinted = item.tinted && item.colour_variant == Variant::Normal;
  const PaletteRow row{checked_species(item.species), item.colour_variant, tinted,
                       std::min<std::uint8_t>(item.palette, home_palette_count - 1)};
  const Palette colours = palette_row_colours(row);
  std::array<Rgb8, 3> out{};
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Reads three neighbouring palette entries from `role_back` on and splits each 0xRRGGBB word
    // into bytes: 0x0A141E gives 10, 20, 30. The casts drop whatever lies above the low 24 bits.
    const std::uint32_t c = colours[role_back + i];
    out[i] = {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c)};
  }
  return out;
}

// Two columns: the fish's name in the left half, indented by 16, and its species in the right
// half. With `left` 24 and `right` 624 the species starts at 324, and a name without a diamond has
// 324 - 16 - 40 = 268 points before it is cut.
void draw_fish_row(Canvas& canvas, const PageItem& item, const MenuState& menu, const PanelRect& row, float left,
                   float right) {
  const bool selected = menu.selected && *menu.selected == item.key;
  if (selected)
    push_plain(canvas.frame, cmd::GlassRect{row, role_colour(canvas, theme_role::accent, 0.1f), {}, 0.0f, 0.0f});
  const Vec4f ink = role_colour(canvas, selected ? theme_role::accent : theme_role::ink);
  const float line_top = text_line(row);
  const float half = (right - left) / 2.0f;
  float name_left = left + 16.0f;
  if (item.diamond) {
    // The diamond takes its colour from the fish's body colours, passed through
    // `readable_diamond_colour` for the current look, and the three bytes are packed back into one
    // word for `panel_colour`.
    const std::array<Rgb8, 3> body = fish_body_colours(item);
    const Rgb8 c = readable_diamond_colour(body, canvas.look.light);
    push_text(canvas, "◆", name_left, line_top,
              panel_colour((std::uint32_t{c[0]} << 16) | (std::uint32_t{c[1]} << 8) | c[2]));
    name_left += text_width(canvas.fonts, canvas.look, "◆ ", BODY);
  }
  const float name_room = std::max(left + half - 16.0f - name_left, 0.0f);
  push_text(canvas, fit_text(canvas.fonts, canvas.look, item.text, BODY, name_room), name_left, line_top, ink);
  const std::size_t species = checked_species(item.species);
  push_text(canvas, fit_text(canvas.fonts, canvas.look, species_table()[species].display_name, BODY, half), left + half,
            line_top, selected ? ink : role_colour(canvas, theme_role::muted));
  // The key is what a click selects by, so a row without one is drawn but gets no hit region.
  if (!item.key.empty()) canvas.frame.hits.push_back({row, PanelAction{act::Row{item.key}}});
}

// Label and name are stacked at the left in a block 48 high, the count stands at the right, and
// the fish pictures fill what is left between them. The count is measured first because both the
// name's limit and the number of tiles depend on where it starts.
void draw_school_card(Canvas& canvas, const PageItem& item, const PanelRect& row, float left, float right) {
  push_plain(canvas.frame, cmd::GlassRect{{left, row.y, right - left, row.h}, {},
                                          word_colour(canvas, palette_word::glass_rim), 1.0f, 28.0f});
  const float head_top = row.y + (row.h - 48.0f) / 2.0f;
  const Vec4f muted = role_colour(canvas, theme_role::muted);
  push_text(canvas, "SWIMMING", left + 20.0f, head_top, muted, LABEL);
  const std::string count = std::to_string(item.count) + " fish swimming";
  const float count_left = right - 20.0f - trimmed_width(canvas, count);
  push_text(canvas, count, count_left, text_line(row), muted);
  // The name gets at most 200 points, and less when the count is near, so that it ends 8 points
  // before the count.
  const std::string name = fit_text(canvas.fonts, canvas.look, item.text, BODY,
                                    std::min(200.0f, count_left - 8.0f - (left + 20.0f)));
  push_text(canvas, name, left + 20.0f, head_top + 24.0f, role_colour(canvas, theme_role::ink));
  const float x0 = left + 20.0f + 16.0f +
                   std::max(trimmed_width(canvas, "SWIMMING", LABEL) - 1.0f, trimmed_width(canvas, name));
  // The last tile needs no gap after it, hence the added 14. With `count_left` 500 and `x0` 200,
  // 298 / 46 gives 6 tiles, the last ending at 200 + 5 * 46 + 32 = 462, short of the limit of 484.
  // A room of zero or less must be caught before the cast, as a negative float has no defined
  // value as an unsigned size.
  const float room = std::floor((count_left - 16.0f - x0 + 14.0f) / 46.0f);
  const std::size_t tiles = room > 0.0f ? std::min(item.fish.size(), static_cast<std::size_t>(room)) : 0;
  for (std::size_t i = 0; i < tiles; ++i) push_fish_tile(canvas, item.fish[i], x0 + 46.0f * static_cast<float>(i), row);
}

}  // namespace

// The width kept free at the left of a page's content for its side pane. The dive, compose and
// showcase rows add it to their own left edge, so they must all pass the same content width, the
// panel less 48 points. Content 700 wide on the Dive tab leaves 428 for the view; below 640 there
// is no pane and the rows use the full width.
float side_pane_reserve(PlaceTab tab, float content_width) {
  if (content_width < 640.0f) return 0.0f;
  if (tab == PlaceTab::Dive) return 272.0f;
  if (tab == PlaceTab::School || tab == PlaceTab::Compose) return 240.0f;
  return 0.0f;
}

// Pairs the tabs with their actions in the given order. The result owns the actions, while the
// labels come from `tabs`.
std::vector<LabelledAction> labelled_tabs(PageActions& actions, std::span<const PageTab> tabs) {
  std::vector<LabelledAction> out;
  out.reserve(tabs.size());
  for (const PageTab& tab : tabs) out.push_back({tab.label, take_action(actions, tab.action)});
  return out;
}

// Draws one item with its top at `top`. Settings kinds go to their own function; the rest share a
// text inset of 24 points at both sides, while `row` spans the full panel width, so that a click
// beside the words still lands. An item whose needed part is absent draws nothing, though its
// place on the page remains.
void draw_page_item(Canvas& canvas, const PageItem& item, PageActions& actions, const MenuState& menu,
                    const PanelRect& panel, float top, float height) {
  if (is_settings_kind(item.kind)) {
    draw_settings_item(canvas, item, actions, menu, panel, top, height);
    return;
  }
  const float left = panel.x + 24.0f;
  const float right = panel.x + panel.w - 24.0f;
  const PanelRect row{panel.x, top, panel.w, height};
  const float line_top = text_line(row);
  switch (item.kind) {
    case K::Tabs: {
      const std::vector<LabelledAction> tabs = labelled_tabs(actions, item.tabs);
      // The rows of one flow share the chosen tab's place; without one, an action no tab carries.
      const PanelAction none = act::NavBack{};
      const PanelAction* chosen = find_action(actions, item.selected);
      // Both branches are lvalues of the same type, so this binds without a copy; `none` must
      // therefore live as long as `selected` is used.
      const PanelAction& selected = chosen ? *chosen : none;
      if (item.compact) {
        // The segments report where their words end, and the summary needs that to judge its room,
        // so it comes second. The full tab bar shows no summary.
        const float words_end = draw_segments(canvas, panel.x + 16.0f, top, tabs, selected);
        if (item.summary) draw_summary(canvas, *item.summary, top, words_end, right);
      } else
        draw_tab_bar(canvas, panel.x + 16.0f, top, panel.w - 32.0f, tabs, selected, false);
      break;
    }
    case K::BackTitle: {
      // The glow is a pill 8 points wider than the text at both sides and 8 shorter than the row
      // at top and bottom. The hit region below is the whole row.
      const PanelRect band{left - 8.0f, top + 8.0f, right - left + 16.0f, height - 16.0f};
      hover_glow(canvas, PanelAction{act::Back{}}, band, band.h / 2.0f);
      push_text(canvas, item.text, left, line_top, role_colour(canvas, theme_role::accent), LABEL);
      push_rule(canvas, left, top + height - 1.0f, right - left);
      canvas.frame.hits.push_back({row, PanelAction{act::Back{}}});
      break;
    }
    case K::Heading:
      push_text(canvas, item.text, left, top, role_colour(canvas, theme_role::muted), LABEL);
      push_rule(canvas, left, top + 24.0f, right - left);
      break;
    case K::PageTitle:
      push_text(canvas, item.text, left, top, role_colour(canvas, theme_role::accent), TITLE);
      break;
    case K::Link: {
      const PanelAction* action = find_action(actions, item.action);
      // A link without an action would be a dead row, so neither its words nor a region appear.
      if (!action) break;
      const PanelRect band{left - 8.0f, top + 8.0f, right - left + 16.0f, height - 16.0f};
      hover_glow(canvas, *action, band, band.h / 2.0f);
      const float chevron = trimmed_width(canvas, "›");
      push_text(canvas, fit_text(canvas.fonts, canvas.look, item.text, BODY, right - chevron - 8.0f - left), left,
                line_top, role_colour(canvas, theme_role::ink));
      push_text(canvas, "›", right - chevron, line_top, role_colour(canvas, theme_role::accent));
      // Taken last, because `hover_glow` above still reads the action through the pointer into
      // `actions`.
      canvas.frame.hits.push_back({row, take_action(actions, item.action)});
      break;
    }
    case K::Line:
      push_text(canvas, item.text, left, line_top,
                role_colour(canvas, item.flag ? theme_role::ink : theme_role::muted));
      break;
    case K::Info: {
      const float value = trimmed_width(canvas, item.word);
      push_text(canvas, item.word, right - value, line_top, role_colour(canvas, theme_role::muted));
      push_text(canvas, fit_text(canvas.fonts, canvas.look, item.text, BODY, right - value - 8.0f - left), left, line_top,
                role_colour(canvas, theme_role::ink));
      break;
    }
    case K::TierHeader: {
      static constexpr std::array<std::string_view, 5> names{"common", "uncommon", "rare", "epic", "legendary"};
      static constexpr std::array<std::uint8_t, 5> roles{theme_role::ink, theme_role::uncommon, theme_role::rare,
                                                         theme_role::epic, theme_role::legendary};
      // Tiers past legendary are treated as legendary, which keeps the index inside both tables
      // and the cast to `Rarity` in range.
      const std::size_t tier = std::min<std::size_t>(item.tier, 4);
      float bar_right = right;
      // The switch puts the tier's fish in the school, so a tier with a count of zero has none and
      // its bar runs to the right edge.
      if (item.school_switch && item.count > 0) {
        const PanelAction action = act::Run{command::Group{{GroupKey::Kind::Tier, static_cast<Rarity>(tier)}}};
        const float word = trimmed_width(canvas, "school");
        const float word_left = right - 60.0f - word;
        // The word gives way to the tier's name. With `left` 24, `right` 424 and a word 50 wide,
        // the word would start at 314, leaving 282 points for the name plus 2 of tolerance; a
        // longer name drops the word and keeps the switch.
        const bool room = word_left - 8.0f - left >= trimmed_width(canvas, names[tier], LABEL) - 2.0f;
        if (room)
          push_text(canvas, "school", word_left, line_top,
                    role_colour(canvas, item.school ? theme_role::accent : theme_role::muted));
        draw_toggle(canvas, row, right, item.school, action);
        // The click region takes in the word when it is drawn, else just the last 52 points, and
        // the bar stops 8 points before it so that the two do not meet.
        const float hit_left = room ? word_left : right - 52.0f;
        canvas.frame.hits.push_back({{hit_left, top, right - hit_left, height}, action});
        bar_right = hit_left - 8.0f;
      }
      draw_tier_bar(canvas, row, left, bar_right, names[tier], roles[tier], 0,
                    std::to_string(item.count) + " of " + std::to_string(item.total));
      break;
    }
    case K::GroupToggle: {
      static constexpr std::array<std::string_view, 7> names{"common", "uncommon", "rare",    "epic",
                                                             "legendary", "originals", "exotic"};
      // Indexes 0 to 4 are the rarity tiers, 5 the originals, and 6 or more the exotic group. This
      // order must match `names`.
      const std::size_t group = std::min<std::size_t>(item.tier, 6);
      GroupKey key;
      if (group < 5) key = {GroupKey::Kind::Tier, static_cast<Rarity>(group)};
      else key = {group == 5 ? GroupKey::Kind::Originals : GroupKey::Kind::Exotic, Rarity::Common};
      const PanelAction action = act::Run{command::Group{key}};
      const std::string name = fit_text(canvas.fonts, canvas.look, names[group], BODY, right - 120.0f - left);
      push_text(canvas, name, left, line_top, role_colour(canvas, item.count > 0 ? theme_role::ink : theme_role::muted));
      const std::string counts = std::to_string(item.count) + " of " + std::to_string(item.total);
      const float counts_left = left + trimmed_width(canvas, name) + text_width(canvas.fonts, canvas.look, "0", BODY);
      // The counts stand one digit's width after the name and are left out when they would run
      // into the last 120 points, kept for the switch.
      if (counts_left + trimmed_width(canvas, counts) <= right - 120.0f)
        push_text(canvas, counts, counts_left, line_top, role_colour(canvas, theme_role::muted));
      // On when the whole group is in. The test for a total above zero keeps an empty group, 0 of
      // 0, from showing as on.
      draw_toggle(canvas, row, right, item.total > 0 && item.count == item.total, action);
      canvas.frame.hits.push_back({row, action});
      break;
    }
    case K::Button:
      if (item.action != no_action)
        draw_button_line(canvas, row, left, right, item.text, item.word, take_action(actions, item.action));
      break;
    case K::SchoolGroup: {
      draw_swatch(canvas, {item.species, item.colour_variant, item.tinted, item.palette}, left, row.y + row.h / 2.0f);
      const float number = trimmed_width(canvas, item.word);
      push_text(canvas, item.word, right - number, line_top, role_colour(canvas, theme_role::ink));
      const float digit = text_width(canvas.fonts, canvas.look, "0", BODY);
      // The swatch takes the first 30 points and the number the right end. The name keeps room for
      // at least four digits even when the row is too narrow for that, so it is cut short but does
      // not vanish.
      const float room = std::max(right - number - 8.0f - digit - (left + 30.0f), 4.0f * digit);
      push_text(canvas, fit_text(canvas.fonts, canvas.look, item.text, BODY, room), left + 30.0f, line_top,
                role_colour(canvas, theme_role::ink));
      break;
    }
    case K::FishRow:
      draw_fish_row(canvas, item, menu, row, left, right);
      break;
    case K::FishStrip:
      // Unlike the school card, the strip draws all the fish it is given without measuring, so the
      // item must hold no more than the row can take.
      for (std::size_t i = 0; i < item.fish.size(); ++i)
        push_fish_tile(canvas, item.fish[i], left + 46.0f * static_cast<float>(i), row);
      break;
    case K::SpeciesToggle: {
      const std::size_t species = checked_species(item.species);
      draw_swatch(canvas, {species}, left, row.y + row.h / 2.0f);
      const std::string name = fit_text(canvas.fonts, canvas.look, species_table()[species].display_name, BODY,
                                        right - 60.0f - (left + 30.0f));
      push_text(canvas, name, left + 30.0f, line_top,
                role_colour(canvas, item.flag ? theme_role::ink : theme_role::muted));
      const PanelAction action = act::Run{command::Pick{species}};
      draw_toggle(canvas, row, right, item.flag, action);
      canvas.frame.hits.push_back({row, action});
      break;
    }
    case K::SchoolCard:
      draw_school_card(canvas, item, row, left, right);
      break;
    case K::LabTool:
      lab_tool_row(canvas, row, left, right, item.lab);
      break;
    case K::FishCard:
      if (item.card && item.card_row) draw_card_row(canvas, *item.card, *item.card_row, row, left, right);
      break;
    case K::CustomSchools:
      build_custom_schools_page(canvas, left, top, right - left, item.cards);
      break;
    case K::DiveView:
      if (item.dive)
        draw_dive_view(canvas, *item.dive, left + side_pane_reserve(PlaceTab::Dive, right - left), right, top, panel,
                       menu.controls.focus);
      break;
    case K::GridRow:
      draw_grid_row(canvas, left, top, right - left, item.count, item.tier,
                    role_colour(canvas, tier_roles[std::min<std::size_t>(item.tier, 4)]), item.tiles);
      break;
    case K::CollectionGrid:
      if (!item.tiles.empty()) draw_collection_tile(canvas, row, left, right, item.tiles.front());
      break;
    case K::WormRow:
      draw_worm_row(canvas, item, actions, left, right, top, height);
      break;
    case K::ComposeRow:
      if (item.compose) draw_compose_row(canvas, row, left + side_pane_reserve(PlaceTab::Compose, right - left), right, *item.compose);
      break;
    case K::SetCards:
      build_set_cards(canvas, left, top, right - left, item.sets);
      break;
    case K::SetCard:
      if (!item.sets.empty()) draw_set_card(canvas, row, left, right, item.sets.front());
      break;
    case K::CustomSchoolRow:
      if (!item.cards.empty()) draw_custom_school_row(canvas, row, left, right, item.cards.front());
      break;
    case K::Showcase:
      if (item.showcase)
        draw_showcase_row(canvas, row, left + side_pane_reserve(PlaceTab::School, right - left), right, *item.showcase);
      break;
    case K::BaitPicker:
      draw_bait_picker(canvas, item, actions, menu, left, right, top);
      break;
    default:
      break;  // the kinds of the pages still to come draw nothing yet
  }
}

// Underlines a row's label with dots and adds the region that opens its help. The label is not
// drawn here: it is cut again to the room the row's kind leaves, so the limits below must agree
// with those used in drawing the row, or the dots would end short of the word or run past it.
PanelRect draw_help_marker(Canvas& canvas, const PageItem& item, std::string_view label, float top, float height,
                           float left, float right) {
  // A stacked row has its label on its first 20 points, so the marker covers that line and not the
  // control below. The 24-point text line is centred on it and so starts 2 points above the row.
  const float line = item.kind == K::Stacked ? 20.0f : height;
  const float text_top = std::round(top + (line - 24.0f) / 2.0f);
  float limit = right;
  auto beside_stepper = [&](std::string_view widest) {
    // The stepper's width comes from its widest text, so the limit holds still while the value
    // changes. A text of 52 points gives 140 and a limit of `right` - 156. The other kinds measure
    // "frantic" instead.
    return right - 16.0f - round_up4(trimmed_width(canvas, widest.empty() ? "frantic" : widest) + 88.0f);
  };
  switch (item.kind) {
    case K::Stacked:
    case K::Pill: limit = right; break;
    case K::SwitchRow: limit = right - 68.0f; break;
    case K::Button: limit = right - 144.0f; break;
    case K::Stepper: limit = beside_stepper(item.widest); break;
    default: limit = beside_stepper({}); break;
  }
  const std::string shown = fit_text(canvas.fonts, canvas.look, label, BODY, std::max(limit - left, 0.0f));
  const float end = left + trimmed_width(canvas, shown);
  const Vec4f dots = role_colour(canvas, theme_role::muted, 0.7f);
  // Dots 2 wide, 4 apart, and none that would pass the end of the word: a label 50 wide gets 13,
  // the last ending exactly at its edge. An empty label gets none.
  for (float x = left; x + 2.0f <= end; x += 4.0f)
    push_plain(canvas.frame, cmd::GlassRect{{x, text_top + 22.0f, 2.0f, 1.0f}, dots, {}, 0.0f, 0.0f});
  const PanelRect region{left, top, end - left, line};
  // Carries the full label even when the shown one is cut, since the help text is looked up by it.
  canvas.frame.hits.push_back({region, PanelAction{act::Help{std::string(label)}}});
  return region;
}

namespace {

// The defaults are the bubble at rest. `scale` is how far it has opened, not its drawn size:
// `draw_help_bubble` maps 0 to 30 % and 1 to full size, and the spring may pass 1 for a moment.
struct BubbleMotion {
  float scale = 1.0f;
  float skew = 0.0f;
  float opacity = 1.0f;
};

// The bubble springs open: from 30 % of its size, overshooting and leaning, at rest by 0.9 s.
BubbleMotion bubble_motion(const MenuState& menu, bool reduce_motion) {
  const float t = menu.controls.help.timer;
  // A bubble that shows because of keyboard focus has no hover running, so it stands open at once.
  if (!menu.controls.help.hovering) return {};
  auto ease = [](float x) { return (3.0f - 2.0f * x) * x * x; };
  // With reduced motion the size stays fixed and the bubble fades in over 0.15 s, half opaque at
  // 0.075 s.
  if (reduce_motion) return {1.0f, 0.0f, ease(std::clamp(t / 0.15f, 0.0f, 1.0f))};
  if (t <= 0.0f) return {0.0f, -0.3f, 1.0f};
  if (t >= 0.9f) return {};
  // Fades the spring out between 0.72 and 0.9 s, at half strength at 0.81 s. Without it the rest
  // of the swing would be cut off with a jump at 0.9 s. At the start `f` is 1 and the formulas
  // give scale 0 and skew -0.3, the same values returned above for a time of zero.
  const float f = 1.0f - ease(std::clamp((t - 0.72f) / 0.18f, 0.0f, 1.0f));
  const float scale =
      1.0f - f * (1.1338935f * std::sin(7.606535f * t) + std::cos(7.606535f * t)) * std::exp(-8.625f * t);
  const float skew = -0.3f * f * (std::cos(9.604394f * t) - 0.65855277f * std::sin(9.604394f * t)) *
                     std::exp(-6.3250003f * t);
  return {scale, skew, 1.0f};
}

// The left and top edges count as inside, the right and bottom ones do not, so a point on a shared
// border belongs to one rectangle.
bool inside(const PanelRect& r, float x, float y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

}  // namespace

// Places the bubble below the label, or above it when there is no room, then draws the card, the
// help text and the label again on top. Size and place are worked out for the bubble at rest, and
// the motion is applied afterwards, so it does not change sides or wrap anew while opening.
void draw_help_bubble(Canvas& canvas, const MenuState& menu, std::string_view label, const PanelRect& region,
                      std::string_view help, float width, float height) {
  const float w = std::min(width - 16.0f, 296.0f);
  const std::vector<std::string> lines =
      wrap_text(canvas.fonts, canvas.look, help, BODY, std::max(w - 24.0f, 1.0f), no_line_limit);
  const float h = 24.0f * static_cast<float>(lines.size()) + 24.0f;
  // Starts 12 points left of the label and stays 8 clear of the window's edges. In a window 800
  // wide, a label at 600 with a bubble of 296 gives min(588, 496) = 496. In a very narrow window
  // the left margin wins.
  const float left = std::round(std::max(std::min(region.x - 12.0f, width - 8.0f - w), 8.0f));
  const float anchor = std::round(region.y + (region.h - 32.0f) / 2.0f);
  // Three lines make a bubble 96 high. With `anchor` 300 in a window 600 high it would end at 434,
  // within 592, so it goes below, at 338. Otherwise its bottom stands 6 above the anchor, unless
  // that would push its top above 8.
  const bool below = anchor + 38.0f + h <= height - 8.0f;
  const float top = below ? anchor + 38.0f : std::round(std::max(anchor - 6.0f - h, 8.0f));

  const BubbleMotion m = bubble_motion(menu, canvas.frame.reduced_motion);
  const float s = 0.7f * m.scale + 0.3f;
  // The lean trades width for height, and tanh keeps the change under 10 points either way. At the
  // first moment a bubble 296 wide is 88.8 by scale, and the skew of -0.3 narrows it to about 78.9
  // while making it taller.
  const float drawn_w = s * w + 10.0f * std::tanh(m.skew * s * w / 10.0f);
  const float drawn_h = s * h - 10.0f * std::tanh(m.skew * s * h / 10.0f);
  const float drawn_left = left + w * (1.0f - s) / 2.0f + (s * w - drawn_w) / 2.0f;
  // The edge next to the label stays put while the bubble grows: the top edge when it is below,
  // the bottom edge when above. Sideways it grows from its middle.
  const float drawn_top = below ? top : top + h - drawn_h;
  const float softness = 20.0f * (1.0f + 3.0f * std::max(m.skew, 0.0f));

  // The card would cover the label, so the texts standing there are collected now and drawn again
  // after it. They are copied, because pushing the card changes the list being read.
  std::vector<cmd::Text> over_label;
  for (const DrawCommand& command : canvas.frame.draw) {
    const auto* text = std::get_if<cmd::Text>(&command);
    // The second point, 12 lower, catches labels whose text starts above their region, as in a
    // stacked row, where the line begins 2 points higher.
    if (text && (inside(region, text->left, text->top) || inside(region, text->left, text->top + 12.0f)))
      over_label.push_back(*text);
  }
  cmd::Card card;
  card.form = 3;
  // The last four values describe the label's own shape for the card: 10 points wider than the
  // region at both sides and 32 high from `anchor`.
  card.values = {16.0f, softness, region.x - 10.0f, anchor, region.w + 20.0f, 32.0f};
  card.rect = {drawn_left, drawn_top, drawn_w, drawn_h};
  card.radius = 16.0f;
  card.fill = panel_colour(canvas.look.light ? 0xF6FBFFu : 0x081E28u, 0.97f * m.opacity);
  card.shade = panel_colour(0x06141Bu, 0.45f * m.opacity);
  card.rim = 0.6f * m.opacity;
  push_plain(canvas.frame, card);
  // The lines keep their full width and spacing while the card is still small, so the ink stays
  // clear until a scale of 0.6 and reaches full strength at 1; at 0.8 it is half.
  const Vec4f ink = role_colour(canvas, theme_role::ink, std::clamp((m.scale - 0.6f) / 0.4f, 0.0f, 1.0f));
  for (std::size_t i = 0; i < lines.size(); ++i)
    push_text(canvas, lines[i], drawn_left + 12.0f, drawn_top + 12.0f + 24.0f * static_cast<float>(i), ink);
  for (cmd::Text& text : over_label) push_plain(canvas.frame, std::move(text));
  canvas.frame.help_shown = HitRegion{region, PanelAction{act::Help{std::string(label)}}};
}

namespace {

// A fixed title over a body taller than its view shares its row with a turner through the screens.
void draw_title_turner(Canvas& canvas, std::string_view title, const ScrollFigures& figures, const PanelRect& panel,
                       float top) {
  const float left = panel.x + 24.0f;
  const float right = panel.x + panel.w - 24.0f;
  const std::string text = std::to_string(figures.current) + " of " + std::to_string(figures.steps);
  // The same sum `draw_help_marker` uses for a stepper's width, plus a gap of 16. The title is cut
  // to what remains, so it does not run under the turner.
  const float turner = round_up4(trimmed_width(canvas, text) + 88.0f) + 16.0f;
  push_text(canvas, fit_text(canvas.fonts, canvas.look, title, TITLE, std::max(right - left - turner, 0.0f)), left, top,
            role_colour(canvas, theme_role::accent), TITLE);
  std::optional<PanelAction> back;
  std::optional<PanelAction> next;
  // A direction with nothing left to show gets no action; both exist just when there is more above
  // and below.
  if (figures.above) back = act::Scroll{Step::Back};
  if (figures.more_below) next = act::Scroll{Step::Next};
  draw_stepper(canvas, {panel.x, top, panel.w, 40.0f}, right, text, text, back, next);
}

// A label with help and its region, used for the focused row and for the hovered one. It owns its
// text, so it stays valid however the action and hit lists change afterwards.
struct Focused {
  std::string label;
  PanelRect region;
};

}  // namespace

// The first `layout.head` entries of `placed` are the fixed head, the rest the body that scrolls.
// `placed` holds indexes into `items` and may leave items out, while heights are worked out from
// the item before in `items`, not the one drawn before.
void draw_page_items(Canvas& canvas, const MenuState& menu, std::span<const PageItem> items, PageActions& actions,
                     std::span<const PlacedItem> placed, const PageLayout& layout, const PanelRect& panel,
                     PanelPoint window, const HelpLookup& help, const SidePane* pane) {
  PanelFrame& frame = canvas.frame;
  const float left = panel.x + 24.0f;
  const float right = panel.x + panel.w - 24.0f;
  auto height_of = [&](std::size_t i) {
    return page_item_gap_and_height(items[i], i > 0 ? &items[i - 1] : nullptr).height;
  };
  std::size_t body_draw = frame.draw.size();
  std::size_t body_hit = frame.hits.size();
  // Marks where the body's commands and regions start, for the clip below. It runs once: on
  // reaching the first body item, or after the loop when no body item was placed. The rarity bands
  // go in first, so they lie under the rows and are clipped with them.
  auto begin_body = [&] {
    body_draw = frame.draw.size();
    body_hit = frame.hits.size();
    if (!layout.clip) return;
    for (const RaritySpan& band : layout.bands)
      push_plain(frame, cmd::GlassRect{{panel.x + 16.0f, band.top, panel.w - 32.0f, band.bottom - band.top},
                                       role_colour(canvas, theme_role::ramp5, 1.0f, band.tier), {}, 0.0f, 24.0f});
  };
  std::optional<Focused> focused;
  std::optional<std::size_t> card_draw;
  float card_top = 0.0f, card_bottom = 0.0f;
  for (std::size_t k = 0; k < placed.size(); ++k) {
    if (k == layout.head) begin_body();
    const PageItem& item = items[placed[k].index];
    const float top = placed[k].top;
    const float height = height_of(placed[k].index);
    const std::size_t first_hit = frame.hits.size();
    // Notes where the card's first section begins in the draw list and how far its sections reach.
    // Sections at 100, 80 high, and at 180, 60 high, give a sheet from 100 to 240.
    if (item.kind == K::FishCard) {
      if (!card_draw) {
        card_draw = frame.draw.size();
        card_top = top;
      }
      card_bottom = top + height;
    }
    // Read before the drawing takes the item's actions into its regions.
    const std::optional<std::string_view> row = row_label(actions, item);
    if (item.kind == K::PageTitle && k < layout.head && layout.scroll && layout.scroll->largest > 0.0f)
      draw_title_turner(canvas, item.text, *layout.scroll, panel, top);
    else
      draw_page_item(canvas, item, actions, menu, panel, top, height);
    if (!help || !row || help(*row).empty()) continue;
    const std::string_view label = *row;
    // Taken before the marker adds its own region, so the focus test below looks at the row's own
    // controls and not at the help region.
    const std::size_t own_end = frame.hits.size();
    const PanelRect region = draw_help_marker(canvas, item, label, top, height, left, right);
    if (menu.controls.focus && std::any_of(frame.hits.begin() + static_cast<std::ptrdiff_t>(first_hit),
                                  frame.hits.begin() + static_cast<std::ptrdiff_t>(own_end),
                                  [&](const HitRegion& hit) { return hit.action.id == *menu.controls.focus; }))
      focused = Focused{std::string(label), region};
  }
  if (placed.size() <= layout.head) begin_body();

  // The card stands on one sheet, slipped in under its first section.
  if (card_draw) {
    const PanelRect sheet{left, card_top, right - left, card_bottom - card_top};
    // Inserting moves the later commands up by one, so group ranges must follow. With the sheet at
    // 40, a group of 40 to 45 becomes 41 to 46, one of 35 to 42 becomes 35 to 43, and one of 30 to
    // 40 stays. For a card in the body, `body_draw` lies at or before the sheet and needs no
    // change.
    frame.draw.insert(frame.draw.begin() + static_cast<std::ptrdiff_t>(*card_draw),
                      cmd::GlassRect{sheet, role_colour(canvas, theme_role::ink, 0.09f),
                                     role_colour(canvas, theme_role::accent, 0.45f), 1.0f, 24.0f});
    for (PanelGroup& group : frame.groups) {
      if (group.range.first >= *card_draw) ++group.range.first;
      if (group.range.end > *card_draw) ++group.range.end;
    }
    PanelGroup group;
    group.rect = sheet;
    group.range = {*card_draw, frame.draw.size()};
    group.kind = 1;
    frame.groups.push_back(std::move(group));
  }
  // Comes after the sheet is in, so the range covers it, and before the pinned item, thumb and
  // turner, which must not be cut by the body's view.
  if (layout.clip) clip_body(frame, {body_draw, frame.draw.size()}, body_hit, layout.view);
  if (layout.pinned)
    draw_page_item(canvas, items[*layout.pinned], actions, menu, panel, layout.pinned_top, height_of(*layout.pinned));

  if (pane) {
    const PanelRect rect{left, layout.view.y, pane->width, layout.view.h};
    const float largest = std::max(pane->content_height - rect.h, 0.0f);
    // The stored scroll may be out of range after the content shrinks, so it is clamped here.
    // Content 900 high in a view of 600 allows 300, and a stored 350 draws at 300; content that
    // fits gives 0.
    const float offset = std::round(std::clamp(menu.scroll.side, 0.0f, largest));
    const std::size_t first = frame.draw.size();
    const std::size_t first_hit = frame.hits.size();
    if (pane->draw) pane->draw(canvas, rect, offset);
    const PanelRect clip{rect.x - 6.0f, rect.y, rect.w + 12.0f, rect.h};
    // The pane has a clip of its own, 6 points wider than its rectangle at both sides. Its regions
    // are cut to the same bounds, so that a control scrolled out of sight cannot be clicked.
    frame.side_clip = ClipSpan{clip, {first, frame.draw.size()}};
    cut_hits(frame, first_hit, clip);
    if (frame.scroll) {
      frame.scroll->side_view = rect;
      frame.scroll->side_largest = largest;
    }
  }

  if (layout.scroll && layout.scroll->largest > 0.0f) {
    const Thumb thumb = scroll_thumb(layout.view.y, layout.view.h, layout.scroll->largest, layout.scroll->offset);
    push_plain(frame, cmd::GlassRect{{panel.x + panel.w - 12.0f, thumb.top, 8.0f, thumb.length},
                                     role_colour(canvas, theme_role::ink, 0.24f),
                                     word_colour(canvas, palette_word::glass_rim), 1.0f, 4.0f});
  }

  if (layout.pages > 1) {
    const PanelRect row{panel.x, layout.view.y + layout.view.h - 48.0f, panel.w, 48.0f};
    // `open` counts from zero and the text from one: the first of three pages reads "1 of 3" and
    // has a Next but no Back.
    const std::string text = std::to_string(layout.open + 1) + " of " + std::to_string(layout.pages);
    std::optional<PanelAction> back;
    std::optional<PanelAction> next;
    if (layout.open > 0) back = act::PageTurn{Step::Back};
    if (layout.open + 1 < layout.pages) next = act::PageTurn{Step::Next};
    draw_stepper(canvas, row, right, text, text, back, next);
  }

  if (!help) return;
  std::optional<Focused> bubble;
  if (menu.controls.help.hovering && menu.controls.help.hovered) {
    if (const auto* hovered = menu.controls.help.hovered->get_if<act::Help>()) {
      // The hover state keeps the action but not its place, so the region is found again among
      // this frame's regions and the bubble follows a row that has moved. If the row is gone, the
      // focused one takes over below.
      for (auto it = frame.hits.rbegin(); it != frame.hits.rend(); ++it) {
        if (game_action(it->action) == *menu.controls.help.hovered) {
          bubble = Focused{hovered->label, it->rect};
          break;
        }
      }
    }
  }
  if (!bubble) bubble = focused;
  if (!bubble) return;
  // Putting a bubble away hides it for that label alone; moving to another label opens that one's
  // help.
  if (menu.controls.help.put_away && *menu.controls.help.put_away == PanelAction{act::Help{bubble->label}}) return;
  const std::string_view text = help(bubble->label);
  if (text.empty()) return;
  draw_help_bubble(canvas, menu, bubble->label, bubble->region, text, window.x, window.y);
}

}  // namespace kelvane
