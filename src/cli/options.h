#pragma once
// The command line: every option of the program read into one `Options` record at start-up. It
// is the only place where arguments are interpreted; each value is checked as it is read and the
// first bad argument ends the reading with one sentence. Which options may be combined is
// decided afterwards (option_checks.h).

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arrange_option.h"
#include "cli/option_values.h"
#include "settings/dials.h"
#include "cli/option_lists.h"
#include "settings/words.h"
#include "base/error.h"
#include "base/version_number.h"
#include "school/aquarium.h"
#include "school/schools.h"
#include "species/species_table.h"

namespace kelvane {

// What a replayed session record says, kept until the recording has run: its report tells of the
// frames the recording really made and the clicks within them, which options after --replay FILE
// may change (record/session_replay.h writes it).
struct ReplayReport {
  std::string head;                      // the lines before the one on what was replayed
  std::string middle;                    // what was not replayed and what the log says
  std::vector<std::uint64_t> click_ms;   // the record's clicks' times, in record order
  std::uint64_t session_ms = 0;          // the last time in the record
  bool panic = false;

  friend bool operator==(const ReplayReport&, const ReplayReport&) = default;
};

// The options as read: what a recorded scene is described from (record/scene_options.h makes the
// description), what only a recording opens and does in it, and what only the command line names
// (the one-shot modes, the run's shape, the names the built-in data resolves, the made-up pointer).
struct Options {
  // The command line's defaults where a value's own is zero.
  Options() {
    size = {1100, 700};
    dpr = 2.0f;
    fps = 30;
    warmup = 3.0;
    seed = 7;
    font = Font::Mixed;
    tab_sub_kind = TabSubKind::None;
    cog_opacity = 40;
    session_pace = 1.0f;
  }

  // The tank, its frame and its clock.
  PointSize size;                   // in points
  float dpr = 0;                    // device pixels a point
  std::uint32_t fps = 0;            // steps a second (0 counts as 1)
  double warmup = 0;                // seconds stepped before the first frame
  std::uint64_t seed = 0;
  bool transparent = false;         // see-through, over a black desktop unless `behind` says
  std::optional<float> behind;      // the desktop's brightness behind the glass
  std::optional<Quality> quality;   // none: the level alone decides
  bool no_focus = false;            // no slow motion while a fish is followed
  bool focus_mode = false;

  // The school and the collection the menu shows.
  std::optional<std::uint64_t> demo;
  std::optional<Pace> frenzy;
  std::optional<Sizes> sizes;
  AquariumKind aquarium;  // which school swims: caught, a theme, demo, curated, mine or saved
  std::vector<SchoolMember> own;
  std::vector<std::string> saved;
  std::vector<std::string> hidden;
  std::vector<SchoolMember> counts;
  std::vector<Variant> variants;
  bool real_only = false;
  bool mark_new = false;
  std::optional<std::uint32_t> prestige;
  CollectionSort sort = CollectionSort::Depth;

  // The look.
  Look palette = Look::Depth;
  std::optional<Look> aquarium_look;  // none: the palette's
  RingStyle ring_style = RingStyle::Auto;
  Font font = Font::Pixel;
  FishOutline outline = FishOutline::Natural;
  NewFishOutline new_fish_outline = NewFishOutline::Ring;
  CatchOutline catch_outline = CatchOutline::Rarity;
  FishOpacity opacity = FishOpacity::P100;
  FishArt art = FishArt::Pixel;
  LiquidGlass liquid;
  Lens lens;
  bool reduce_motion = false;

  // The menu, its panel and the window's chrome.
  bool panel = false;
  MenuCorner cog = MenuCorner::BottomRight;
  std::uint32_t cog_opacity = 0;  // per cent, 0 hidden
  LinkLevel link = LinkLevel::Off;
  std::optional<CatchLevel> catch_level;

  // Visitors, catch and bait.
  bool visitors = false;  // the visitor clock runs
  std::optional<std::string> visit;
  std::optional<double> arrive;
  std::optional<std::uint32_t> stay;
  std::uint64_t release = 0;  // 0 for none
  std::optional<std::uint64_t> banked;
  bool catch_lab = false;
  bool lab_paused = false;
  bool lab_rings = false;
  std::optional<std::uint32_t> lab;  // the lab's ideas mask
  BaitScene bait_scene;

  // Zazirav, shows and focus.
  bool zazirav_away = false;
  std::optional<Every> murmurs;
  std::optional<Every> shapes;
  std::optional<Every> text;
  std::optional<std::uint32_t> focus_timer;  // 25 or 50 minutes
  float session_pace = 0;

  // One-shot modes and checks.
  bool credits = false;
  std::optional<std::uint32_t> itemdefs;
  bool odds = false;
  bool tune_mcp = false;
  bool mcp = false;
  bool claude_school = false;
  std::optional<std::filesystem::path> check_log;
  bool check_perf = false;
  std::optional<std::string> check_species;
  bool log_schema = false;
  bool admin = false;

