#include "settings/settings.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <array>
#include <string_view>

#include "base/decimal.h"
#include "base/program_line.h"
#include "base/text_line.h"
#include "base/utf8.h"
#include "base/word_table.h"
#include "platform/files.h"
#include "species/species_table.h"
#include "platform/data_folder.h"

namespace kelvane {

Settings::Settings() = default;
Settings::Settings(const Settings& other) = default;
Settings::Settings(Settings&& other) noexcept = default;
Settings& Settings::operator=(const Settings& other) = default;
Settings& Settings::operator=(Settings&& other) noexcept = default;
Settings::~Settings() = default;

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

// The values of a file that lacks a key. They are also what a value that does not read gives, so
// each key's fallback is stated once, in the record's member initialisers.
const Settings& missing_values() {
  static const Settings values;
  return values;
}

// One byte past the cap tells an oversized file from one exactly at it. Nothing for a missing file.
Result<std::optional<std::string>> read_settings_bytes(const fs::path& path) {
  return read_file_capped(path, settings_max_bytes + 1);
}

// Slugs in the settings file are at most 32 bytes.
bool settings_slug(std::string_view item) { return item.size() <= 32 && is_slug(item); }

// The settings file takes only off to 12min for the shows; the faster two are for the command line.
bool settings_pace(Every every) { return every != Every::Min1 && every != Every::Sec20; }

// Value rules: `read` gives the value of a text, or nothing when the text does not read (the key
// then takes its missing value); `write` gives the text of a value.

// Only the exact text "true" is true.
bool is_true(std::string_view text) { return text == "true"; }

struct Flag {
  static std::optional<bool> read(std::string_view text) { return is_true(text); }
  static std::string write(bool value) { return value ? "true" : "false"; }
};

// Held as an off switch: only the exact text "off" turns it off.
struct OnOff {
  static std::optional<bool> read(std::string_view text) { return text != "off"; }
  static std::string write(bool value) { return value ? "on" : "off"; }
};

// Comma-joined slugs; an item that is no slug is dropped.
struct SlugList {
  static std::optional<std::vector<std::string>> read(std::string_view text) {
    std::vector<std::string> out;
    for (std::string_view item : split_at(text, ',')) {
      item = trim_unicode(item);
      if (settings_slug(item)) out.emplace_back(item);
    }
    return out;
  }
  static std::string write(const std::vector<std::string>& items) { return fmt::format("{}", fmt::join(items, ",")); }
};

// A chord is kept only when it could be a global hotkey.
struct Chord {
  static std::optional<Hotkey> read(std::string_view text) {
    auto chord = parse_hotkey(text);
    if (!chord || check_hotkey(*chord)) return std::nullopt;
    return chord;
  }
  static std::string write(const Hotkey& chord) { return hotkey_setting_text(chord); }
};

// A value read by `parse` and written as a decimal number.
template <auto parse>
struct Number {
  static auto read(std::string_view text) { return parse(text); }
  template <class U>
  static std::string write(U value) {
    return fmt::format("{}", +value);
  }
};

struct LockInMinutes : Number<read_whole_u32> {
  static std::optional<std::uint32_t> read(std::string_view text) {
    auto minutes = read_whole_u32(text);
    if (!minutes || *minutes < 1 || *minutes > 240) return std::nullopt;
    return minutes;
  }
};

// A version as told: only its digits and dots are kept.
struct VersionText {
  static std::optional<std::string> read(std::string_view text) {
    std::string out;
    for (char c : text)
      if ((c >= '0' && c <= '9') || c == '.') out += c;
    return out;
  }
  static std::string write(const std::string& version) { return version; }
};

// A word family: its matcher, and `word` for the written word.
template <auto parse>
struct Words {
  static auto read(std::string_view text) { return parse(text); }
  template <class E>
  static std::string write(E value) {
    return std::string(word(value));
  }
};

constexpr std::array<Spelling<Tips>, 3> tips_words{{{"", Tips::Unasked}, {"on", Tips::On}, {"off", Tips::Off}}};

struct TipsWord {
  static std::optional<Tips> read(std::string_view text) { return match_exact(text, tips_words); }
  static std::string write(Tips tips) { return std::string(written(tips, tips_words)); }
};

// The shapes and text shows take only the paces the settings file allows.
struct ShowEvery : Words<parse_every> {
  static std::optional<Every> read(std::string_view text) {
    auto every = parse_every(text);
    if (!every || !settings_pace(*every)) return std::nullopt;
    return every;
  }
};

struct MemberList {
  static std::optional<std::vector<SchoolMember>> read(std::string_view text) { return read_member_list(text); }
  static std::string write(const std::vector<SchoolMember>& members) { return school_list_text(members); }
};

// One row of the file: a key, the rule its lines are read by and the lines it is written as. A row
// without a key stands for a nested record whose own table names its keys.
struct Row {
  std::string_view key;
  // A keyed row reads every line of its key; a nested record answers whether the key is one of its own.
  bool (*read)(Settings&, Pending&, std::string_view key, std::string_view value, const AquariumIds&);
  // Appends the row's lines; an older key, still read, appends none.
  void (*write)(std::string& out, std::string_view key, const Settings&, const AquariumIds&);
};

void append_line(std::string& out, std::string_view key, std::string_view value) {
  out += key;
  out += '=';
  out += value;
  out += '\n';
}

template <auto field, class Rule>
bool read_field(Settings& s, Pending&, std::string_view, std::string_view value, const AquariumIds&) {
  s.*field = Rule::read(value).value_or(missing_values().*field);
  return true;
}

template <auto field, class Rule>
void write_field(std::string& out, std::string_view key, const Settings& s, const AquariumIds&) {
  append_line(out, key, Rule::write(s.*field));
}

template <auto field, class Rule>
constexpr Row field_row(std::string_view key) {
  return {key, read_field<field, Rule>, write_field<field, Rule>};
}

void not_written(std::string&, std::string_view, const Settings&, const AquariumIds&) {}

// Every key of the file in file order, with the older keys still read beside the keys that took
// their place.
constexpr Row settings_rows[] = {
    field_row<&Settings::transparent, Flag>("transparent"),
    field_row<&Settings::above, Flag>("above"),
    field_row<&Settings::through, Flag>("through"),
    field_row<&Settings::hidden, SlugList>("hidden"),
    field_row<&Settings::school_file, Flag>("school_file"),
    field_row<&Settings::hotkey, Chord>("hotkey"),
    field_row<&Settings::lock_in_keys, Chord>("lock_in_keys"),
    field_row<&Settings::lock_in_minutes, LockInMinutes>("lock_in_minutes"),
    field_row<&Settings::bank, Flag>("bank"),
    field_row<&Settings::banked, SlugList>("banked"),
    field_row<&Settings::legends_seen, SlugList>("legends_seen"),
    field_row<&Settings::visitor_hint, Flag>("visitor_hint"),
    field_row<&Settings::dart_hint, Flag>("dart_hint"),
    field_row<&Settings::visitors, Number<read_whole_u32>>("visitors"),
    field_row<&Settings::tips, TipsWord>("tips"),
    field_row<&Settings::never_ask_move, Flag>("never_ask_move"),
    field_row<&Settings::zazirav_notices, OnOff>("zazirav_notices"),
    field_row<&Settings::zazirav_away, Flag>("zazirav_away"),
    field_row<&Settings::zazirav_quiet, Flag>("zazirav_quiet"),
    field_row<&Settings::update_check, OnOff>("update_check"),
    field_row<&Settings::update_checked, Number<read_whole_u64>>("update_checked"),
    field_row<&Settings::update_told, VersionText>("update_told"),
    field_row<&Settings::catch_level, Words<parse_catch_level>>("catch_level"),
    field_row<&Settings::opacity, Words<parse_fish_opacity>>("opacity"),
    field_row<&Settings::cog, Words<parse_menu_corner>>("cog"),
    field_row<&Settings::cog_opacity, Number<parse_cog_opacity>>("cog_opacity"),
    field_row<&Settings::palette, Words<parse_look>>("palette"),
    {"aquarium_look",
     [](Settings&, Pending& p, std::string_view, std::string_view v, const AquariumIds&) {
       p.aquarium_look = parse_look(v);
       return true;
     },
     write_field<&Settings::aquarium_look, Words<parse_look>>},
    field_row<&Settings::adapt_glass, Flag>("adapt_glass"),
    field_row<&Settings::ring_style, Words<parse_ring_style>>("ring_style"),
    field_row<&Settings::font, Words<parse_font>>("font"),
    field_row<&Settings::outline, Words<parse_fish_outline>>("outline"),
    field_row<&Settings::new_fish_outline, Words<parse_new_fish_outline>>("new_fish_outline"),
    field_row<&Settings::catch_outline, Words<parse_catch_outline>>("catch_outline"),
    {"sizes",
     [](Settings& s, Pending& p, std::string_view k, std::string_view v, const AquariumIds& ids) {
       p.sizes_given = true;
       return read_field<&Settings::sizes, Words<parse_sizes>>(s, p, k, v, ids);
     },
     write_field<&Settings::sizes, Words<parse_sizes>>},
    {"species_sizes",
     [](Settings&, Pending& p, std::string_view, std::string_view v, const AquariumIds&) {
       p.species_sizes = is_true(v);
       return true;
     },
     not_written},
    field_row<&Settings::pace, Words<parse_pace>>("pace"),
    field_row<&Settings::chime, OnOff>("chime"),
    {"murmurations",
     [](Settings&, Pending& p, std::string_view, std::string_view v, const AquariumIds&) {
       auto every = parse_every(v);
       p.murmurations = every && settings_pace(*every) ? every : std::nullopt;
       return true;
     },
     write_field<&Settings::murmurations, Words<parse_every>>},
    {"shows",
     [](Settings&, Pending& p, std::string_view, std::string_view v, const AquariumIds&) {
       auto every = parse_every(v);
       p.shows = every && !settings_pace(*every) ? missing_values().murmurations : every;
       return true;
     },
     not_written},
    {"murmurs",
     [](Settings&, Pending& p, std::string_view, std::string_view v, const AquariumIds&) {
       auto every = parse_every(v);
       p.murmurs = every && *every != Every::Off && settings_pace(*every) ? every : std::nullopt;
       return true;
     },
     not_written},
    field_row<&Settings::shapes, ShowEvery>("shapes"),
    field_row<&Settings::text, ShowEvery>("text"),
    field_row<&Settings::legend_ring, OnOff>("legend_ring"),
    {"menu_tab",
     [](Settings& s, Pending& p, std::string_view, std::string_view v, const AquariumIds&) {
       auto place = parse_menu_place(v);
       s.menu_tab = place ? place->place : missing_values().menu_tab;
       p.page_of_menu_tab = place ? place->page : std::nullopt;
       return true;
     },
     write_field<&Settings::menu_tab, Words<parse_place>>},
    {"settings_tab",
     [](Settings&, Pending& p, std::string_view, std::string_view v, const AquariumIds&) {
       p.settings_tab = parse_settings_page(v);
       return true;
     },
     write_field<&Settings::settings_tab, Words<parse_settings_page>>},
    field_row<&Settings::collection_tab, Words<parse_place_tab>>("collection_tab"),
    field_row<&Settings::collection_sort, Words<parse_collection_sort>>("collection_sort"),
    field_row<&Settings::school_counts, MemberList>("school_counts"),
    {"demo_aquarium",
     [](Settings&, Pending& p, std::string_view, std::string_view v, const AquariumIds&) {
       p.demo_aquarium = is_true(v);
       return true;
     },
     [](std::string& out, std::string_view key, const Settings& s, const AquariumIds&) {
       append_line(out, key, Flag::write(s.aquarium.member == AquariumMember::Demo));
     }},
    {"aquarium",
     [](Settings&, Pending& p, std::string_view, std::string_view v, const AquariumIds& ids) {
       p.aquarium_given = true;
       p.aquarium = parse_aquarium(v, ids);
       return true;
     },
     [](std::string& out, std::string_view key, const Settings& s, const AquariumIds& ids) {
       append_line(out, key, aquarium_setting_text(s.aquarium, ids));
     }},
    field_row<&Settings::clear_centre, Flag>("clear_centre"),
    field_row<&Settings::real_fish_only, Flag>("real_fish_only"),
    field_row<&Settings::mark_new_species, Flag>("mark_new_species"),
    field_row<&Settings::tries_left, OnOff>("tries_left"),
    field_row<&Settings::admin, Flag>("admin"),
    field_row<&Settings::agent_link, Words<parse_link_level>>("agent_link"),
    field_row<&Settings::agent_pill, Flag>("agent_pill"),
    field_row<&Settings::art, Words<parse_fish_art>>("art"),
    {"",
     [](Settings& s, Pending&, std::string_view k, std::string_view v, const AquariumIds&) {
       return set_quality_dial(s.quality, k, v);
     },
     [](std::string& out, std::string_view, const Settings& s, const AquariumIds&) {
       out += quality_settings_text(s.quality);
     }},
    // The player's school and the saved schools: their line forms are the school folder's.
    {"",
     [](Settings& s, Pending&, std::string_view k, std::string_view v, const AquariumIds&) {
       if (k == "school_mine") s.school_mine = read_member_list(v);
       else if (k == "school_saved") append_saved_school_line(s.school_saved, v);
       else return false;
       return true;
     },
     [](std::string& out, std::string_view, const Settings& s, const AquariumIds&) {
       out += write_school_lines(s.school_mine, s.school_saved);
     }},
    {"",
     [](Settings&, Pending& p, std::string_view k, std::string_view v, const AquariumIds&) {
       if (k != "glass_preset") return set_liquid_dial(p.liquid_read, k, v);
       p.glass_preset = std::string(v);
       return true;
     },
     [](std::string& out, std::string_view, const Settings& s, const AquariumIds&) {
       out += glass_preset_text(s.glass);
     }},
    {"",
     [](Settings& s, Pending&, std::string_view k, std::string_view v, const AquariumIds&) {
       return set_lens_dial(s.lens, k, v);
     },
     [](std::string& out, std::string_view, const Settings& s, const AquariumIds&) {
       out += lens_settings_text(s.lens);
     }},
};

void read_line(Settings& s, Pending& p, std::string_view key, std::string_view value, const AquariumIds& ids) {
  for (const Row& row : settings_rows)
    if ((row.key.empty() || row.key == key) && row.read(s, p, key, value, ids)) return;
}

void settle(Settings& s, Pending& p) {
  const Settings& missing = missing_values();
  s.aquarium_look = p.aquarium_look.value_or(s.palette);
  s.glass = apply_glass_preset(p.glass_preset, p.liquid_read);
  s.settings_tab = p.settings_tab ? *p.settings_tab : p.page_of_menu_tab.value_or(missing.settings_tab);
  s.murmurations = p.murmurations ? *p.murmurations
                   : p.shows      ? *p.shows
                   : p.murmurs    ? *p.murmurs
                                  : missing.murmurations;
  if (!s.admin) {
    s.agent_link = missing.agent_link;
    s.art = missing.art;
    if (s.settings_tab == Category::Admin) s.settings_tab = missing.settings_tab;
  }
  if (!p.aquarium_given)
    s.aquarium = AquariumKind{p.demo_aquarium ? AquariumMember::Demo : AquariumMember::Caught, 0};
  else if (!p.aquarium || (p.aquarium->member == AquariumMember::Saved && p.aquarium->value >= s.school_saved.size()))
    s.aquarium = missing.aquarium;
  else
    s.aquarium = *p.aquarium;
  if (s.lock_in_keys == s.hotkey) {
    constexpr Hotkey ctrl_alt_h{false, true, true, false, {HotkeyKey::Kind::Char, 'h'}};
    s.lock_in_keys = s.hotkey == default_lock_in_keys ? ctrl_alt_h : default_lock_in_keys;
  }
  if (!p.sizes_given) s.sizes = p.species_sizes ? Sizes::True : missing.sizes;
}

}  // namespace

