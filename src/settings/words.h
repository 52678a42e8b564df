#pragma once
// Settings value words: the short words that spell the small choices in the settings file, on the
// command line and on the agent link. Each family is a matcher (text in, value or nothing out)
// and a writer (`word`). What a caller does with no match (fall back, refuse) is the caller's.
//
// Unless a family says otherwise it matches the exact text: case matters and nothing is trimmed
// (the settings reader trims its values first). Only the menu's place, page and sub-tab words are
// read without regard to ASCII case.

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/error.h"
#include "catch/catch_level.h"
#include "collection/collection_sort.h"
#include "school/pace.h"
#include "settings/step.h"
#include "theme/look.h"
#include "visitors/worm_kind.h"

namespace kelvane {

// How often a show comes: off, 1-2hours, hour, 30min, 12min, 1min, 20s.
enum class Every : std::uint8_t { Off, Hours1To2, Hour, Min30, Min12, Min1, Sec20 };
// Fish opacity in per cent: 100, 75, 50, 25 (each also read with one trailing "%").
enum class FishOpacity : std::uint8_t { P100, P75, P50, P25 };
// Written with dashes, also read with a space for the dash ("bottom right").
enum class MenuCorner : std::uint8_t { BottomRight, BottomLeft, TopLeft, TopRight };
enum class LinkLevel : std::uint8_t { Off, Watch, Admin };

std::optional<Every> parse_every(std::string_view text);
// depth, light; the older "deep" and "tank" are still read.
std::optional<Look> parse_look(std::string_view text);
std::optional<FishOpacity> parse_fish_opacity(std::string_view text);
// The menu button's opacity is the per cent itself: 0, 25, 40, 50, 75 or 100; "hidden" is 0.
std::optional<std::uint8_t> parse_cog_opacity(std::string_view text);
// The menu button's opacity one step along 0, 25, 40, 50, 75, 100, stopping at either end; a value
// off the list counts as 0.
std::uint8_t step_cog_opacity(std::uint8_t percent, Step step);
// The lock-in length one step along 15, 25, 45, 60 minutes, stopping at either end; a value off the
// list moves to the nearest listed value in that direction, and one beyond the list's end stays.
std::uint32_t step_lock_in(std::uint32_t minutes, Step step);
std::optional<Font> parse_font(std::string_view text);
std::optional<RingStyle> parse_ring_style(std::string_view text);
std::optional<MenuCorner> parse_menu_corner(std::string_view text);
std::optional<FishOutline> parse_fish_outline(std::string_view text);
std::optional<CatchOutline> parse_catch_outline(std::string_view text);
std::optional<NewFishOutline> parse_new_fish_outline(std::string_view text);
std::optional<LinkLevel> parse_link_level(std::string_view text);
std::optional<FishArt> parse_fish_art(std::string_view text);

// The word written for each value: the first word of its family.
std::string_view word(Every value);
std::string_view word(Look value);
std::string_view word(FishOpacity value);
std::string_view word(Font value);
std::string_view word(RingStyle value);
std::string_view word(MenuCorner value);
std::string_view word(FishOutline value);
std::string_view word(CatchOutline value);
std::string_view word(NewFishOutline value);
std::string_view word(LinkLevel value);
std::string_view word(FishArt value);

std::uint8_t opacity_percent(FishOpacity value);

// The menu's top places, settings categories and sub-tabs; written as the lower-case name.
enum class Place : std::uint8_t { Aquarium, Collection, Items, Agents, Settings, Lab };
enum class Category : std::uint8_t {
  Window,
  Appearance,
  School,
  Murmurations,
  Catching,
  Focus,
  Zazirav,
  Performance,
  Advanced,
  Admin,
};
enum class PlaceTab : std::uint8_t { Dive, Grid, Tank, Themes, School, Compose, Items };

// A report is a bug report or an idea: the command line's --feedback kind and the feedback form's draft.
enum class ReportKind : std::uint8_t { Bug, Idea };

// The fish picker's filter chips: the five depth zones, the two waters, the five rarities, then
// in the Aquarium and left out.
enum class PickChip : std::uint8_t {
  Surface,
  Shallows,
  Reef,
  OpenOcean,
  TheDeep,
  Sea,
  FreshWater,
  Common,
  Uncommon,
  Rare,
  Epic,
  Legendary,
  InAquarium,
  LeftOut,
};

// aquarium, collection, items, settings, lab. Agents has no word: it is reached only in the menu.
std::optional<Place> parse_place(std::string_view text);

// A place, and the settings page that some place words name: "look" is Settings on Appearance,
// "general" Settings on Window.
struct MenuPlace {
  Place place = Place::Aquarium;
  std::optional<Category> page;
  friend bool operator==(const MenuPlace&, const MenuPlace&) = default;
};
std::optional<MenuPlace> parse_menu_place(std::string_view text);

// window, general, about: Window; appearance, look, display: Appearance; school, species: School;
// murmurations; catching, visitors: Catching; focus; zazirav; performance; advanced; admin.
std::optional<Category> parse_settings_page(std::string_view text);
std::optional<PlaceTab> parse_place_tab(std::string_view text);

std::string_view word(Place value);
std::string_view word(Category value);
// Compose is written as "tank": the saved collection tab reads back as Tank.
std::string_view word(PlaceTab value);

// The place names listed in the --tab message: aquarium, collection, items, settings.
std::string_view tab_place_names();

// One item of the --steps list.
struct MenuStep {
  enum class Kind : std::uint8_t { Place, Back, Scroll, Page };
  Kind kind = Kind::Back;
  Place place = Place::Aquarium;         // Kind::Place
  std::optional<Category> settings_page; // Kind::Place on Settings
  std::optional<PlaceTab> place_tab;         // Kind::Place on Aquarium, Collection or Items
  float share = 0;                       // Kind::Scroll: 0 to 1
  std::uint64_t page = 0;                // Kind::Page: a whole page number
  friend bool operator==(const MenuStep&, const MenuStep&) = default;
};

// back, scroll:SHARE, page:N, or a place word with an optional /SUB. Every refusal names the
// whole item.
Result<MenuStep> parse_menu_step(std::string_view item);

}  // namespace kelvane
