#include "settings/settings.h"

#include <fmt/format.h>

#include <cstdio>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "base/decimal.h"
#include "base/text_line.h"
#include "base/utf8.h"
#include "platform/files.h"
#include "species/species_table.h"
#include "platform/data_folder.h"

namespace kelvane {

namespace fs = std::filesystem;

namespace {

// What was read of the keys whose value depends on others, or whose absence differs from a bad
// value; settled after the last line.
struct Pending {
  std::optional<Look> aquarium_look;           // absent or unreadable: none
  std::optional<Category> settings_tab;        // absent or unreadable: none
  std::optional<Category> page_of_menu_tab;    // the page an older menu_tab word names
  std::optional<Every> murmurations, shows, murmurs;  // unreadable counts as absent
  bool sizes_given = false;
  bool species_sizes = false;
  bool aquarium_given = false;
  std::optional<AquariumKind> aquarium;        // given but unreadable: none
  bool demo_aquarium = false;
  std::optional<std::string> glass_preset;
  LiquidGlass liquid_read;
};

bool flag(std::string_view value) { return value == "true"; }
bool on_off(std::string_view value) { return value != "off"; }

// Slugs in the settings file are at most 32 bytes.
bool settings_slug(std::string_view item) { return item.size() <= 32 && is_slug(item); }

std::vector<std::string> slug_list(std::string_view value) {
  std::vector<std::string> out;
  for (std::string_view item : split_at(value, ',')) {
    item = trim_unicode(item);
    if (settings_slug(item)) out.emplace_back(item);
  }
  return out;
}

std::string joined(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) {
    if (!out.empty()) out += ',';
    out += item;
  }
  return out;
}

std::string digits_and_dots(std::string_view value) {
  std::string out;
  for (char c : value)
    if ((c >= '0' && c <= '9') || c == '.') out += c;
  return out;
}

// The settings file takes only off to 12min for the shows; the faster two are for the command line.
bool settings_pace(Every every) { return every != Every::Min1 && every != Every::Sec20; }

template <class T>
T word_or(std::optional<T> parsed, T fallback) {
  return parsed ? *parsed : fallback;
}

Hotkey chord_or(std::string_view value, Hotkey fallback) {
  auto chord = parse_hotkey(value);
  if (!chord || check_hotkey(*chord)) return fallback;
  return *chord;
}

using Reader = std::function<void(Settings&, Pending&, std::string_view)>;

// Every key of the file and the older keys still read, with the rule its value is read by.
const std::unordered_map<std::string_view, Reader>& readers() {
  static const std::unordered_map<std::string_view, Reader> table{
      {"transparent", [](Settings& s, Pending&, std::string_view v) { s.transparent = flag(v); }},
      {"above", [](Settings& s, Pending&, std::string_view v) { s.above = flag(v); }},
      {"through", [](Settings& s, Pending&, std::string_view v) { s.through = flag(v); }},
      {"hidden", [](Settings& s, Pending&, std::string_view v) { s.hidden = slug_list(v); }},
      {"school_file", [](Settings& s, Pending&, std::string_view v) { s.school_file = flag(v); }},
      {"hotkey", [](Settings& s, Pending&, std::string_view v) { s.hotkey = chord_or(v, default_back_keys); }},
      {"lock_in_keys",
       [](Settings& s, Pending&, std::string_view v) { s.lock_in_keys = chord_or(v, default_lock_in_keys); }},
      {"lock_in_minutes",
       [](Settings& s, Pending&, std::string_view v) {
         auto minutes = read_whole_u32(v);
         s.lock_in_minutes = minutes && *minutes >= 1 && *minutes <= 240 ? *minutes : 25;
       }},
      {"bank", [](Settings& s, Pending&, std::string_view v) { s.bank = flag(v); }},
      {"banked", [](Settings& s, Pending&, std::string_view v) { s.banked = slug_list(v); }},
      {"legends_seen", [](Settings& s, Pending&, std::string_view v) { s.legends_seen = slug_list(v); }},
      {"visitor_hint", [](Settings& s, Pending&, std::string_view v) { s.visitor_hint = flag(v); }},
      {"dart_hint", [](Settings& s, Pending&, std::string_view v) { s.dart_hint = flag(v); }},
      {"visitors", [](Settings& s, Pending&, std::string_view v) { s.visitors = read_whole_u32(v).value_or(0); }},
      {"tips",
       [](Settings& s, Pending&, std::string_view v) {
         s.tips = v == "on" ? Tips::On : v == "off" ? Tips::Off : Tips::Unasked;
       }},
      {"never_ask_move", [](Settings& s, Pending&, std::string_view v) { s.never_ask_move = flag(v); }},
      {"zazirav_notices", [](Settings& s, Pending&, std::string_view v) { s.zazirav_notices = on_off(v); }},
      {"zazirav_away", [](Settings& s, Pending&, std::string_view v) { s.zazirav_away = flag(v); }},
      {"zazirav_quiet", [](Settings& s, Pending&, std::string_view v) { s.zazirav_quiet = flag(v); }},
      {"update_check", [](Settings& s, Pending&, std::string_view v) { s.update_check = on_off(v); }},
      {"update_checked",
       [](Settings& s, Pending&, std::string_view v) { s.update_checked = read_whole_u64(v).value_or(0); }},
      {"update_told", [](Settings& s, Pending&, std::string_view v) { s.update_told = digits_and_dots(v); }},
      {"catch_level",
       [](Settings& s, Pending&, std::string_view v) {
         s.catch_level = word_or(parse_catch_level(v), CatchLevel::Normal);
       }},
      {"opacity",
       [](Settings& s, Pending&, std::string_view v) { s.opacity = word_or(parse_fish_opacity(v), FishOpacity::P100); }},
      {"cog",
       [](Settings& s, Pending&, std::string_view v) { s.cog = word_or(parse_menu_corner(v), MenuCorner::BottomRight); }},
      {"cog_opacity",
       [](Settings& s, Pending&, std::string_view v) {
         s.cog_opacity = word_or(parse_cog_opacity(v), std::uint8_t{40});
       }},
      {"palette", [](Settings& s, Pending&, std::string_view v) { s.palette = word_or(parse_look(v), Look::Depth); }},
      {"aquarium_look", [](Settings&, Pending& p, std::string_view v) { p.aquarium_look = parse_look(v); }},
      {"adapt_glass", [](Settings& s, Pending&, std::string_view v) { s.adapt_glass = flag(v); }},
      {"ring_style",
       [](Settings& s, Pending&, std::string_view v) { s.ring_style = word_or(parse_ring_style(v), RingStyle::Auto); }},
      {"font", [](Settings& s, Pending&, std::string_view v) { s.font = word_or(parse_font(v), Font::Mixed); }},
      {"outline",
       [](Settings& s, Pending&, std::string_view v) {
         s.outline = word_or(parse_fish_outline(v), FishOutline::Natural);
       }},
      {"new_fish_outline",
       [](Settings& s, Pending&, std::string_view v) {
         s.new_fish_outline = word_or(parse_new_fish_outline(v), NewFishOutline::Ring);
       }},
      {"catch_outline",
       [](Settings& s, Pending&, std::string_view v) {
         s.catch_outline = word_or(parse_catch_outline(v), CatchOutline::Rarity);
       }},
      {"sizes",
       [](Settings& s, Pending& p, std::string_view v) {
         p.sizes_given = true;
         s.sizes = word_or(parse_sizes(v), Sizes::Default);
       }},
      {"species_sizes", [](Settings&, Pending& p, std::string_view v) { p.species_sizes = flag(v); }},
      {"pace", [](Settings& s, Pending&, std::string_view v) { s.pace = word_or(parse_pace(v), Pace::Auto); }},
      {"chime", [](Settings& s, Pending&, std::string_view v) { s.chime = on_off(v); }},
      {"murmurations",
       [](Settings&, Pending& p, std::string_view v) {
         auto every = parse_every(v);
         p.murmurations = every && settings_pace(*every) ? every : std::nullopt;
       }},
      {"shows",
       [](Settings&, Pending& p, std::string_view v) {
         auto every = parse_every(v);
         p.shows = every && !settings_pace(*every) ? Every::Hours1To2 : every;
       }},
      {"murmurs",
       [](Settings&, Pending& p, std::string_view v) {
         auto every = parse_every(v);
         p.murmurs = every && *every != Every::Off && settings_pace(*every) ? every : std::nullopt;
       }},
      {"shapes",
       [](Settings& s, Pending&, std::string_view v) {
         auto every = parse_every(v);
         s.shapes = every && settings_pace(*every) ? *every : Every::Off;
       }},
      {"text",
       [](Settings& s, Pending&, std::string_view v) {
         auto every = parse_every(v);
         s.text = every && settings_pace(*every) ? *every : Every::Off;
       }},
      {"legend_ring", [](Settings& s, Pending&, std::string_view v) { s.legend_ring = on_off(v); }},
      {"menu_tab",
       [](Settings& s, Pending& p, std::string_view v) {
         auto place = parse_menu_place(v);
         s.menu_tab = place ? place->place : Place::Aquarium;
         p.page_of_menu_tab = place ? place->page : std::nullopt;
       }},
      {"settings_tab", [](Settings&, Pending& p, std::string_view v) { p.settings_tab = parse_settings_page(v); }},
      {"collection_tab",
       [](Settings& s, Pending&, std::string_view v) { s.collection_tab = word_or(parse_sub_tab(v), SubTab::Dive); }},
      {"collection_sort",
       [](Settings& s, Pending&, std::string_view v) {
         s.collection_sort = word_or(parse_collection_sort(v), CollectionSort::Depth);
       }},
      {"school_counts", [](Settings& s, Pending&, std::string_view v) { s.school_counts = read_member_list(v); }},
      {"demo_aquarium", [](Settings&, Pending& p, std::string_view v) { p.demo_aquarium = flag(v); }},
      {"clear_centre", [](Settings& s, Pending&, std::string_view v) { s.clear_centre = flag(v); }},
      {"real_fish_only", [](Settings& s, Pending&, std::string_view v) { s.real_fish_only = flag(v); }},
      {"mark_new_species", [](Settings& s, Pending&, std::string_view v) { s.mark_new_species = flag(v); }},
      {"tries_left", [](Settings& s, Pending&, std::string_view v) { s.tries_left = on_off(v); }},
      {"admin", [](Settings& s, Pending&, std::string_view v) { s.admin = flag(v); }},
      {"agent_link",
       [](Settings& s, Pending&, std::string_view v) { s.agent_link = word_or(parse_link_level(v), LinkLevel::Off); }},
      {"agent_pill", [](Settings& s, Pending&, std::string_view v) { s.agent_pill = flag(v); }},
      {"art", [](Settings& s, Pending&, std::string_view v) { s.art = word_or(parse_fish_art(v), FishArt::Pixel); }},
      {"school_mine", [](Settings& s, Pending&, std::string_view v) { s.school_mine = read_member_list(v); }},
      {"school_saved", [](Settings& s, Pending&, std::string_view v) { append_saved_school_line(s.school_saved, v); }},
      {"glass_preset", [](Settings&, Pending& p, std::string_view v) { p.glass_preset = std::string(v); }},
  };
  return table;
}

void settle(Settings& s, Pending& p) {
  s.aquarium_look = p.aquarium_look.value_or(s.palette);
  s.glass = apply_glass_preset(p.glass_preset, p.liquid_read);
  s.settings_tab = p.settings_tab ? *p.settings_tab : p.page_of_menu_tab.value_or(Category::Window);
  s.murmurations = p.murmurations ? *p.murmurations
                   : p.shows      ? *p.shows
                   : p.murmurs    ? *p.murmurs
                                  : Every::Hours1To2;
  if (!s.admin) {
    s.agent_link = LinkLevel::Off;
    s.art = FishArt::Pixel;
    if (s.settings_tab == Category::Admin) s.settings_tab = Category::Window;
  }
  if (!p.aquarium_given)
    s.aquarium = AquariumKind{p.demo_aquarium ? AquariumMember::Demo : AquariumMember::Caught, 0};
  else if (!p.aquarium || (p.aquarium->member == AquariumMember::Saved && p.aquarium->value >= s.school_saved.size()))
    s.aquarium = AquariumKind{};
  else
    s.aquarium = *p.aquarium;
  if (s.lock_in_keys == s.hotkey) {
    constexpr Hotkey ctrl_alt_h{false, true, true, false, {HotkeyKey::Kind::Char, 'h'}};
    s.lock_in_keys = s.hotkey == default_lock_in_keys ? ctrl_alt_h : default_lock_in_keys;
  }
  if (!p.sizes_given) s.sizes = p.species_sizes ? Sizes::True : Sizes::Default;
}

}  // namespace