Settings first_run_settings() {
  Settings settings;
  settings.transparent = settings.above = settings.through = true;
  return settings;
}

AquariumIds settings_aquarium_ids() { return builtin_aquarium_ids(); }

std::optional<fs::path> settings_file_path(OldFolderMove move) {
  auto folder = settings_folder(move);
  if (!folder) return std::nullopt;
  return *folder / "settings";
}

Settings parse_settings(std::string_view bytes, const AquariumIds& ids) {
  Settings settings;
  Pending pending;
  // An oversized or garbled file counts as an empty one.
  std::string_view rest = bytes.size() > settings_max_bytes || !is_valid_utf8(bytes) ? "" : skip_bom(bytes);
  std::uint32_t number = 0;
  while (auto line = next_line(rest, number)) {
    if (auto pair = cut_first(line->text, '='))
      read_line(settings, pending, trim_unicode(pair->first), trim_unicode(pair->second), ids);
  }
  settle(settings, pending);
  return settings;
}

std::string settings_text(const Settings& s, const AquariumIds& ids) {
  std::string out;
  for (const Row& row : settings_rows) row.write(out, row.key, s, ids);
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
  write_program_line(fmt::format("could not save the settings: {}", written.error().message));
  return false;
}

SettingsForRun settings_for_run() { return settings_for_run(settings_file_path(), unix_seconds_now()); }

