/*
 * Turns the settings' short words into typed values and back, and parses one item of the --steps
 * list. A family's table serves both directions: its parser searches the rows by text, and its
 * `word` searches them by value, so the row order decides which spelling is written when a value
 * has more than one. Simple parsers only hand their table to a matcher, while the menu parsers
 * build on each other, from place to menu place to menu step. Nothing here keeps state; a parser
 * answers with an empty optional when no word fits, and the step parser answers with an error that
 * quotes the item.
 */
#include "settings/words.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/decimal.h"
#include "base/text_line.h"
#include "base/capped_value.h"
#include "base/numeric.h"
#include "base/word_table.h"
#include "base/utf8.h"

namespace kelvane {

namespace {

// The count in the type must follow the rows: more rows than the count do not compile, and fewer
// would leave a blank spelling at the end that still takes part in the search.
constexpr std::array<Spelling<Every>, 7> every_words{{
    {"off", Every::Off},
    {"1-2hours", Every::Hours1To2},
    {"hour", Every::Hour},
    {"30min", Every::Min30},
    {"12min", Every::Min12},
    {"1min", Every::Min1},
    {"20s", Every::Sec20},
}};

// "depth" and "light" come first because they are the ones to write. Moving "deep" or "tank" above
// them would change what gets saved, though both would still be read.
constexpr std::array<Spelling<Look>, 4> look_words{{
    {"depth", Look::Depth},
    {"light", Look::Light},
    {"deep", Look::Depth},
    {"tank", Look::Light},
}};

// The words hold no per-cent sign, so a value read as "75%" is written back as "75".
constexpr std::array<Spelling<FishOpacity>, 4> fish_opacity_words{{
    {"100", FishOpacity::P100},
    {"75", FishOpacity::P75},
    {"50", FishOpacity::P50},
    {"25", FishOpacity::P25},
}};

// This table feeds both the parser and step_cog_opacity, so a new number must go in its rising
// place or the stepper would visit it out of order.
constexpr std::array<Spelling<std::uint8_t>, 7> cog_opacity_words{{
    {"0", 0},
    {"25", 25},
    {"40", 40},
    {"50", 50},
    {"75", 75},
    {"100", 100},
    {"hidden", 0},
}};

constexpr std::array<Spelling<Font>, 3> font_words{{
    {"pixel", Font::Pixel},
    {"mixed", Font::Mixed},
    {"native", Font::Native},
}};

constexpr std::array<Spelling<RingStyle>, 3> ring_style_words{{
    {"auto", RingStyle::Auto},
    {"clear", RingStyle::Clear},
    {"dark", RingStyle::Dark},
}};

// The dashed rows must stay above the spaced ones, since the first row for a corner is the one
// written.
constexpr std::array<Spelling<MenuCorner>, 8> menu_corner_words{{
    {"bottom-right", MenuCorner::BottomRight},
    {"bottom-left", MenuCorner::BottomLeft},
    {"top-left", MenuCorner::TopLeft},
    {"top-right", MenuCorner::TopRight},
    {"bottom right", MenuCorner::BottomRight},
    {"bottom left", MenuCorner::BottomLeft},
    {"top left", MenuCorner::TopLeft},
    {"top right", MenuCorner::TopRight},
}};

constexpr std::array<Spelling<FishOutline>, 5> fish_outline_words{{
    {"natural", FishOutline::Natural},
    {"two-tone", FishOutline::TwoTone},
    {"light", FishOutline::Light},
    {"dark", FishOutline::Dark},
    {"halo", FishOutline::Halo},
}};

constexpr std::array<Spelling<CatchOutline>, 2> catch_outline_words{{
    {"rarity", CatchOutline::Rarity},
    {"all-fish", CatchOutline::AllFish},
}};

constexpr std::array<Spelling<NewFishOutline>, 2> new_fish_outline_words{{
    {"ring", NewFishOutline::Ring},
    {"glow", NewFishOutline::Glow},
}};

constexpr std::array<Spelling<LinkLevel>, 3> link_level_words{{
    {"off", LinkLevel::Off},
    {"watch", LinkLevel::Watch},
    {"admin", LinkLevel::Admin},
}};

constexpr std::array<Spelling<FishArt>, 2> fish_art_words{{
    {"pixel", FishArt::Pixel},
    {"blue-ink", FishArt::BlueInk},
}};

// Agents keeps a row so that `word` can name it; parse_place turns it away when reading.
constexpr std::array<Spelling<Place>, 6> place_words{{
    {"aquarium", Place::Aquarium},
    {"collection", Place::Collection},
    {"items", Place::Items},
    {"agents", Place::Agents},
    {"settings", Place::Settings},
    {"lab", Place::Lab},
}};

// The first ten rows give each category its written name; the six below are further spellings that
// are only read. A new category needs its own name above any alias for it.
constexpr std::array<Spelling<Category>, 16> settings_page_words{{
    {"window", Category::Window},
    {"appearance", Category::Appearance},
    {"school", Category::School},
    {"murmurations", Category::Murmurations},
    {"catching", Category::Catching},
    {"focus", Category::Focus},
    {"zazirav", Category::Zazirav},
    {"performance", Category::Performance},
    {"advanced", Category::Advanced},
    {"admin", Category::Admin},
    {"general", Category::Window},
    {"about", Category::Window},
    {"look", Category::Appearance},
    {"display", Category::Appearance},
    {"species", Category::School},
    {"visitors", Category::Catching},
}};

// Two rows share the text "tank", so their order matters in both directions. Compose meets its
// "tank" row before its "compose" row when written, while reading "compose" still gives Compose.
constexpr std::array<Spelling<PlaceTab>, 8> place_tab_words{{
    {"dive", PlaceTab::Dive},
    {"grid", PlaceTab::Grid},
    {"tank", PlaceTab::Tank},
    {"themes", PlaceTab::Themes},
    {"school", PlaceTab::School},
    {"tank", PlaceTab::Compose},
    {"items", PlaceTab::Items},
    {"compose", PlaceTab::Compose},
}};

// Strips one trailing "%" before a per-cent word is compared.
std::string_view without_percent(std::string_view text) {
  // Only one sign goes: "50%%" becomes "50%", which matches no row. An empty text is left alone,
  // as back() on it would be undefined.
  if (!text.empty() && text.back() == '%') text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<Every> parse_every(std::string_view text) { return match_exact(text, every_words); }
std::optional<Look> parse_look(std::string_view text) { return match_exact(text, look_words); }

std::optional<FishOpacity> parse_fish_opacity(std::string_view text) {
  return match_exact(without_percent(text), fish_opacity_words);
}


std::optional<std::uint8_t> parse_cog_opacity(std::string_view text) {
  // The bare word is settled before any sign is stripped, so the check further down can refuse
  // "hidden" outright.
  if (text == "hidden") return 0;
  // "hidden%" is no word: only the numbers take a per-cent sign.
  const std::string_view number = without_percent(text);
  // The table itself has a "hidden" row, so without this check "hidden%" would lose its sign and
  // match it.
  if (number == "hidden") return std::nullopt;
  return match_exact(number, cog_opacity_words);
}

std::uint8_t step_cog_opacity(std::uint8_t percent, Step step) {
  // The numbers of the words, in order; "hidden" only spells 0 again.
  std::vector<std::uint8_t> steps;
  // Rows are copied in table order and repeats are skipped, giving 0, 25, 40, 50, 75, 100. If the
  // second 0 were kept at the end, Next from 100 would wrap round to 0.
  for (const auto& spelling : cog_opacity_words)
    if (std::ranges::find(steps, spelling.value) == steps.end()) steps.push_back(spelling.value);
  auto at = std::ranges::find(steps, percent);
  // An unlisted value such as 30 is placed at 0 first, so Next gives 25 and Back gives 0.
  if (at == steps.end()) at = steps.begin();
  if (step == Step::Next) return at + 1 == steps.end() ? *at : *(at + 1);
  return at == steps.begin() ? *at : *(at - 1);
}

std::uint32_t step_lock_in(std::uint32_t minutes, Step step) {
  constexpr std::array<std::uint32_t, 4> steps{15, 25, 45, 60};
  if (step == Step::Next) {
    // upper_bound finds the first step strictly greater than the value, so 25 moves to 45 rather
    // than staying put, and 30 also gives 45. At 60 or above there is none, and the value is
    // returned unchanged.
    const auto above = std::ranges::upper_bound(steps, minutes);
    return above == steps.end() ? minutes : *above;
  }
  // lower_bound finds the first step not less than the value, and the one before it is the answer:
  // 25 gives 15, 30 gives 25 and 90 gives 60. At 15 or below nothing comes before, so the value
  // stays.
  const auto below = std::ranges::lower_bound(steps, minutes);
  return below == steps.begin() ? minutes : *(below - 1);
}

std::optional<Font> parse_font(std::string_view text) { return match_exact(text, font_words); }

std::optional<RingStyle> parse_ring_style(std::string_view text) {
  return match_exact(text, ring_style_words);
}

std::optional<MenuCorner> parse_menu_corner(std::string_view text) {
  return match_exact(text, menu_corner_words);
}

std::optional<FishOutline> parse_fish_outline(std::string_view text) {
  return match_exact(text, fish_outline_words);
}

std::optional<CatchOutline> parse_catch_outline(std::string_view text) {
  return match_exact(text, catch_outline_words);
}

std::optional<NewFishOutline> parse_new_fish_outline(std::string_view text) {
  return match_exact(text, new_fish_outline_words);
}


std::optional<LinkLevel> parse_link_level(std::string_view text) {
  return match_exact(text, link_level_words);
}

std::optional<FishArt> parse_fish_art(std::string_view text) {
  return match_exact(text, fish_art_words);
}


std::string_view word(Every value) { return written(value, every_words); }
std::string_view word(Look value) { return written(value, look_words); }
std::string_view word(FishOpacity value) { return written(value, fish_opacity_words); }
std::string_view word(Font value) { return written(value, font_words); }
std::string_view word(RingStyle value) { return written(value, ring_style_words); }
std::string_view word(MenuCorner value) { return written(value, menu_corner_words); }
std::string_view word(FishOutline value) { return written(value, fish_outline_words); }
std::string_view word(CatchOutline value) { return written(value, catch_outline_words); }
std::string_view word(NewFishOutline value) { return written(value, new_fish_outline_words); }
std::string_view word(LinkLevel value) { return written(value, link_level_words); }
std::string_view word(FishArt value) { return written(value, fish_art_words); }

std::uint8_t opacity_percent(FishOpacity value) {
  constexpr std::array<std::uint8_t, 4> percents{100, 75, 50, 25};
  // The enum value is the index, so this list must keep the order of FishOpacity: P75 is 1 and
  // gives 75.
  return percents[static_cast<std::size_t>(value)];
}

std::optional<Place> parse_place(std::string_view text) {
  std::optional<Place> place = match_any_case(text, place_words);
  // Comparing an empty optional with Agents is simply false, so a text that matched nothing passes
  // on as empty.
  if (place == Place::Agents) return std::nullopt;
  return place;
}

std::optional<MenuPlace> parse_menu_place(std::string_view text) {
  // "look" and "general" are settings pages, not rows of the place table, so they are tested here
  // before parse_place would refuse them.
  if (equals_ignore_ascii_case(text, "look")) return MenuPlace{Place::Settings, Category::Appearance};
  if (equals_ignore_ascii_case(text, "general")) return MenuPlace{Place::Settings, Category::Window};
  if (std::optional<Place> place = parse_place(text)) return MenuPlace{*place, std::nullopt};
  return std::nullopt;
}

std::optional<Category> parse_settings_page(std::string_view text) {
  return match_any_case(text, settings_page_words);
}

std::optional<PlaceTab> parse_place_tab(std::string_view text) {
  // "tank" is written for Compose but read as Tank: the first match wins.
  return match_any_case(text, place_tab_words);
}

std::string_view word(Place value) { return written(value, place_words); }
std::string_view word(Category value) { return written(value, settings_page_words); }
std::string_view word(PlaceTab value) { return written(value, place_tab_words); }

std::string_view tab_place_names() { return "aquarium, collection, items, settings"; }

// The form of the item picks the branch: a colon first, then "back", then a place with an optional
// sub-tab. Only the fields that belong to the chosen kind are set; the others keep their defaults,
// which matters because steps compare by all fields.
Result<MenuStep> parse_menu_step(std::string_view item) {
  MenuStep step;
  if (const auto cut = cut_first(item, ':')) {
    const auto [key, number] = *cut;
    // A colon commits the item to this branch, so "collection:dive" is refused here and never
    // tried as a place. The keys are matched with case, unlike the place words.
    if (key != "page" && key != "scroll") return fail("--steps {}: unknown step", capped_value(item));
    const std::optional<float> value = read_decimal_f32(number);
    if (!value || *value < 0) return fail("--steps {}: not a number", capped_value(item));
    if (key == "scroll") {
      step.kind = MenuStep::Kind::Scroll;
      // A share above 1 is capped, not refused: "scroll:1.5" gives 1.
      step.share = min_num(*value, 1.0f);
    } else {
      step.kind = MenuStep::Kind::Page;
      step.page = saturate_cast<std::uint64_t>(*value);
    }
    return step;
  }
  if (item == "back") {
    step.kind = MenuStep::Kind::Back;
    return step;
  }
  std::string_view first = item;
  std::optional<std::string_view> second;
  if (const auto cut = cut_first(item, '/')) {
    first = cut->first;
    second = cut->second;
  }
  const std::optional<MenuPlace> place = parse_menu_place(first);
  if (!place) {
    return fail("--steps {}: back, scroll:SHARE, page:N or a place like collection/dive", capped_value(item));
  }
  step.kind = MenuStep::Kind::Place;
  step.place = place->place;
  // Empty for a plain place; set when the word itself names a page, as "look" does.
  step.settings_page = place->page;
  if (second) {
    switch (place->place) {
      case Place::Settings:
        // An explicit sub-tab replaces the page the place word brought: "look/window" opens
        // Settings on Window. An unknown one is an error and does not fall back to that page.
        step.settings_page = parse_settings_page(*second);
        if (!step.settings_page) return fail("--steps {}: no such sub-tab", capped_value(item));
        break;
      case Place::Aquarium:
      case Place::Collection:
      case Place::Items:
        // These three places share one table of tab words, and the pairing of tab and place is not
        // checked here.
        step.place_tab = parse_place_tab(*second);
        if (!step.place_tab) return fail("--steps {}: no such sub-tab", capped_value(item));
        break;
      default:
        // Lab ends up here when a sub-tab is given, since it has none; without a slash it is
        // accepted.
        return fail("--steps {}: no such sub-tab", capped_value(item));
    }
  }
  return step;
}

}  // namespace kelvane