Settings first_run_settings() {
  Settings settings;
  settings.transparent = settings.above = settings.through = true;
  return settings;
}

AquariumIds settings_aquarium_ids() {
  static const std::vector<std::string> school_ids = [] {
    std::vector<std::string> ids;
    for (const CuratedSchool& school : curated_schools()) ids.push_back(school.id);
    return ids;
  }();
  // The themed sets join here once they are built in; until then "theme:ID" names none.
  return AquariumIds{school_ids, {}};
}

std::optional<fs::path> settings_file_path() {
  auto folder = settings_folder();
  if (!folder) return std::nullopt;
  return *folder / "settings";
}

Settings parse_settings(std::string_view bytes, const AquariumIds& ids) {
  Settings settings;
  Pending pending;
  // An oversized or garbled file counts as an empty one.
  std::string_view rest = bytes.size() > settings_max_bytes || !is_valid_utf8(bytes) ? "" : skip_bom(bytes);
  while (!rest.empty()) {
    std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    auto pair = cut_first(line, '=');
    if (!pair) continue;
    std::string_view key = trim_unicode(pair->first), value = trim_unicode(pair->second);
    if (set_quality_dial(settings.quality, key, value) || set_liquid_dial(pending.liquid_read, key, value) ||
        set_lens_dial(settings.lens, key, value))
      continue;
    if (key == "aquarium") {
      pending.aquarium_given = true;
      pending.aquarium = parse_aquarium(value, ids);
      continue;
    }
    if (auto reader = readers().find(key); reader != readers().end()) reader->second(settings, pending, value);
  }
  settle(settings, pending);
  return settings;
}

