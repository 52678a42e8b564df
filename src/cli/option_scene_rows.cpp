/*
 * Fills the later part of the option table, from the look options to the pointer's timing, and
 * holds the handlers that the shared row builders do not cover. A handler gets the options being
 * filled and the option's text, and either stores a typed value or returns a refusal. The handlers
 * written here test the text, or work on a local copy, before they write, so a refused value
 * leaves the options as they were. Those for bait and chest share one scene, opened through
 * bait_scene, and a few others add to a list on each use. Whether options go together is not
 * decided here.
 */
#include "cli/option_rows.h"

#include <array>

#include "base/capped_value.h"
#include "base/text_line.h"
#include "base/utf8.h"
#include "base/word_table.h"
#include "visitors/lab_ideas.h"
#include "visitors/worm_kind.h"

namespace kelvane::option_rows {

namespace {

// Each word stands for a pair: the first value is true only for "maximized", the second names a
// button or None. The two are not combined, so there is no word for a maximized window with a
// button hovered.
constexpr std::array<Spelling<CaptionState>, 5> caption_words{{
    {"rest", {false, CaptionHover::None}},
    {"minimize", {false, CaptionHover::Minimize}},
    {"maximize", {false, CaptionHover::Maximize}},
    {"close", {false, CaptionHover::Close}},
    {"maximized", {true, CaptionHover::None}},
}};
// Gives the table the one-argument form that word_value takes as its parser.
std::optional<CaptionState> parse_caption(std::string_view text) { return match_exact(text, caption_words); }

// The refusal in read_chest spells these words out by hand, so a word added here must be added
// there as well. The same goes for the caption and show words and their refusals.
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

// --murmurs, --shapes and --text are read by the same parser, parse_every, so their refusals
// differ only in the option's name at the front.
std::string every_message(std::string_view option) { return fmt::format("{}{}", option, every_message_tail); }

Status read_liquid(Options& o, std::string_view value, OptionTablesSource) {
  // Starts from the current glass, so dials that are not named keep their values and a second
  // --liquid builds on the first. The copy is stored only at the end, so one bad piece drops the
  // changes of the whole value.
  LiquidGlass glass = o.liquid;
  for (std::string_view piece : split_at(value, ',')) {
    // A piece without "=" sets the main dial: "0.5,rim=1" sets liquid to 0.5 and liquid_rim to 1.
    std::string_view key = "liquid";
    std::string_view number = piece;
    if (const auto cut = cut_first(piece, '=')) key = cut->first, number = cut->second;
    const std::string dial = key == "liquid" ? std::string("liquid") : "liquid_" + std::string(key);
    // The first test asks only whether a number was read, not whether it is nonzero, so 0 gets
    // through to set_liquid_dial.
    if (!read_decimal_f32(number) || !set_liquid_dial(glass, dial, number)) {
      return fail("--liquid takes a value 0 to 1, or liquid=,rim=,glow=,depth=,bend= values");
    }
  }
  o.liquid = glass;
  return {};
}

Status read_lens(Options& o, std::string_view value, OptionTablesSource) {
  Lens lens = o.lens;
  // The switch looks at the whole value: exactly "off" turns the lens off, and a value such as
  // "on" or "width=12" turns it on.
  lens.on = value != "off";
  for (std::string_view piece : split_at(value, ',')) {
    if (piece == "on" || piece == "off") continue;
    const auto cut = cut_first(piece, '=');
    // The cut is tested first because the other terms use its halves. "width=12" becomes the dial
    // lens_width with the text "12".
    if (!cut || !read_decimal_f32(cut->second) ||
        !set_lens_dial(lens, "lens_" + std::string(cut->first), cut->second)) {
      return fail("--lens takes on, off, or a list like width=12,bend=1.9,frost=1,split=0.04");
    }
  }
  o.lens = lens;
  return {};
}

Status read_aquarium(Options& o, std::string_view value, OptionTablesSource tables) {
  // The tables are asked for only when --aquarium is handled; the other handlers written here
  // ignore their source.
  const OptionTables& t = tables();
  const AquariumIds ids{t.school_ids, t.theme_ids};
  // The value is tried as typed, then as a school's id, then as a theme's, and the first reading
  // that succeeds wins. A bare id that names both a school and a theme therefore gives the school;
  // typing it with "theme:" in front gives the theme.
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

// Writes the same field as --aquarium, so whichever of the two is handled last decides.
Status read_demo_aquarium(Options& o, std::string_view, OptionTablesSource) {
  o.aquarium = AquariumKind{AquariumMember::Demo, 0};
  return {};
}

Status read_saved(Options& o, std::string_view value, OptionTablesSource) {
  o.saved.emplace_back(value);  // each use adds one school
  return {};
}

// Searches the whole species table and not the wild pool, and keeps the species' index, not its
// slug.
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
  // Each use replaces the earlier list, unlike --pick-filter, which adds to it.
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
  // Chips add up over repeated uses: "reef,rare" and then "out" leave Reef, Rare and LeftOut. They
  // are appended only after every piece has read, so a bad piece adds none of its neighbours.
  o.pick_filter.insert(o.pick_filter.end(), chips.begin(), chips.end());
  return {};
}

// Holds one variant and not a list, so even "albino,albino" is refused here, though --variant
// takes it.
Status read_pattern(Options& o, std::string_view value, OptionTablesSource) {
  if (value != "albino") {
    return fail("--pattern {}: not a variant visitors come as (variant.rs)", capped_value(value));
  }
  o.pattern = Variant::Albino;
  return {};
}

// The first bait or chest option opens the scene without a worm in use.
BaitScene& bait_scene(Options& o) {
  // Only None is replaced: --bait 3 followed by --chest open keeps WormInUse and its 3 visits.
  if (o.bait_scene.state == BaitSceneState::None) o.bait_scene.state = BaitSceneState::NoWormInUse;
  return o.bait_scene;
}

Status read_bait(Options& o, std::string_view value, OptionTablesSource) {
  const std::optional<std::uint32_t> n = read_whole_u32(value);
  // Tested before bait_scene is called, since that call alone already opens the scene.
  if (!n || *n < 1 || *n > 10) return fail("--bait takes 1 to 10: the visits left");
  BaitScene& scene = bait_scene(o);
  scene.state = BaitSceneState::WormInUse;
  scene.visits_left = *n;
  return {};
}

// Sets the visits to 10, the most --bait takes, whatever an earlier --bait asked for. A --bait
// handled afterwards sets its own count but leaves use_now on.
Status read_bait_use(Options& o, std::string_view, OptionTablesSource) {
  BaitScene& scene = bait_scene(o);
  scene.state = BaitSceneState::WormInUse;
  scene.visits_left = 10;
  scene.use_now = true;
  return {};
}

// Gathers the counts by kind, with kinds that are not named left at 0. "5" alone means five plain
// worms; "plain:1,reef:2" means one plain and two reef. The result replaces the counts of an
// earlier use.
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
    // The order matters: kind and count must be known to hold a value before they are read and
    // before the kind indexes the array. The last test refuses a kind that already has a count
    // above 0, so "plain:1,2" fails, because the bare 2 is plain as well.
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
  // Built from the enum, so the refusal follows the kinds as they change. This needs their values
  // to run from 0 to worm_kind_count - 1 without a gap.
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
  // Used with no other bait option, this opens the scene with no worm in use; the same holds for
  // --bait-held and --chest.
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
  // A choice of two lengths and not a range: 30 is refused.
  if (!n || (*n != 25 && *n != 50)) return fail("--focus-timer takes 25 or 50: the minutes of focus");
  o.focus_timer = *n;
  return {};
}

Status read_show(Options& o, std::string_view value, OptionTablesSource) {
  const auto cut = cut_first(value, ':');
  // The parts are tested from left to right, each with its own sentence, so the user learns which
  // one is wrong. "2.5:heart" gives 2.5 seconds and Heart; "2.5:hart" passes the first two tests
  // and fails on the name.
  if (!cut) return fail("--show takes S:NAME");
  const std::optional<double> seconds = read_decimal_f64(cut->first);
  // Written as a negated range, so that a NaN, for which both comparisons are false, would be
  // refused too.
  if (!seconds || !(*seconds >= 0 && *seconds <= 3600)) return fail("--show's S is 0 to 3600 seconds");
  const std::optional<ShowName> show = match_exact(cut->second, show_words);
  if (!show) return fail("--show's NAME is hello, spiral or heart");
  o.show = TimedShow{*seconds, *show};
  return {};
}

Status read_hand(Options& o, std::string_view value, OptionTablesSource) {
  std::string_view speed_text = value;
  // Stands when there is no comma: "800" means 800 points a second with no time to react.
  std::string_view delay_text = "0";
  if (const auto cut = cut_first(value, ',')) speed_text = cut->first, delay_text = cut->second;
  const std::optional<float> speed = read_decimal_f32(speed_text);
  const std::optional<float> delay = read_decimal_f32(delay_text);
  // Separates text that is no number from a number that does not fit. "fast" stops here, while
  // 1e999 is written as a number but leaves no float, so it goes on to the range sentence below.
  if (unreadable(speed, speed_text) || unreadable(delay, delay_text)) {
    return fail("--hand takes points a second, then seconds to react");
  }
  if (!speed || !delay || !(*speed >= 50 && *speed <= 5000) || !(*delay >= 0 && *delay <= 1)) {
    return fail("--hand is 50 to 5000 points a second, then 0 to 1 seconds to react");
  }
  o.hand = Hand{*speed, *delay};
  return {};
}

// One sentence covers a missing comma, an unreadable number and a value out of range, since each
// of them makes in_range false. "4,1.5" gives 4 seconds on and 1.5 away; "4" alone leaves both
// empty.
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
  // Set only when the "@" was found, so the block under "if (xy)" may read both cuts.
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
  // Cut at the last "@", so the line may hold others: "5 @ 3@2" is the line "5 @ 3" at 2 seconds.
  // Only the seconds are trimmed; the line keeps its spaces.
  const auto cut = cut_last(value, '@');
  std::optional<double> seconds;
  if (cut) seconds = read_decimal_f64(trim_unicode(cut->second));
  if (!seconds) return fail("--say takes LINE@SECONDS, like \"Report sent@1.5\"");
  // A later --say replaces the earlier one, where --click would add.
  o.say = Say{*seconds, std::string(cut->first)};
  return {};
}

}  // namespace

// Appends after what the table already holds, so the rows of the earlier sections must be in it
// first for the help's order to come out right. A record-only option added here also needs a row
// in the record_only table of option_checks.cpp, or that check will not refuse it in the window.
// --caught, --seen, --hidden, --visit and --card are kept as plain texts here; their species names
// are tested later by functions of their own.
void add_scene_rows(std::vector<OptionSpec>& table) {
  using enum OptionKind;
  // The array takes its size from its rows. A row's kind must suit its handler: a Flag is given an
  // empty value, so a handler that reads text belongs with Value. Places are stored counted from
  // 0: --guide 1 is kept as 0 and --guide 4 as 3.
  OptionSpec rows[] = {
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
  // Moves the rows, with their handlers and the messages these hold, instead of copying them; the
  // local array is not used again.
  table.insert(table.end(), std::make_move_iterator(std::begin(rows)), std::make_move_iterator(std::end(rows)));
}

}  // namespace kelvane::option_rows
