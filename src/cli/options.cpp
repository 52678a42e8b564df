/*
 * Reads a list of arguments into an `Options` record by looking up each one in a single table
 * whose rows pair an option's name and kind with the handler that checks its text and writes its
 * fields. `read_command_line` lets the replay step rewrite the list first, then
 * `parse_command_line` walks it, fetching rows through `find_option` and handing each handler its
 * value. Handlers report a refusal instead of a value, and the first refusal ends the walk and
 * reaches the caller. The option table and the built-in ids are each built once, on first use, and
 * shared by later calls.
 */
#include "cli/options.h"

#include <array>
#include <cmath>

#include "base/text_line.h"
#include "base/utf8.h"
#include "base/word_table.h"
#include "base/capped_value.h"
#include "cli/help.h"
#include "cli/option_rows.h"
#include "species/theme_sets.h"

namespace kelvane {

using namespace option_rows;

namespace {

// The words of the options that have a family of their own.

constexpr std::array<Spelling<QuickControl>, 2> quick_words{{
    {"stack", QuickControl::Stack},
    {"timer", QuickControl::Timer},
}};
// The refusal in this option's table row spells these words out by hand, so a new word has to go
// into both places.
std::optional<QuickControl> parse_quick(std::string_view text) { return match_exact(text, quick_words); }

constexpr std::array<Spelling<ReportKind>, 2> feedback_kind_words{{
    {"bug", ReportKind::Bug},
    {"idea", ReportKind::Idea},
}};
std::optional<ReportKind> parse_feedback_kind(std::string_view text) {
  return match_exact(text, feedback_kind_words);
}


// The handlers of the options that need more than a row builder.

Status read_size(Options& o, std::string_view value, OptionTablesSource) {
  Result<PointSize> size = parse_size(value);
  if (!size) return std::unexpected(size.error());
  o.size = *size;
  // The constructor already fills `size` with 1100x700, so only this flag tells a typed 1100x700
  // from the default.
  o.size_given = true;
  return {};
}

Status read_at(Options& o, std::string_view value, OptionTablesSource) {
  const auto cut = cut_first(value, ',');
  std::optional<float> x, y;
  // The comma operator keeps both reads under the `if`; without a comma in the value both stay
  // empty and fail the check below.
  if (cut) x = read_decimal_f32(cut->first), y = read_decimal_f32(cut->second);
  // Negative points pass, and the limit itself is excluded: -19999 is taken, 20000 is not. A NaN
  // compares false and is refused too.
  const auto on_screen = [](std::optional<float> v) { return v && std::fabs(*v) < 20000.0f; };
  if (!on_screen(x) || !on_screen(y)) return fail("--at takes X,Y points from the screen's top left");
  o.at = PointXY{*x, *y};
  return {};
}

// `90:800x600` gives frame 90 and 800 by 600. A missing colon and a bad frame number share one
// refusal, while the size part is left to `parse_size`.
Status read_resize_at(Options& o, std::string_view value, OptionTablesSource) {
  const auto cut = cut_first(value, ':');
  std::optional<std::uint32_t> frame;
  if (cut) frame = read_whole_u32(cut->first);
  if (!frame) return fail("--resize-at takes FRAME:WxH");
  // `cut` is sure to hold a value here, since `frame` is only set when the colon was found.
  Result<PointSize> size = parse_size(cut->second, SizeOption::ResizeAt);
  if (!size) return std::unexpected(size.error());
  o.resize_at = ResizeAt{*frame, *size};
  return {};
}

// Unlike --tab, this also opens the panel. Clearing the sub-tab keeps one chosen by an earlier
// --tab from lingering beside the new place.
Status read_collection(Options& o, std::string_view, OptionTablesSource) {
  o.panel = true;
  o.tab = Place::Collection;
  o.tab_sub_kind = TabSubKind::None;
  o.tab_sub = 0;
  return {};
}

// Splits the value at the slash, sets the place, then the sub-tab if one was given. The place is
// written before the sub-tab is checked, which does no harm because a refusal makes
// `parse_command_line` drop the whole record.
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
  // The place word can carry a settings page by itself; a /SUB read below then replaces that page.
  if (place->page) {
    o.tab_sub_kind = TabSubKind::SettingsPage;
    o.tab_sub = static_cast<std::uint8_t>(*place->page);
  }
  if (!sub) return {};
  switch (place->place) {
    case Place::Aquarium:
    case Place::Collection:
    case Place::Items:
      // One parser serves all three places, so whether a sub-tab suits the place named is not
      // decided here.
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
    // The remaining places have no sub-tabs, so whatever follows the slash ends in the refusal
    // below.
    default:
      break;
  }
  return fail("--tab {}: no such sub-tab", capped_value(value));
}

// Every option, in the order of the help's sections. Single values: the last one wins.
const std::vector<OptionSpec>& option_table() {
  // The vector is never changed after this lambda returns, which is why `find_option` can hand out
  // pointers into it.
  static const std::vector<OptionSpec> table = [] {
    using enum OptionKind;
    std::vector<OptionSpec> rows = {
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
    };
    // Added after the rows above, so a name repeated there would never be reached: the lookup
    // stops at the first match.
    add_scene_rows(rows);
    return rows;
  }();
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

// Refuses in two steps: text that is not a size gets the message on the form, a readable size
// outside the limits gets the one on the range.
Result<PointSize> parse_size(std::string_view text, SizeOption option) {
  const bool resize = option == SizeOption::ResizeAt;
  const auto takes = [resize] { return fail(resize ? "--resize-at takes FRAME:WxH" : "--size takes WxH"); };
  const auto cut = cut_first(text, 'x');
  if (!cut) return takes();
  const std::optional<float> width = read_decimal_f32(cut->first);
  const std::optional<float> height = read_decimal_f32(cut->second);
  if (unreadable(width, cut->first) || unreadable(height, cut->second)) return takes();
  // A number can be missing yet not count as unreadable, so both are tested before use. The limits
  // are inclusive (320x240 passes, 319x240 does not), and the negated form also turns away NaN.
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

// `tables` is passed on uncalled, so the ids are only gathered if a handler asks for them.
Result<CommandLine> parse_command_line(std::span<const std::string> args, OptionTablesSource tables) {
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Checked before the lookup, so the refusal below never quotes broken text. Arguments are
    // counted from 1.
    if (!is_valid_utf8(arg)) return fail("argument {} is not UTF-8 text", i + 1);
    const OptionSpec* spec = find_option(arg);
    if (!spec) return fail("unknown argument {}\n\n{}", capped_value(arg), usage_text());
    // Help wins over whatever follows it, but a bad argument before it has already ended the
    // reading.
    if (spec->kind == OptionKind::Help) {
      line.help = true;
      return line;
    }
    std::string_view value;
    if (spec->kind == OptionKind::Value) {
      if (i + 1 >= args.size()) return fail(needs_a_value(spec->name));
      // Taken without looking at its form, so `--search --help` searches for `--help`. The index
      // has now moved to the value: in `--fps 30` a bad value is reported as argument 2.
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
  // A copy of its own, because the replay step may replace the whole list.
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
  // Attached after the reading, since `parse_command_line` starts from a fresh record.
  if (!line->help) line->options.replay_report = std::move(report);
  return line;
}

}  // namespace kelvane