Settings read_settings(const fs::path& path, const AquariumIds& ids) {
  // One byte past the cap tells an oversized file from one exactly at it.
  auto bytes = read_file_capped(path, settings_max_bytes + 1);
  if (!bytes || !*bytes) return parse_settings("", ids);
  return parse_settings(**bytes, ids);
}

std::string settings_text(const Settings& s, const AquariumIds& ids) {
  auto b = [](bool value) { return value ? "true" : "false"; };
  auto on = [](bool value) { return value ? "on" : "off"; };
  std::string out;
  auto line = [&](std::string_view key, const auto& value) { out += fmt::format("{}={}\n", key, value); };
  line("transparent", b(s.transparent));
  line("above", b(s.above));
  line("through", b(s.through));
  line("hidden", joined(s.hidden));
  line("school_file", b(s.school_file));
  line("hotkey", hotkey_setting_text(s.hotkey));
  line("lock_in_keys", hotkey_setting_text(s.lock_in_keys));
  line("lock_in_minutes", s.lock_in_minutes);
  line("bank", b(s.bank));
  line("banked", joined(s.banked));
  line("legends_seen", joined(s.legends_seen));
  line("visitor_hint", b(s.visitor_hint));
  line("dart_hint", b(s.dart_hint));
  line("visitors", s.visitors);
  line("tips", s.tips == Tips::On ? "on" : s.tips == Tips::Off ? "off" : "");
  line("never_ask_move", b(s.never_ask_move));
  line("zazirav_notices", on(s.zazirav_notices));
  line("zazirav_away", b(s.zazirav_away));
  line("zazirav_quiet", b(s.zazirav_quiet));
  line("update_check", on(s.update_check));
  line("update_checked", s.update_checked);
  line("update_told", s.update_told);
  line("catch_level", word(s.catch_level));
  line("opacity", word(s.opacity));
  line("cog", word(s.cog));
  line("cog_opacity", s.cog_opacity);
  line("palette", word(s.palette));
  line("aquarium_look", word(s.aquarium_look));
  line("adapt_glass", b(s.adapt_glass));
  line("ring_style", word(s.ring_style));
  line("font", word(s.font));
  line("outline", word(s.outline));
  line("new_fish_outline", word(s.new_fish_outline));
  line("catch_outline", word(s.catch_outline));
  line("sizes", word(s.sizes));
  line("pace", word(s.pace));
  line("chime", on(s.chime));
  line("murmurations", word(s.murmurations));
  line("shapes", word(s.shapes));
  line("text", word(s.text));
  line("legend_ring", on(s.legend_ring));
  line("menu_tab", word(s.menu_tab));
  line("settings_tab", word(s.settings_tab));
  line("collection_tab", word(s.collection_tab));
  line("collection_sort", word(s.collection_sort));
  line("school_counts", school_list_text(s.school_counts));
  line("demo_aquarium", b(s.aquarium.member == AquariumMember::Demo));
  line("aquarium", aquarium_setting_text(s.aquarium, ids));
  line("clear_centre", b(s.clear_centre));
  line("real_fish_only", b(s.real_fish_only));
  line("mark_new_species", b(s.mark_new_species));
  line("tries_left", on(s.tries_left));
  line("admin", b(s.admin));
  line("agent_link", word(s.agent_link));
  line("agent_pill", b(s.agent_pill));
  line("art", word(s.art));
  out += quality_settings_text(s.quality);
  out += write_school_lines(s.school_mine, s.school_saved);
  out += glass_preset_text(s.glass);
  out += lens_settings_text(s.lens);
  return out;
}