SettingsForRun settings_for_run(const std::optional<fs::path>& path, std::uint64_t stamp) {
  SettingsForRun run;
  run.path = path;
  if (!path) {
    run.settings = first_run_settings();
    return run;
  }
  if (path_is_missing(*path)) {
    run.settings = first_run_settings();
    run.first_run = true;
    return run;
  }
  auto bytes = read_settings_bytes(*path);
  std::string reason;
  if (!bytes) {
    reason = bytes.error().message;
  } else if (const std::string& text = bytes->value_or(std::string()); text.size() > settings_max_bytes) {
    reason = fmt::format("over {} bytes", settings_max_bytes);
  } else if (!is_valid_utf8(text)) {
    reason = "stream did not contain valid UTF-8";
  } else {
    run.settings = parse_settings(text);
    return run;
  }
  // A file read as defaults would be saved over with them: what the player had goes aside first,
  // and when it cannot, this run saves nothing at all.
  const std::string refusal = fmt::format("{}: {}", path->string(), reason);
  run.settings = Settings{};
  if (auto kept = set_aside_unreadable(*path, stamp)) {
    write_program_line(fmt::format("{}: kept as {}, starting from the defaults", refusal, kept->string()));
  } else {
    run.path.reset();
    write_program_line(fmt::format("{}: could not set it aside ({}): the settings are not saved this run", refusal,
                                   kept.error().message));
  }
  return run;
}

void show_admin_tab_for_option(SettingsForRun& run, bool admin_option) {
  if (!admin_option || run.settings.admin) return;
  run.settings.admin = true;
  if (!run.path) return;
  if (auto written = write_settings(*run.path, run.settings); !written)
    write_program_line(fmt::format("could not save the Admin tab as shown: {}", written.error().message));
}

}  // namespace kelvane