  // Run shape: window, headless or recording.
  std::optional<std::filesystem::path> record;
  std::optional<ReplayReport> replay_report;  // set by the replay step, not by an option
  bool bench = false;
  bool headless = false;
  bool paused = false;
  std::uint32_t frames = 180;
  bool no_png = false;
  bool size_given = false;
  std::optional<PointXY> at;
  std::optional<ResizeAt> resize_at;
  std::optional<std::filesystem::path> desktop;

  // The collection's names, resolved against the built-in data when the scene starts.
  std::vector<std::string> caught;
  std::vector<std::string> seen;
  bool stock = false;

  // What a recording opens as it starts: the window's chrome, the panel's place, page, card and
  // filters, the school editor, the selection, Zazirav's words and the forms, and a catch made before
  // the first frame (`catch_` is --catch: the plain name is a keyword).
  bool hover = false;
  bool passing = false;
  std::optional<CaptionState> caption;
  std::optional<Place> tab;
  TabSubKind tab_sub_kind = TabSubKind::SettingsPage;
  std::uint8_t tab_sub = 0;  // a Category or a PlaceTab, as tab_sub_kind says
  std::uint64_t page = 0;    // counted from 0
  float side_scroll = 0;
  bool prestige_ask = false;
  bool about = false;
  bool advanced = false;
  bool crashed = false;
  std::optional<std::string> client;
  std::string dive_search;
  std::vector<std::string> dive_show;
  std::optional<std::size_t> pick;  // a species index
  std::string pick_search;
  std::vector<PickChip> pick_filter;
  std::optional<Variant> pattern;
  std::optional<std::string> card;
  bool hotkey_pressed = false;
  std::optional<QuickControl> quick;
  std::optional<std::uint64_t> edit;  // counted from 0
  std::optional<std::string> save_name;
  std::optional<std::string> select;
  std::optional<std::uint64_t> guide;  // page counted from 0
  bool hint = false;
  bool offer = false;
  bool move_offer = false;
  std::optional<VersionNumber> update;
  std::optional<std::string> feedback;
  ReportKind feedback_kind = ReportKind::Bug;
  std::vector<std::string> attach;
  bool catch_ = false;
  bool again = false;

  // What a recording does at set times, and the menu it walks before its first frame.
  std::optional<std::string> search;  // typed on the first frame
  std::optional<double> later;        // the menu's openings held back until then
  std::optional<Say> say;
  std::vector<Click> clicks;
  std::optional<double> murmur;
  std::optional<TimedShow> show;
  std::optional<TimedFigure> arrange;
  std::optional<float> pop;  // seconds after the catch
  std::optional<float> scroll;
  std::vector<MenuStep> steps;

  // The made-up pointer of a recording.
  bool cursor = false;
  std::optional<std::string> track;
  std::optional<Hand> hand;
  std::optional<Attention> attention;
  std::vector<PointerStep> dwell;

  friend bool operator==(const Options&, const Options&) = default;
};

// What the reader needs from the built-in data: the ids that --aquarium can name.
struct OptionTables {
  std::vector<std::string> school_ids;
  std::vector<std::string> theme_ids;
};

// The curated schools' and themed sets' ids as the program ships them, read on first use.
const OptionTables& builtin_option_tables();

// Where the reader gets the tables when an option needs them.
using OptionTablesSource = const OptionTables& (*)();

// The options as read, or that -h or --help came first (nothing after it is read).
struct CommandLine {
  Options options;
  bool help = false;
};

// Reads the arguments (program name left out) in order. Names match exactly and case-sensitively
// as whole arguments; a value is the next argument whatever it is. Single values: the last one
// wins; --click, --saved and --pick-filter add. The first bad argument is the error; a refusal
// quotes at most 80 characters of what was given (capped_value).
Result<CommandLine> parse_command_line(std::span<const std::string> args,
                                       OptionTablesSource tables = builtin_option_tables);

// `--replay FILE` rewritten into ordinary options before the reading, and the report to write
// after the recording.
struct ReplayRewrite {
  std::vector<std::string> args;
  std::optional<ReplayReport> report;
};
using ReplayStep = std::function<Result<ReplayRewrite>(std::span<const std::string> args)>;

// The program's reader: applies the replay step when one is given and reads the options with the
// built-in tables. For -h or --help it only says so: the caller prints the help (write_help).
Result<CommandLine> read_command_line(std::span<const std::string> args, const ReplayStep& replay = {});

// The names the reader knows, in table order: -h, --help and the 134 options.
std::vector<std::string_view> option_names();

// `next_value`'s refusal: "{option} needs a value".
std::string needs_a_value(std::string_view option);

// --size WxH (and the size part of --resize-at): width 320 to 10000, height 240 to 10000. A refusal
// names the option the size came with.
enum class SizeOption : std::uint8_t { Size, ResizeAt };
Result<PointSize> parse_size(std::string_view text, SizeOption option = SizeOption::Size);

}  // namespace kelvane
