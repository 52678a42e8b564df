#include "cli/options.h"

#include <array>
#include <cmath>
#include <concepts>
#include <limits>
#include <type_traits>

#include "base/decimal.h"
#include "base/text_line.h"
#include "base/utf8.h"
#include "base/word_table.h"
#include "base/capped_value.h"
#include "cli/help.h"
#include "species/theme_sets.h"
#include "visitors/lab_ideas.h"
#include "visitors/worm_kind.h"

namespace kelvane {

namespace {

enum class OptionKind : std::uint8_t { Help, Flag, Value };

// A flag's handler is given an empty value; only --aquarium looks at the tables.
using Handler = std::function<Status(Options& o, std::string_view value, OptionTablesSource tables)>;

// One option: its name, whether it takes a value, and what reading it does to the record.
struct OptionSpec {
  std::string_view name;
  OptionKind kind;
  Handler handle;  // none for -h and --help
};

// The number type a field holds, optional or not.
template <class T>
struct NumberOf {
  using type = T;
};
template <class T>
struct NumberOf<std::optional<T>> {
  using type = T;
};

// A decimal that must read and then lie within [low, high]. Text written as a number that the
// type cannot hold (1e999) is out of range rather than "not a number".
template <class F>
Result<F> decimal_in_range(std::string_view text, F low, F high, std::string_view takes,
                           std::string_view range) {
  std::optional<F> read;
  if constexpr (std::is_same_v<F, float>) {
    read = read_decimal_f32(text);
  } else {
    read = read_decimal_f64(text);
  }
  if (!read) return fail(std::string(is_decimal_text(text) ? range : takes));
  if (!(*read >= low && *read <= high)) return fail(std::string(range));
  return *read;
}

// A piece that did not read and is not even written as a number: the "takes" refusal, where a
// number too large for a float gets the range one.
bool unreadable(std::optional<float> read, std::string_view text) {
  return !read && !is_decimal_text(text);
}

// The row builders: each makes the handler of one common kind of option. A field may be declared
// in Options itself or in the scene's choices it holds.
template <class Owner>
concept OptionsPart = std::derived_from<Options, Owner>;

Handler flag(bool Options::*field) {
  return [field](Options& o, std::string_view, OptionTablesSource) -> Status {
    o.*field = true;
    return {};
  };
}

// A text or a path, kept as given.
template <class Field, OptionsPart Owner>
Handler text_value(Field Owner::*field) {
  return [field](Options& o, std::string_view value, OptionTablesSource) -> Status {
    o.*field = std::string(value);
    return {};
  };
}

// The value's pieces split at every ",", kept as texts.
Handler list_value(std::vector<std::string> Options::*field) {
  return [field](Options& o, std::string_view value, OptionTablesSource) -> Status {
    std::vector<std::string> pieces;
    for (std::string_view piece : split_at(value, ',')) pieces.emplace_back(piece);
    o.*field = std::move(pieces);
    return {};
  };
}

// A whole number as wide as the field, from `low` to `high`: `takes` when the text is not a whole
// number, `range` when it is one outside.
template <class Field, OptionsPart Owner>
Handler whole_in(Field Owner::*field, std::uint64_t low, std::uint64_t high, std::string takes,
                 std::string range) {
  return [=](Options& o, std::string_view value, OptionTablesSource) -> Status {
    std::optional<std::uint64_t> n;
    if constexpr (sizeof(typename NumberOf<Field>::type) == sizeof(std::uint32_t)) {
      n = read_whole_u32(value);
    } else {
      n = read_whole_u64(value);
    }
    if (!n) return fail(takes);
    if (*n < low || *n > high) return fail(range);
    o.*field = static_cast<typename NumberOf<Field>::type>(*n);
    return {};
  };
}

// One sentence for both refusals.
template <class Field, OptionsPart Owner>
Handler whole_in(Field Owner::*field, std::uint64_t low, std::uint64_t high, std::string message) {
  return whole_in(field, low, high, message, message);
}

template <class Field, OptionsPart Owner>
Handler whole_value(Field Owner::*field, std::string message) {
  return whole_in(field, 0, std::numeric_limits<std::uint64_t>::max(), message);
}

// A place counted from 1 (up to `high`), kept counted from 0.
template <class Field, OptionsPart Owner>
Handler place_from_one(Field Owner::*field, std::uint64_t high, std::string message) {
  return [=](Options& o, std::string_view value, OptionTablesSource) -> Status {
    const std::optional<std::uint64_t> n = read_whole_u64(value);
    if (!n || *n < 1 || *n > high) return fail(message);
    o.*field = *n - 1;
    return {};
  };
}

// A decimal as wide as the field, from `low` to `high`.
template <class Field, OptionsPart Owner>
Handler decimal_in(Field Owner::*field, double low, double high, std::string takes, std::string range) {
  using Number = typename NumberOf<Field>::type;
  return [=](Options& o, std::string_view value, OptionTablesSource) -> Status {
    Result<Number> n =
        decimal_in_range(value, static_cast<Number>(low), static_cast<Number>(high), takes, range);
    if (!n) return std::unexpected(n.error());
    o.*field = *n;
    return {};
  };
}

template <class Field, OptionsPart Owner>
Handler decimal_in(Field Owner::*field, double low, double high, std::string message) {
  return decimal_in(field, low, high, message, message);
}

// A word of a word family, refused with the option's sentence.
template <class Field, class W, OptionsPart Owner>
Handler word_value(Field Owner::*field, std::optional<W> (*parse)(std::string_view), std::string message) {
  return [=](Options& o, std::string_view value, OptionTablesSource) -> Status {
    const std::optional<W> word = parse(value);
    if (!word) return fail(message);
    o.*field = *word;
    return {};
  };
}

// A value read by a reader that refuses in its own words.
template <class Field, class T, OptionsPart Owner>
Handler read_with(Field Owner::*field, Result<T> (*reader)(std::string_view)) {
  return [=](Options& o, std::string_view value, OptionTablesSource) -> Status {
    Result<T> read = reader(value);
    if (!read) return std::unexpected(read.error());
    o.*field = std::move(*read);
    return {};
  };
}

// A member list, read leniently (it never refuses).
Handler members(std::vector<SchoolMember> Options::*field) {
  return [field](Options& o, std::string_view value, OptionTablesSource) -> Status {
    o.*field = read_member_list(value);
    return {};
  };
}

// The words of the options that have a family of their own.

constexpr std::array<Spelling<QuickControl>, 2> quick_words{{
    {"stack", QuickControl::Stack},
    {"timer", QuickControl::Timer},
}};
std::optional<QuickControl> parse_quick(std::string_view text) { return match_exact(text, quick_words); }

constexpr std::array<Spelling<ReportKind>, 2> feedback_kind_words{{
    {"bug", ReportKind::Bug},
    {"idea", ReportKind::Idea},
}};
std::optional<ReportKind> parse_feedback_kind(std::string_view text) {
  return match_exact(text, feedback_kind_words);
}

constexpr std::array<Spelling<CaptionState>, 5> caption_words{{
    {"rest", {false, CaptionHover::None}},
    {"minimize", {false, CaptionHover::Minimize}},
    {"maximize", {false, CaptionHover::Maximize}},
    {"close", {false, CaptionHover::Close}},
    {"maximized", {true, CaptionHover::None}},
}};
std::optional<CaptionState> parse_caption(std::string_view text) { return match_exact(text, caption_words); }

constexpr std::array<Spelling<ChestState>, 3> chest_words{{
    {"fall", ChestState::Fall},
    {"rest", ChestState::Rest},
    {"open", ChestState::Open},
}};

constexpr std::array<Spelling<ShowName>, 3> show_words{{
    {"hello", ShowName::Hello},
    {"spiral", ShowName::Spiral},
    {"heart", ShowName::Heart},
}};

constexpr std::string_view every_message_tail = " takes off, 1-2hours, hour, 30min, 12min, 1min or 20s";

std::string every_message(std::string_view option) { return fmt::format("{}{}", option, every_message_tail); }

// The handlers of the options that need more than a row builder.

Status read_size(Options& o, std::string_view value, OptionTablesSource) {
  Result<PointSize> size = parse_size(value);
  if (!size) return std::unexpected(size.error());
  o.size = *size;
  o.size_given = true;
  return {};
}

Status read_at(Options& o, std::string_view value, OptionTablesSource) {
  const auto cut = cut_first(value, ',');
  std::optional<float> x, y;
  if (cut) x = read_decimal_f32(cut->first), y = read_decimal_f32(cut->second);
  const auto on_screen = [](std::optional<float> v) { return v && std::fabs(*v) < 20000.0f; };
  if (!on_screen(x) || !on_screen(y)) return fail("--at takes X,Y points from the screen's top left");
  o.at = PointXY{*x, *y};
  return {};
}

Status read_resize_at(Options& o, std::string_view value, OptionTablesSource) {
  const auto cut = cut_first(value, ':');
  std::optional<std::uint32_t> frame;
  if (cut) frame = read_whole_u32(cut->first);
  if (!frame) return fail("--resize-at takes FRAME:WxH");
  Result<PointSize> size = parse_size(cut->second, SizeOption::ResizeAt);
  if (!size) return std::unexpected(size.error());
  o.resize_at = ResizeAt{*frame, *size};
  return {};
}

Status read_collection(Options& o, std::string_view, OptionTablesSource) {
  o.panel = true;
  o.tab = Place::Collection;
  o.tab_sub_kind = TabSubKind::None;
  o.tab_sub = 0;
  return {};
}

Status read_tab(Options& o, std::string_view value, OptionTablesSource) {
  std::string_view place_word = value;
  std::optional<std::string_view> sub;
  if (const auto cut = cut_first(value, '/')) {
    place_word = cut->first;
    sub = cut->second;
  }
  const std::optional<MenuPlace> place = parse_menu_place(place_word);
  if (!place) return fail("--tab takes {}, then /SUB for a sub-tab", tab_place_names());
  o.tab = place->place;
  o.tab_sub_kind = TabSubKind::None;
  o.tab_sub = 0;
  if (place->page) {
    o.tab_sub_kind = TabSubKind::SettingsPage;
    o.tab_sub = static_cast<std::uint8_t>(*place->page);
  }
  if (!sub) return {};
  switch (place->place) {
    case Place::Aquarium:
    case Place::Collection:
    case Place::Items:
      if (const std::optional<PlaceTab> tab = parse_place_tab(*sub)) {
        o.tab_sub_kind = TabSubKind::PlaceTab;
        o.tab_sub = static_cast<std::uint8_t>(*tab);
        return {};
      }
      break;
    case Place::Settings:
      if (const std::optional<Category> page = parse_settings_page(*sub)) {
        o.tab_sub_kind = TabSubKind::SettingsPage;
        o.tab_sub = static_cast<std::uint8_t>(*page);
        return {};
      }
      break;
    default:
      break;
  }
  return fail("--tab {}: no such sub-tab", capped_value(value));
}

Status read_liquid(Options& o, std::string_view value, OptionTablesSource) {
  LiquidGlass glass = o.liquid;
  for (std::string_view piece : split_at(value, ',')) {
    std::string_view key = "liquid";
    std::string_view number = piece;
    if (const auto cut = cut_first(piece, '=')) key = cut->first, number = cut->second;
    const std::string dial = key == "liquid" ? std::string("liquid") : "liquid_" + std::string(key);
    if (!read_decimal_f32(number) || !set_liquid_dial(glass, dial, number)) {
      return fail("--liquid takes a value 0 to 1, or liquid=,rim=,glow=,depth=,bend= values");
    }
  }
  o.liquid = glass;
  return {};
}

Status read_lens(Options& o, std::string_view value, OptionTablesSource) {
  Lens lens = o.lens;
  lens.on = value != "off";
  for (std::string_view piece : split_at(value, ',')) {
    if (piece == "on" || piece == "off") continue;
    const auto cut = cut_first(piece, '=');
    if (!cut || !read_decimal_f32(cut->second) ||
        !set_lens_dial(lens, "lens_" + std::string(cut->first), cut->second)) {
      return fail("--lens takes on, off, or a list like width=12,bend=1.9,frost=1,split=0.04");
    }
  }
  o.lens = lens;
  return {};
}

Status read_aquarium(Options& o, std::string_view value, OptionTablesSource tables) {
  const OptionTables& t = tables();
  const AquariumIds ids{t.school_ids, t.theme_ids};
  for (const std::string& text :
       {std::string(value), "school:" + std::string(value), "theme:" + std::string(value)}) {
    if (const std::optional<AquariumKind> kind = parse_aquarium(text, ids)) {
      o.aquarium = *kind;
      return {};
    }
  }
  return fail(
      "--aquarium takes caught, demo, mine, or a school's or a theme's id (assets/schools.toml, "
      "assets/themes)");
}

Status read_demo_aquarium(Options& o, std::string_view, OptionTablesSource) {
  o.aquarium = AquariumKind{AquariumMember::Demo, 0};
  return {};
}

Status read_saved(Options& o, std::string_view value, OptionTablesSource) {
  o.saved.emplace_back(value);  // each use adds one school
  return {};
}

Status read_pick(Options& o, std::string_view value, OptionTablesSource) {
  const std::optional<std::size_t> index = find_species(value);
  if (!index) return fail("--pick: no species {}", capped_value(value));
  o.pick = *index;
  return {};
}

Status read_dive_show(Options& o, std::string_view value, OptionTablesSource) {
  std::vector<std::string> words;
  for (std::string_view piece : split_at(value, ',')) {
    if (piece != "caught" && piece != "patterns" && piece != "school")
      return fail("--dive-show: no switch {} (caught, patterns, school)", capped_value(piece));
    words.emplace_back(piece);
  }
  o.dive_show = std::move(words);
  return {};
}

Status read_pick_filter(Options& o, std::string_view value, OptionTablesSource) {
  std::vector<PickChip> chips;
  for (std::string_view piece : split_at(value, ',')) {
    const std::optional<PickChip> chip = read_pick_chip(piece);
    if (!chip) return fail("--pick-filter: no chip {} (reef, fresh, rare, out, ...)", capped_value(piece));
    chips.push_back(*chip);
  }
  o.pick_filter.insert(o.pick_filter.end(), chips.begin(), chips.end());
  return {};
}

Status read_pattern(Options& o, std::string_view value, OptionTablesSource) {
  if (value != "albino") {
    return fail("--pattern {}: not a variant visitors come as (variant.rs)", capped_value(value));
  }
  o.pattern = Variant::Albino;
  return {};
}

// The first bait or chest option opens the scene without a worm in use.
BaitScene& bait_scene(Options& o) {
  if (o.bait_scene.state == BaitSceneState::None) o.bait_scene.state = BaitSceneState::NoWormInUse;
  return o.bait_scene;
}

Status read_bait(Options& o, std::string_view value, OptionTablesSource) {
  const std::optional<std::uint32_t> n = read_whole_u32(value);
  if (!n || *n < 1 || *n > 10) return fail("--bait takes 1 to 10: the visits left");
  BaitScene& scene = bait_scene(o);
  scene.state = BaitSceneState::WormInUse;
  scene.visits_left = *n;
  return {};
}

Status read_bait_use(Options& o, std::string_view, OptionTablesSource) {
  BaitScene& scene = bait_scene(o);
  scene.state = BaitSceneState::WormInUse;
  scene.visits_left = 10;
  scene.use_now = true;
  return {};
}

Status read_bait_held(Options& o, std::string_view value, OptionTablesSource) {
  std::array<std::uint32_t, worm_kind_count> held{};
  for (std::string_view piece : split_at(value, ',')) {
    std::optional<WormKind> kind = WormKind::Plain;
    std::string_view count_text = piece;
    if (const auto cut = cut_first(piece, ':')) {
      kind = parse_worm_kind(cut->first);
      count_text = cut->second;
    }
    const std::optional<std::uint32_t> count = read_whole_u32(count_text);
    if (!kind || !count || *count >= 1000000 || held[static_cast<std::size_t>(*kind)] > 0) {
      return fail(
          "--bait-held {}: not N, or KIND:N once for each kind, like plain:1,reef:2 (N up to {})",
          capped_value(value), 999999);
    }
    held[static_cast<std::size_t>(*kind)] = *count;
  }
  bait_scene(o).held = held;
  return {};
}

// plain, reef, river, coast, ocean, glow, golden: the kinds in their order.
std::string worm_kind_names() {
  std::string names;
  for (std::size_t i = 0; i < worm_kind_count; ++i) {
    if (i > 0) names += ", ";
    names += word(static_cast<WormKind>(i));
  }
  return names;
}

Status read_bait_kind(Options& o, std::string_view value, OptionTablesSource) {
  const std::optional<WormKind> kind = parse_worm_kind(value);
  if (!kind) return fail("--bait-kind {}: no such kind (one of {})", capped_value(value), worm_kind_names());
  bait_scene(o).kind = *kind;
  return {};
}

Status read_chest(Options& o, std::string_view value, OptionTablesSource) {
  const std::optional<ChestState> chest = match_exact(value, chest_words);
  if (!chest) return fail("--chest takes fall, rest or open");
  bait_scene(o).chest = *chest;
  return {};
}

Status read_focus_timer(Options& o, std::string_view value, OptionTablesSource) {
  const std::optional<std::uint32_t> n = read_whole_u32(value);
  if (!n || (*n != 25 && *n != 50)) return fail("--focus-timer takes 25 or 50: the minutes of focus");
  o.focus_timer = *n;
  return {};
}

Status read_show(Options& o, std::string_view value, OptionTablesSource) {
  const auto cut = cut_first(value, ':');
  if (!cut) return fail("--show takes S:NAME");
  const std::optional<double> seconds = read_decimal_f64(cut->first);
  if (!seconds || !(*seconds >= 0 && *seconds <= 3600)) return fail("--show's S is 0 to 3600 seconds");
  const std::optional<ShowName> show = match_exact(cut->second, show_words);
  if (!show) return fail("--show's NAME is hello, spiral or heart");
  o.show = TimedShow{*seconds, *show};
  return {};
}

Status read_hand(Options& o, std::string_view value, OptionTablesSource) {
  std::string_view speed_text = value;
  std::string_view delay_text = "0";
  if (const auto cut = cut_first(value, ',')) speed_text = cut->first, delay_text = cut->second;
  const std::optional<float> speed = read_decimal_f32(speed_text);
  const std::optional<float> delay = read_decimal_f32(delay_text);
  if (unreadable(speed, speed_text) || unreadable(delay, delay_text)) {
    return fail("--hand takes points a second, then seconds to react");
  }
  if (!speed || !delay || !(*speed >= 50 && *speed <= 5000) || !(*delay >= 0 && *delay <= 1)) {
    return fail("--hand is 50 to 5000 points a second, then 0 to 1 seconds to react");
  }
  o.hand = Hand{*speed, *delay};
  return {};
}

Status read_attention(Options& o, std::string_view value, OptionTablesSource) {
  const auto cut = cut_first(value, ',');
  std::optional<float> on, away;
  if (cut) on = read_decimal_f32(cut->first), away = read_decimal_f32(cut->second);
  const auto in_range = [](std::optional<float> v) { return v && *v >= 0.5f && *v <= 60.0f; };
  if (!in_range(on) || !in_range(away)) {
    return fail("--attention takes ON,AWAY: seconds on the fish, then seconds away, 0.5 to 60 each");
  }
  o.attention = Attention{*on, *away};
  return {};
}

Status read_click(Options& o, std::string_view value, OptionTablesSource) {
  const auto at = cut_first(value, '@');
  std::optional<std::pair<std::string_view, std::string_view>> xy;
  if (at) xy = cut_first(at->first, ',');
  std::optional<float> x, y;
  std::optional<double> seconds;
  if (xy) {
    x = read_decimal_f32(trim_unicode(xy->first));
    y = read_decimal_f32(trim_unicode(xy->second));
    seconds = read_decimal_f64(trim_unicode(at->second));
  }
  if (!x || !y || !seconds) return fail("--click takes X,Y@SECONDS, like 400,300@1.5");
  o.clicks.push_back({*seconds, *x, *y});
  return {};
}

Status read_say(Options& o, std::string_view value, OptionTablesSource) {
  const auto cut = cut_last(value, '@');
  std::optional<double> seconds;
  if (cut) seconds = read_decimal_f64(trim_unicode(cut->second));
  if (!seconds) return fail("--say takes LINE@SECONDS, like \"Report sent@1.5\"");
  o.say = Say{*seconds, std::string(cut->first)};
  return {};
}

// Every option, in the order of the help's sections. Single values: the last one wins.
const std::vector<OptionSpec>& option_table() {
  using enum OptionKind;
  constexpr std::uint64_t no_limit = std::numeric_limits<std::uint64_t>::max();
  constexpr double any_float = std::numeric_limits<float>::max();
  static const std::vector<OptionSpec> table = {
      {"-h", Help, {}},
      {"--help", Help, {}},

      // Modes and checks.
      {"--credits", Flag, flag(&Options::credits)},
      {"--itemdefs", Value, whole_value(&Options::itemdefs, "--itemdefs takes the Steam app id, a number")},
      {"--odds", Flag, flag(&Options::odds)},
      {"--tune-mcp", Flag, flag(&Options::tune_mcp)},
      {"--mcp", Flag, flag(&Options::mcp)},
      {"--claude-school", Flag, flag(&Options::claude_school)},
      {"--check-log", Value, text_value(&Options::check_log)},
      {"--check-perf", Flag, flag(&Options::check_perf)},
      {"--check-species", Value, text_value(&Options::check_species)},
      {"--log-schema", Flag, flag(&Options::log_schema)},

      // Run shape.
      {"--record", Value, text_value(&Options::record)},
      {"--bench", Flag, flag(&Options::bench)},
      {"--headless", Flag, flag(&Options::headless)},
      {"--paused", Flag, flag(&Options::paused)},
      {"--frames", Value,
       whole_in(&Options::frames, 1, no_limit, "--frames takes a number", "--frames is at least 1")},
      {"--fps", Value, whole_in(&Options::fps, 1, 240, "--fps takes a number", "--fps is 1 to 240")},
      {"--warmup", Value,
       decimal_in(&Options::warmup, 0, 3600, "--warmup takes seconds", "--warmup is 0 to 3600 seconds")},
      {"--dpr", Value, decimal_in(&Options::dpr, 0.5, 4, "--dpr takes a number", "--dpr is 0.5 to 4")},
      {"--no-png", Flag, flag(&Options::no_png)},
      {"--transparent", Flag, flag(&Options::transparent)},
      {"--size", Value, read_size},
      {"--at", Value, read_at},
      {"--resize-at", Value, read_resize_at},
      {"--quality", Value,
       word_value(&Options::quality, parse_quality,
           "--quality takes auto, battery-saver, balanced, high or max")},
      {"--link", Value, word_value(&Options::link, parse_link_level, "--link takes off, watch or admin")},
      {"--client", Value, text_value(&Options::client)},
      {"--admin", Flag, flag(&Options::admin)},

      // School.
      {"--demo", Value, whole_value(&Options::demo, "--demo takes a number")},
      {"--frenzy", Value,
       word_value(&Options::frenzy, parse_pace, "--frenzy takes auto, calm, lively or frantic")},
      {"--sizes", Value,
       word_value(&Options::sizes, parse_sizes, "--sizes takes consistent, default or true")},
      {"--seed", Value, whole_value(&Options::seed, "--seed takes a number")},

      // Menu and panel.
      {"--panel", Flag, flag(&Options::panel)},
      {"--collection", Flag, read_collection},
      {"--tab", Value, read_tab},
      {"--page", Value, place_from_one(&Options::page, no_limit, "--page takes a page, from 1")},
      {"--scroll", Value, decimal_in(&Options::scroll, 0, 1, "--scroll takes a share, 0 to 1")},
      {"--steps", Value, read_with(&Options::steps, parse_place_list)},
      {"--advanced", Flag, flag(&Options::advanced)},
      {"--about", Flag, flag(&Options::about)},
      {"--crashed", Flag, flag(&Options::crashed)},
      {"--hotkey-pressed", Flag, flag(&Options::hotkey_pressed)},
      {"--hover", Flag, flag(&Options::hover)},
      {"--passing", Flag, flag(&Options::passing)},
      {"--quick", Value, word_value(&Options::quick, parse_quick, "--quick takes stack or timer")},
      {"--search", Value, text_value(&Options::search)},
      {"--feedback", Value, text_value(&Options::feedback)},
      {"--feedback-kind", Value,
       word_value(&Options::feedback_kind, parse_feedback_kind, "--feedback-kind takes bug or idea")},
      {"--attach", Value, list_value(&Options::attach)},
      {"--save-name", Value, text_value(&Options::save_name)},

      // Look and glass.
      {"--palette", Value, word_value(&Options::palette, parse_look, "--palette takes depth or light")},
      {"--aquarium-look", Value,
       word_value(&Options::aquarium_look, parse_look, "--aquarium-look takes depth or light")},
      {"--ring-style", Value,
       word_value(&Options::ring_style, parse_ring_style, "--ring-style takes auto, clear or dark")},
      {"--font", Value, word_value(&Options::font, parse_font, "--font takes pixel, mixed or native")},
      {"--outline", Value,
       word_value(&Options::outline, parse_fish_outline,
           "--outline takes natural, two-tone, light, dark or halo")},
      {"--new-fish-outline", Value,
       word_value(&Options::new_fish_outline, parse_new_fish_outline,
           "--new-fish-outline takes ring or glow")},
      {"--catch-outline", Value,
       word_value(&Options::catch_outline, parse_catch_outline, "--catch-outline takes rarity or all-fish")},
      {"--opacity", Value,
       word_value(&Options::opacity, parse_fish_opacity, "--opacity takes 100, 75, 50 or 25")},
      {"--cog", Value,
       word_value(&Options::cog, parse_menu_corner,
           "--cog takes bottom-right, bottom-left, top-left or top-right")},
      {"--cog-opacity", Value,
       word_value(&Options::cog_opacity, parse_cog_opacity,
           "--cog-opacity takes hidden, 25, 40, 50, 75 or 100")},
      {"--reduce-motion", Flag, flag(&Options::reduce_motion)},
      {"--caption", Value,
       word_value(&Options::caption, parse_caption,
           "--caption takes rest, minimize, maximize, close or maximized")},
      {"--behind", Value,
       decimal_in(&Options::behind, 0, 1, "--behind takes a brightness, 0 (black) to 1 (white)")},
      {"--desktop", Value, text_value(&Options::desktop)},
      {"--liquid", Value, read_liquid},
      {"--lens", Value, read_lens},
      {"--art", Value, word_value(&Options::art, parse_fish_art, "--art takes pixel or blue-ink")},

      // Collection and school makeup.
      {"--aquarium", Value, read_aquarium},
      {"--demo-aquarium", Flag, read_demo_aquarium},
      {"--own", Value, members(&Options::own)},
      {"--counts", Value, members(&Options::counts)},
      {"--saved", Value, read_saved},
      {"--edit", Value, place_from_one(&Options::edit, no_limit, "--edit takes a school's place, from 1")},
      {"--caught", Value, list_value(&Options::caught)},
      {"--seen", Value, list_value(&Options::seen)},
      {"--hidden", Value, list_value(&Options::hidden)},
      {"--variant", Value, read_with(&Options::variants, parse_variant_list)},
      {"--real-only", Flag, flag(&Options::real_only)},
      {"--mark-new", Flag, flag(&Options::mark_new)},
      {"--stock", Flag, flag(&Options::stock)},
      {"--prestige", Value, whole_value(&Options::prestige, "--prestige takes a count, from 0")},
      {"--prestige-ask", Flag, flag(&Options::prestige_ask)},
      {"--sort", Value,
       word_value(&Options::sort, parse_collection_sort, "--sort takes depth, most, name, newest or rarity")},
      {"--card", Value, text_value(&Options::card)},
      {"--dive-search", Value, text_value(&Options::dive_search)},
      {"--dive-show", Value, read_dive_show},
      {"--side-scroll", Value,
       decimal_in(&Options::side_scroll, -any_float, any_float, "--side-scroll takes a number of points")},
      {"--pick", Value, read_pick},
      {"--pick-search", Value, text_value(&Options::pick_search)},
      {"--pick-filter", Value, read_pick_filter},
      {"--pattern", Value, read_pattern},

      // Visitors and catch.
      {"--visit", Value, text_value(&Options::visit)},
      {"--arrive", Value,
       decimal_in(&Options::arrive, 0, 3600, "--arrive takes seconds", "--arrive is 0 to 3600 seconds")},
      {"--stay", Value,
       whole_in(&Options::stay, 30, 3600, "--stay takes whole seconds", "--stay is 30 to 3600 seconds")},
      {"--release", Value,
       whole_in(&Options::release, 1, 8, "--release takes 1 to 8: the visitors released together")},
      {"--banked", Value,
       whole_in(&Options::banked, 0, 8, "--banked takes 0 to 8: the visitors waiting off screen")},
      {"--visitors", Flag, flag(&Options::visitors)},
      {"--catch", Flag, flag(&Options::catch_)},
      {"--again", Flag, flag(&Options::again)},
      {"--catch-level", Value,
       word_value(&Options::catch_level, parse_catch_level, "--catch-level is easy, normal or hard")},
      {"--catch-lab", Flag, flag(&Options::catch_lab)},
      {"--lab-paused", Flag, flag(&Options::lab_paused)},
      {"--lab-rings", Flag, flag(&Options::lab_rings)},
      {"--lab", Value, read_with(&Options::lab, lab_ideas)},
      {"--pop", Value, decimal_in(&Options::pop, 0, 10, "--pop takes seconds after the catch, 0 to 10")},

      // Bait and chest.
      {"--bait", Value, read_bait},
      {"--bait-use", Flag, read_bait_use},
      {"--bait-held", Value, read_bait_held},
      {"--bait-kind", Value, read_bait_kind},
      {"--chest", Value, read_chest},

      // Zazirav, shows and focus.
      {"--guide", Value, place_from_one(&Options::guide, 4, "--guide takes a page, 1 to 4")},
      {"--hint", Flag, flag(&Options::hint)},
      {"--offer", Flag, flag(&Options::offer)},
      {"--move-offer", Flag, flag(&Options::move_offer)},
      {"--zazirav-away", Flag, flag(&Options::zazirav_away)},
      {"--update", Value,
       word_value(&Options::update, parse_version, "--update takes a version, like 0.9.0")},
      {"--murmurs", Value, word_value(&Options::murmurs, parse_every, every_message("--murmurs"))},
      {"--shapes", Value, word_value(&Options::shapes, parse_every, every_message("--shapes"))},
      {"--text", Value, word_value(&Options::text, parse_every, every_message("--text"))},
      {"--murmur", Value,
       decimal_in(&Options::murmur, 0, 3600, "--murmur takes seconds", "--murmur is 0 to 3600 seconds")},
      {"--show", Value, read_show},
      {"--arrange", Value, read_with(&Options::arrange, parse_arrange)},
      {"--focus-mode", Flag, flag(&Options::focus_mode)},
      {"--focus-timer", Value, read_focus_timer},
      {"--session-pace", Value,
       decimal_in(&Options::session_pace, 1, 600,
           "--session-pace takes 1 to 600: how many times faster the session and the visitors' clock run")},

      // The made-up pointer and timing.
      {"--cursor", Flag, flag(&Options::cursor)},
      {"--no-focus", Flag, flag(&Options::no_focus)},
      {"--track", Value, text_value(&Options::track)},
      {"--select", Value, text_value(&Options::select)},
      {"--hand", Value, read_hand},
      {"--attention", Value, read_attention},
      {"--dwell", Value, read_with(&Options::dwell, parse_timed_list)},
      {"--click", Value, read_click},
      {"--say", Value, read_say},
      {"--later", Value, decimal_in(&Options::later, 0, 600, "--later takes seconds, 0 to 600")},
  };
  return table;
}

const OptionSpec* find_option(std::string_view name) {
  for (const OptionSpec& spec : option_table()) {
    if (spec.name == name) return &spec;
  }
  return nullptr;
}

}  // namespace

std::string needs_a_value(std::string_view option) { return fmt::format("{} needs a value", option); }

Result<PointSize> parse_size(std::string_view text, SizeOption option) {
  const bool resize = option == SizeOption::ResizeAt;
  const auto takes = [resize] { return fail(resize ? "--resize-at takes FRAME:WxH" : "--size takes WxH"); };
  const auto cut = cut_first(text, 'x');
  if (!cut) return takes();
  const std::optional<float> width = read_decimal_f32(cut->first);
  const std::optional<float> height = read_decimal_f32(cut->second);
  if (unreadable(width, cut->first) || unreadable(height, cut->second)) return takes();
  if (!width || !height || !(*width >= 320 && *width <= 10000) || !(*height >= 240 && *height <= 10000)) {
    return fail("{} is {}x{} to 10000x10000 points", resize ? "--resize-at's WxH" : "--size", 320, 240);
  }
  return PointSize{*width, *height};
}

std::vector<std::string_view> option_names() {
  std::vector<std::string_view> names;
  for (const OptionSpec& spec : option_table()) names.push_back(spec.name);
  return names;
}

Result<CommandLine> parse_command_line(std::span<const std::string> args, OptionTablesSource tables) {
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!is_valid_utf8(arg)) return fail("argument {} is not UTF-8 text", i + 1);
    const OptionSpec* spec = find_option(arg);
    if (!spec) return fail("unknown argument {}\n\n{}", capped_value(arg), usage_text());
    if (spec->kind == OptionKind::Help) {
      line.help = true;
      return line;
    }
    std::string_view value;
    if (spec->kind == OptionKind::Value) {
      if (i + 1 >= args.size()) return fail(needs_a_value(spec->name));
      value = args[++i];
      if (!is_valid_utf8(value)) return fail("argument {} is not UTF-8 text", i + 1);
    }
    if (Status read = spec->handle(line.options, value, tables); !read) {
      return std::unexpected(read.error());
    }
  }
  return line;
}

const OptionTables& builtin_option_tables() {
  static const OptionTables tables = [] {
    OptionTables t;
    for (const CuratedSchool& school : curated_schools()) t.school_ids.push_back(school.id);
    for (const ThemeSet& set : theme_sets()) t.theme_ids.push_back(set.id);
    return t;
  }();
  return tables;
}

Result<CommandLine> read_command_line(std::span<const std::string> args, const ReplayStep& replay) {
  std::vector<std::string> list(args.begin(), args.end());
  std::optional<ReplayReport> report;
  if (replay) {
    Result<ReplayRewrite> rewritten = replay(list);
    if (!rewritten) return std::unexpected(rewritten.error());
    list = std::move(rewritten->args);
    report = std::move(rewritten->report);
  }
  Result<CommandLine> line = parse_command_line(list, builtin_option_tables);
  if (!line) return std::unexpected(line.error());
  if (!line->help) line->options.replay_report = std::move(report);
  return line;
}

}  // namespace kelvane