Status write_settings(const fs::path& path, const Settings& settings) {
  if (auto saved = save_file(path, settings_text(settings)); !saved)
    return fail("{}: {}", path.string(), saved.error().message);
  return {};
}

bool save_settings(const std::optional<fs::path>& path, const Settings& settings) {
  if (!path) return true;
  auto written = write_settings(*path, settings);
  if (written) return true;
  std::fputs(fmt::format("kelvane: could not save the settings: {}\n", written.error().message).c_str(), stderr);
  return false;
}

SettingsForRun settings_for_run() {
  SettingsForRun run;
  run.path = settings_file_path();
  if (!run.path) {
    run.settings = first_run_settings();
  } else if (path_is_missing(*run.path)) {
    run.settings = first_run_settings();
    run.first_run = true;
  } else {
    run.settings = read_settings(*run.path);
  }
  return run;
}

void show_admin_tab_for_option(SettingsForRun& run, bool admin_option) {
  if (!admin_option || run.settings.admin) return;
  run.settings.admin = true;
  if (!run.path) return;
  if (auto written = write_settings(*run.path, run.settings); !written)
    std::fputs(fmt::format("kelvane: could not save the Admin tab as shown: {}\n", written.error().message).c_str(),
               stderr);
}

}  // namespace kelvane
