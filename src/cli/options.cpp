#include "cli/options.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "cli/help.h"
#include "base/decimal.h"
#include "base/text_line.h"
#include "base/utf8.h"
#include "visitors/lab_ideas.h"

namespace kelvane {

namespace {

using Handler = Status (*)(Options& o, std::string_view value, OptionTablesSource tables);

struct OptionSpec {
  std::string_view name;
  bool takes_value;
  Handler handle;
};

// The shared value readers. Each refuses with the option's own sentence.

Result<std::uint32_t> whole_u32(std::string_view value, std::string_view message) {
  if (const std::optional<std::uint32_t> n = read_whole_u32(value)) return *n;
  return fail(std::string(message));
}

Result<std::uint64_t> whole_u64(std::string_view value, std::string_view message) {
  if (const std::optional<std::uint64_t> n = read_whole_u64(value)) return *n;
  return fail(std::string(message));
}

// A number that must read and then lie within [low, high]; two messages.
template <class F>
Result<F> decimal_in(std::optional<F> read, F low, F high, std::string_view takes, std::string_view range) {
  if (!read) return fail(std::string(takes));
  if (!(*read >= low && *read <= high)) return fail(std::string(range));
  return *read;
}

Result<float> f32_in(std::string_view value, float low, float high, std::string_view takes,
                     std::string_view range) {
  return decimal_in(read_decimal_f32(value), low, high, takes, range);
}

Result<double> f64_in(std::string_view value, double low, double high, std::string_view takes,
                      std::string_view range) {
  return decimal_in(read_decimal_f64(value), low, high, takes, range);
}

template <class T>
Result<T> word_of(std::optional<T> (*parse)(std::string_view), std::string_view value,
                  std::string_view message) {
  if (const std::optional<T> w = parse(value)) return *w;
  return fail(std::string(message));
}

std::vector<std::string> pieces(std::string_view value) {
  std::vector<std::string> out;
  for (std::string_view piece : split_at(value, ',')) out.emplace_back(piece);
  return out;
}

Status read_tab(Options& o, std::string_view value) {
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
      if (const std::optional<SubTab> tab = parse_sub_tab(*sub)) {
        o.tab_sub_kind = TabSubKind::SubTab;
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
  return fail("--tab {}: no such sub-tab", value);
}

Status read_caption(Options& o, std::string_view value) {
  CaptionState state;
  if (value == "rest") {
  } else if (value == "minimize") {
    state.hovered = CaptionButton::Minimize;
  } else if (value == "maximize") {
    state.hovered = CaptionButton::Maximize;
  } else if (value == "close") {
    state.hovered = CaptionButton::Close;
  } else if (value == "maximized") {
    state.maximized = true;
  } else {
    return fail("--caption takes rest, minimize, maximize, close or maximized");
  }
  o.caption = state;
  return {};
}

Status read_liquid(Options& o, std::string_view value) {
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

Status read_lens(Options& o, std::string_view value) {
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

// The first bait or chest option opens the scene without a worm in use.
BaitScene& bait_scene(Options& o) {
  if (o.bait_scene.state == BaitState::None) o.bait_scene.state = BaitState::NoWormInUse;
  return o.bait_scene;
}

Status read_bait_held(Options& o, std::string_view value) {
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
          value, 999999);
    }
    held[static_cast<std::size_t>(*kind)] = *count;
  }
  bait_scene(o).held = held;
  return {};
}

Status read_show(Options& o, std::string_view value) {
  const auto cut = cut_first(value, ':');
  if (!cut) return fail("--show takes S:NAME");
  const std::optional<double> seconds = read_decimal_f64(cut->first);
  if (!seconds || !(*seconds >= 0 && *seconds <= 3600)) return fail("--show's S is 0 to 3600 seconds");
  ShowName show;
  if (cut->second == "hello") {
    show = ShowName::Hello;
  } else if (cut->second == "spiral") {
    show = ShowName::Spiral;
  } else if (cut->second == "heart") {
    show = ShowName::Heart;
  } else {
    return fail("--show's NAME is hello, spiral or heart");
  }
  o.show = TimedShow{*seconds, show};
  return {};
}

Status read_arrange(Options& o, std::string_view value) {
  const auto cut = cut_first(value, ':');
  if (!cut) return fail("--arrange takes S:JSON");
  const std::optional<double> seconds = read_decimal_f64(cut->first);
  if (!seconds || !(*seconds >= 0 && *seconds <= 3600)) {
    return fail("--arrange's S is 0 to 3600 seconds");
  }
  nlohmann::json args;
  try {
    args = nlohmann::json::parse(cut->second);
  } catch (const nlohmann::json::exception& e) {
    return fail("--arrange's JSON: {}", e.what());
  }
  // The command line draws for a tank of 1000 x 600 points.
  Result<FigureRequest> request = parse_figure_args(args, 1000.0f, 600.0f);
  if (!request) return fail("--arrange: {}", request.error().message);
  o.arrange = TimedFigure{*seconds, std::move(*request)};
  return {};
}

Status read_hand(Options& o, std::string_view value) {
  std::string_view speed_text = value;
  std::string_view delay_text = "0";
  if (const auto cut = cut_first(value, ',')) speed_text = cut->first, delay_text = cut->second;
  const std::optional<float> speed = read_decimal_f32(speed_text);
  const std::optional<float> delay = read_decimal_f32(delay_text);
  if (!speed || !delay) return fail("--hand takes points a second, then seconds to react");
  if (!(*speed >= 50 && *speed <= 5000) || !(*delay >= 0 && *delay <= 1)) {
    return fail("--hand is 50 to 5000 points a second, then 0 to 1 seconds to react");
  }
  o.hand = Hand{*speed, *delay};
  return {};
}

Status read_attention(Options& o, std::string_view value) {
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

Status read_click(Options& o, std::string_view value) {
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

Status read_say(Options& o, std::string_view value) {
  const auto cut = cut_last(value, '@');
  std::optional<double> seconds;
  if (cut) seconds = read_decimal_f64(trim_unicode(cut->second));
  if (!seconds) return fail("--say takes LINE@SECONDS, like \"Report sent@1.5\"");
  o.say = Say{*seconds, std::string(cut->first)};
  return {};
}

Status read_at(Options& o, std::string_view value) {
  const auto cut = cut_first(value, ',');
  std::optional<float> x, y;
  if (cut) x = read_decimal_f32(cut->first), y = read_decimal_f32(cut->second);
  const auto on_screen = [](std::optional<float> v) { return v && std::fabs(*v) < 20000.0f; };
  if (!on_screen(x) || !on_screen(y)) return fail("--at takes X,Y points from the screen's top left");
  o.at = PointXY{*x, *y};
  return {};
}

Status read_resize_at(Options& o, std::string_view value) {
  const auto cut = cut_first(value, ':');
  std::optional<std::uint32_t> frame;
  if (cut) frame = read_whole_u32(cut->first);
  if (!frame) return fail("--resize-at takes FRAME:WxH");
  Result<PointSize> size = parse_size(cut->second);
  if (!size) return std::unexpected(size.error());
  o.resize_at = ResizeAt{*frame, *size};
  return {};
}

// Stores a read value in a field, or passes the refusal on.
template <class T, class U>
Status store(T& field, Result<U> value) {
  if (!value) return std::unexpected(value.error());
  field = std::move(*value);
  return {};
}

#define FLAG(NAME, FIELD) {NAME, false, [](Options& o, std::string_view, OptionTablesSource) -> Status { o.FIELD = true; return {}; }}
#define VALUE(NAME, ...) {NAME, true, [](Options& o, std::string_view v, OptionTablesSource t) -> Status { (void)t; __VA_ARGS__ }}

constexpr std::string_view every_message_tail = " takes off, 1-2hours, hour, 30min, 12min, 1min or 20s";

const std::vector<OptionSpec>& option_table() {
  static const std::vector<OptionSpec> table = {
      {"-h", false, nullptr},
      {"--help", false, nullptr},

      // Modes and checks.
      FLAG("--credits", credits),
      VALUE("--itemdefs", return store(o.itemdefs, whole_u32(v, "--itemdefs takes the Steam app id, a number"));),
      FLAG("--odds", odds),
      FLAG("--tune-mcp", tune_mcp),
      FLAG("--mcp", mcp),
      FLAG("--claude-school", claude_school),
      VALUE("--check-log", o.check_log = std::filesystem::path(std::string(v)); return {};),
      FLAG("--check-perf", check_perf),
      VALUE("--check-species", o.check_species = std::string(v); return {};),
      FLAG("--log-schema", log_schema),

      // Run shape.
      VALUE("--record", o.record = std::filesystem::path(std::string(v)); return {};),
      FLAG("--bench", bench),
      FLAG("--headless", headless),
      FLAG("--paused", paused),
      VALUE("--frames",
            Result<std::uint32_t> n = whole_u32(v, "--frames takes a number");
            if (n && *n < 1) return fail("--frames is at least 1");
            return store(o.frames, n);),
      VALUE("--fps",
            Result<std::uint32_t> n = whole_u32(v, "--fps takes a number");
            if (n && (*n < 1 || *n > 240)) return fail("--fps is 1 to 240");
            return store(o.fps, n);),
      VALUE("--warmup", return store(o.warmup, f64_in(v, 0, 3600, "--warmup takes seconds", "--warmup is 0 to 3600 seconds"));),
      VALUE("--dpr", return store(o.dpr, f32_in(v, 0.5f, 4.0f, "--dpr takes a number", "--dpr is 0.5 to 4"));),
      FLAG("--no-png", no_png),
      FLAG("--transparent", transparent),
      VALUE("--size",
            Status s = store(o.size, parse_size(v));
            if (s) o.size_given = true;
            return s;),
      VALUE("--at", return read_at(o, v);),
      VALUE("--resize-at", return read_resize_at(o, v);),
      VALUE("--quality", return store(o.quality, word_of(parse_quality, v, "--quality takes auto, battery-saver, balanced, high or max"));),
      VALUE("--link", return store(o.link, word_of(parse_link_level, v, "--link takes off, watch or admin"));),
      VALUE("--client", o.client = std::string(v); return {};),
      FLAG("--admin", admin),

      // School.
      VALUE("--demo", return store(o.demo, whole_u64(v, "--demo takes a number"));),
      VALUE("--frenzy", return store(o.frenzy, word_of(parse_pace, v, "--frenzy takes auto, calm, lively or frantic"));),
      VALUE("--sizes", return store(o.sizes, word_of(parse_sizes, v, "--sizes takes consistent, default or true"));),
      VALUE("--seed", return store(o.seed, whole_u64(v, "--seed takes a number"));),

      // Menu and panel.
      FLAG("--panel", panel),
      {"--collection", false, [](Options& o, std::string_view, OptionTablesSource) -> Status {
         o.panel = true;
         o.tab = Place::Collection;
         o.tab_sub_kind = TabSubKind::None;
         o.tab_sub = 0;
         return {};
       }},
      VALUE("--tab", return read_tab(o, v);),
      VALUE("--page",
            Result<std::uint64_t> n = whole_u64(v, "--page takes a page, from 1");
            if (n && *n < 1) return fail("--page takes a page, from 1");
            if (n) --*n;
            return store(o.page, n);),
      VALUE("--scroll", return store(o.scroll, f32_in(v, 0, 1, "--scroll takes a share, 0 to 1", "--scroll takes a share, 0 to 1"));),
      VALUE("--steps", return store(o.steps, parse_place_list(v));),
      FLAG("--advanced", advanced),
      FLAG("--about", about),
      FLAG("--crashed", crashed),
      FLAG("--hotkey-pressed", hotkey_pressed),
      FLAG("--hover", hover),
      FLAG("--passing", passing),
      VALUE("--quick",
            if (v == "stack") o.quick = QuickControl::Stack;
            else if (v == "timer") o.quick = QuickControl::Timer;
            else return fail("--quick takes stack or timer");
            return {};),
      VALUE("--search", o.search = std::string(v); return {};),
      VALUE("--feedback", o.feedback = std::string(v); return {};),
      VALUE("--feedback-kind",
            if (v == "bug") o.feedback_kind = FeedbackKind::Bug;
            else if (v == "idea") o.feedback_kind = FeedbackKind::Idea;
            else return fail("--feedback-kind takes bug or idea");
            return {};),
      VALUE("--attach", o.attach = pieces(v); return {};),
      VALUE("--save-name", o.save_name = std::string(v); return {};),

      // Look and glass.
      VALUE("--palette", return store(o.palette, word_of(parse_look, v, "--palette takes depth or light"));),
      VALUE("--aquarium-look", return store(o.aquarium_look, word_of(parse_look, v, "--aquarium-look takes depth or light"));),
      VALUE("--ring-style", return store(o.ring_style, word_of(parse_ring_style, v, "--ring-style takes auto, clear or dark"));),
      VALUE("--font", return store(o.font, word_of(parse_font, v, "--font takes pixel, mixed or native"));),
      VALUE("--outline", return store(o.outline, word_of(parse_fish_outline, v, "--outline takes natural, two-tone, light, dark or halo"));),
      VALUE("--new-fish-outline", return store(o.new_fish_outline, word_of(parse_new_fish_outline, v, "--new-fish-outline takes ring or glow"));),
      VALUE("--catch-outline", return store(o.catch_outline, word_of(parse_catch_outline, v, "--catch-outline takes rarity or all-fish"));),
      VALUE("--opacity", return store(o.opacity, word_of(parse_fish_opacity, v, "--opacity takes 100, 75, 50 or 25"));),
      VALUE("--cog", return store(o.cog, word_of(parse_menu_corner, v, "--cog takes bottom-right, bottom-left, top-left or top-right"));),
      VALUE("--cog-opacity",
            Result<std::uint8_t> p = word_of(parse_cog_opacity, v, "--cog-opacity takes hidden, 25, 40, 50, 75 or 100");
            if (!p) return std::unexpected(p.error());
            o.cog_opacity = *p;
            return {};),
      FLAG("--reduce-motion", reduce_motion),
      VALUE("--caption", return read_caption(o, v);),
      VALUE("--behind", return store(o.behind, f32_in(v, 0, 1, "--behind takes a brightness, 0 (black) to 1 (white)", "--behind takes a brightness, 0 (black) to 1 (white)"));),
      VALUE("--desktop", o.desktop = std::filesystem::path(std::string(v)); return {};),
      VALUE("--liquid", return read_liquid(o, v);),
      VALUE("--lens", return read_lens(o, v);),
      VALUE("--art", return store(o.art, word_of(parse_fish_art, v, "--art takes pixel or blue-ink"));),

      // Collection and school makeup.
      VALUE("--aquarium", return read_aquarium(o, v, t);),
      {"--demo-aquarium", false, [](Options& o, std::string_view, OptionTablesSource) -> Status {
         o.aquarium = AquariumKind{AquariumMember::Demo, 0};
         return {};
       }},
      VALUE("--own", o.own = read_member_list(v); return {};),
      VALUE("--counts", o.counts = read_member_list(v); return {};),
      VALUE("--saved", o.saved.emplace_back(v); return {};),
      VALUE("--edit",
            Result<std::uint64_t> n = whole_u64(v, "--edit takes a school's place, from 1");
            if (n && *n < 1) return fail("--edit takes a school's place, from 1");
            if (n) --*n;
            return store(o.edit, n);),
      VALUE("--caught", o.caught = pieces(v); return {};),
      VALUE("--seen", o.seen = pieces(v); return {};),
      VALUE("--hidden", o.hidden = pieces(v); return {};),
      VALUE("--variant", return store(o.variants, parse_variant_list(v));),
      FLAG("--real-only", real_only),
      FLAG("--mark-new", mark_new),
      FLAG("--stock", stock),
      VALUE("--prestige", return store(o.prestige, whole_u32(v, "--prestige takes a count, from 0"));),
      FLAG("--prestige-ask", prestige_ask),
      VALUE("--sort", return store(o.sort, word_of(parse_collection_sort, v, "--sort takes depth, most, name, newest or rarity"));),
      VALUE("--card", o.card = std::string(v); return {};),
      VALUE("--dive-search", o.dive_search = std::string(v); return {};),
      VALUE("--dive-show", o.dive_show = pieces(v); return {};),
      VALUE("--side-scroll",
            const std::optional<float> n = read_decimal_f32(v);
            if (!n) return fail("--side-scroll takes a number of points");
            o.side_scroll = *n;
            return {};),
      VALUE("--pick",
            const std::optional<std::size_t> index = find_species(v);
            if (!index) return fail("--pick: no species {}", v);
            o.pick = *index;
            return {};),
      VALUE("--pick-search", o.pick_search = std::string(v); return {};),
      VALUE("--pick-filter",
            std::vector<PickChip> chips;
            for (std::string_view piece : split_at(v, ',')) {
              const std::optional<PickChip> chip = read_pick_chip(piece);
              if (!chip) return fail("--pick-filter: no chip {} (reef, fresh, rare, out, ...)", piece);
              chips.push_back(*chip);
            }
            o.pick_filter.insert(o.pick_filter.end(), chips.begin(), chips.end());
            return {};),
      VALUE("--pattern",
            if (v != "albino") return fail("--pattern {}: not a variant visitors come as (variant.rs)", v);
            o.pattern = Variant::Albino;
            return {};),

      // Visitors and catch.
      VALUE("--visit", o.visit = std::string(v); return {};),
      VALUE("--arrive", return store(o.arrive, f64_in(v, 0, 3600, "--arrive takes seconds", "--arrive is 0 to 3600 seconds"));),
      VALUE("--stay",
            Result<std::uint32_t> n = whole_u32(v, "--stay takes whole seconds");
            if (n && (*n < 30 || *n > 3600)) return fail("--stay is 30 to 3600 seconds");
            return store(o.stay, n);),
      VALUE("--release",
            const std::optional<std::uint64_t> n = read_whole_u64(v);
            if (!n || *n < 1 || *n > 8) return fail("--release takes 1 to 8: the visitors released together");
            o.release = *n;
            return {};),
      VALUE("--banked",
            const std::optional<std::uint64_t> n = read_whole_u64(v);
            if (!n || *n > 8) return fail("--banked takes 0 to 8: the visitors waiting off screen");
            o.banked = *n;
            return {};),
      FLAG("--visitors", visitors),
      FLAG("--catch", catch_),
      FLAG("--again", again),
      VALUE("--catch-level", return store(o.catch_level, word_of(parse_catch_level, v, "--catch-level is easy, normal or hard"));),
      FLAG("--catch-lab", catch_lab),
      FLAG("--lab-paused", lab_paused),
      FLAG("--lab-rings", lab_rings),
      VALUE("--lab", return store(o.lab, lab_ideas(v));),
      VALUE("--pop", return store(o.pop, f32_in(v, 0, 10, "--pop takes seconds after the catch, 0 to 10", "--pop takes seconds after the catch, 0 to 10"));),

      // Bait and chest.
      VALUE("--bait",
            const std::optional<std::uint32_t> n = read_whole_u32(v);
            if (!n || *n < 1 || *n > 10) return fail("--bait takes 1 to 10: the visits left");
            BaitScene& scene = bait_scene(o);
            scene.state = BaitState::WormInUse;
            scene.visits_left = *n;
            return {};),
      {"--bait-use", false, [](Options& o, std::string_view, OptionTablesSource) -> Status {
         BaitScene& scene = bait_scene(o);
         scene.state = BaitState::WormInUse;
         scene.visits_left = 10;
         scene.use_now = true;
         return {};
       }},
      VALUE("--bait-held", return read_bait_held(o, v);),
      VALUE("--bait-kind",
            const std::optional<WormKind> kind = parse_worm_kind(v);
            if (!kind) return fail("--bait-kind {}: no such kind (one of plain, reef, river, coast, ocean, glow, golden)", v);
            bait_scene(o).kind = *kind;
            return {};),
      VALUE("--chest",
            ChestState chest;
            if (v == "fall") chest = ChestState::Fall;
            else if (v == "rest") chest = ChestState::Rest;
            else if (v == "open") chest = ChestState::Open;
            else return fail("--chest takes fall, rest or open");
            bait_scene(o).chest = chest;
            return {};),

      // Zazirav, shows and focus.
      VALUE("--guide",
            const std::optional<std::uint64_t> n = read_whole_u64(v);
            if (!n || *n < 1 || *n > 4) return fail("--guide takes a page, 1 to 4");
            o.guide = *n - 1;
            return {};),
      FLAG("--hint", hint),
      FLAG("--offer", offer),
      FLAG("--move-offer", move_offer),
      FLAG("--zazirav-away", zazirav_away),
      VALUE("--update", return store(o.update, word_of(parse_version, v, "--update takes a version, like 0.9.0"));),
      VALUE("--murmurs", return store(o.murmurs, word_of(parse_every, v, fmt::format("--murmurs{}", every_message_tail)));),
      VALUE("--shapes", return store(o.shapes, word_of(parse_every, v, fmt::format("--shapes{}", every_message_tail)));),
      VALUE("--text", return store(o.text, word_of(parse_every, v, fmt::format("--text{}", every_message_tail)));),
      VALUE("--murmur", return store(o.murmur, f64_in(v, 0, 3600, "--murmur takes seconds", "--murmur is 0 to 3600 seconds"));),
      VALUE("--show", return read_show(o, v);),
      VALUE("--arrange", return read_arrange(o, v);),
      FLAG("--focus-mode", focus_mode),
      VALUE("--focus-timer",
            const std::optional<std::uint32_t> n = read_whole_u32(v);
            if (!n || (*n != 25 && *n != 50)) return fail("--focus-timer takes 25 or 50: the minutes of focus");
            o.focus_timer = *n;
            return {};),
      VALUE("--session-pace",
            constexpr std::string_view message = "--session-pace takes 1 to 600: how many times faster the session and the visitors' clock run";
            return store(o.session_pace, f32_in(v, 1, 600, message, message));),

      // The made-up pointer and timing.
      FLAG("--cursor", cursor),
      FLAG("--no-focus", no_focus),
      VALUE("--track", o.track = std::string(v); return {};),
      VALUE("--select", o.select = std::string(v); return {};),
      VALUE("--hand", return read_hand(o, v);),
      VALUE("--attention", return read_attention(o, v);),
      VALUE("--dwell", return store(o.dwell, parse_timed_list(v));),
      VALUE("--click", return read_click(o, v);),
      VALUE("--say", return read_say(o, v);),
      VALUE("--later", return store(o.later, f64_in(v, 0, 600, "--later takes seconds, 0 to 600", "--later takes seconds, 0 to 600"));),
  };
  return table;
}

#undef FLAG
#undef VALUE

const OptionSpec* find_option(std::string_view name) {
  for (const OptionSpec& spec : option_table()) {
    if (spec.name == name) return &spec;
  }
  return nullptr;
}

}  // namespace

std::string needs_a_value(std::string_view option) { return fmt::format("{} needs a value", option); }

Result<PointSize> parse_size(std::string_view text) {
  const auto cut = cut_first(text, 'x');
  if (!cut) return fail("--size takes WxH");
  const std::optional<float> width = read_decimal_f32(cut->first);
  const std::optional<float> height = read_decimal_f32(cut->second);
  if (!width || !height) return fail("--size takes WxH");
  if (!(*width >= 320 && *width <= 10000) || !(*height >= 240 && *height <= 10000)) {
    return fail("--size is {}x{} to 10000x10000 points", 320, 240);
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
    if (!spec) return fail("unknown argument {}\n\n{}", arg, usage_text());
    if (!spec->handle) {
      line.help = true;
      return line;
    }
    std::string_view value;
    if (spec->takes_value) {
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
    // The themed sets are not built in yet: no theme id names an aquarium.
    return t;
  }();
  return tables;
}

Result<Options> read_command_line(std::span<const std::string> args, const ReplayStep& replay) {
  std::vector<std::string> list(args.begin(), args.end());
  std::optional<std::string> report;
  if (replay) {
    Result<ReplayRewrite> rewritten = replay(list);
    if (!rewritten) return std::unexpected(rewritten.error());
    list = std::move(rewritten->args);
    report = std::move(rewritten->report);
  }
  Result<CommandLine> line = parse_command_line(list, builtin_option_tables);
  if (!line) return std::unexpected(line.error());
  if (line->help) {
    const std::string help = usage_text();
    std::fwrite(help.data(), 1, help.size(), stdout);
    std::fflush(stdout);
    std::exit(0);
  }
  line->options.replay_report = std::move(report);
  return std::move(line->options);
}

}  // namespace kelvane
