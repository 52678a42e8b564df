/*
 * Answers two link tools from the snapshot the call carries, without touching the live game. For
 * settings, the snapshot's settings are written out as text and cut into name=value lines, and
 * each line becomes an object that pairs its value with a hint from a fixed table. The table only
 * describes: no value is checked against it here, and a name it lacks still gets an answer, with a
 * null hint. Frame costs are rounded, and a figure with nothing behind it goes out as null rather
 * than 0.
 */
#include "remote/settings_tools.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "remote/get_tank.h"
#include "remote/tank_snapshot.h"
#include "settings/settings.h"

namespace kelvane {

namespace {

using json = nlohmann::json;

constexpr std::string_view yes_no = "true, false";
constexpr std::string_view on_off = "on, off";
constexpr std::string_view alerts = "off, 1-2hours, hour, 30min, 12min";
constexpr std::string_view looks = "depth, light";
constexpr std::string_view liquid_times = "times 0 to 4, steps of 0.25";
constexpr std::string_view pairs = "slug:count pairs, comma-separated";

// The 75 rows, one a setting name. collection_sort lists the words the settings file writes (its reader also takes "pool" for depth).
constexpr std::array<SettingDescriptor, 75> descriptors{{
    {"transparent", yes_no},
    {"above", yes_no},
    {"through", yes_no},
    {"school_file", yes_no},
    {"bank", yes_no},
    {"visitor_hint", yes_no},
    {"dart_hint", yes_no},
    {"never_ask_move", yes_no},
    {"zazirav_away", yes_no},
    {"zazirav_quiet", yes_no},
    {"clear_centre", yes_no},
    {"real_fish_only", yes_no},
    {"mark_new_species", yes_no},
    {"admin", yes_no},
    {"agent_pill", yes_no},
    {"hidden", "slugs of owned species, comma-separated"},
    {"hotkey", "a key chord"},
    {"lock_in_keys", "a key chord"},
    {"lock_in_minutes", "whole minutes, 1 to 240"},
    {"banked", "slugs of wild species, comma-separated"},
    {"legends_seen", "slugs of legendary species, comma-separated"},
    {"visitors", "0 to 3"},
    {"tips", "on, off, or empty until asked"},
    {"zazirav_notices", on_off},
    {"update_check", on_off},
    {"chime", on_off},
    {"legend_ring", on_off},
    {"tries_left", on_off},
    {"update_checked", "seconds since 1970 of the last check, 0 for never"},
    {"update_told", "the newest version Zazirav has said is out, empty for none"},
    {"catch_level", "easy, normal, hard"},
    {"opacity", "100, 75, 50, 25"},
    {"cog", "bottom-right, bottom-left, top-left, top-right"},
    {"cog_opacity", "hidden, 25, 40, 50, 75, 100"},
    {"murmurations", alerts},
    {"shapes", alerts},
    {"text", alerts},
    {"quality", "auto, battery-saver, balanced, high, max"},
    {"frame_rate", "30, 60, display"},
    {"most_fish", "auto, 50, 100, 200, 400, 800"},
    {"show_size", "off, small, medium, full"},
    {"big_fish_detail", "full, simplified"},
    {"when_away", "swim, slow, pause"},
    {"palette", looks},
    {"aquarium_look", looks},
    {"adapt_glass", "true, false (on a Mac only; it reads screen brightness once macOS lets it)"},
    {"ring_style", "auto, clear, dark"},
    {"font", "pixel, mixed, native"},
    {"outline", "natural, two-tone, light, dark, halo"},
    {"new_fish_outline", "ring, glow"},
    {"catch_outline", "rarity, all-fish"},
    {"sizes", "consistent, default, true"},
    {"pace", "auto, calm, lively, frantic"},
    {"menu_tab", "aquarium, collection, agents, settings"},
    {"settings_tab",
     "window, appearance, school, murmurations, catching, focus, zazirav, performance, advanced, admin"},
    {"collection_tab", "tank, dive, themes, school"},
    {"collection_sort", "depth, most, name, newest, rarity"},
    {"school_counts", pairs},
    {"school_mine", pairs},
    {"demo_aquarium", "true, false (an older build's key for aquarium=demo)"},
    {"aquarium", "caught, demo, mine, saved:N, theme:ID, school:ID"},
    {"agent_link", "off, watch, admin"},
    {"art", "pixel, blue-ink"},
    {"glass_preset", "smooth, bevel, middle, full-bubble, captain, custom"},
    {"liquid", "0 (smooth) to 1 (full dome), steps of 0.125"},
    {"liquid_rim", liquid_times},
    {"liquid_glow", liquid_times},
    {"liquid_depth", liquid_times},
    {"liquid_bend", liquid_times},
    {"lens", "on or off: the rim-only lens over the glass"},
    {"lens_width", "4 to 28 points, steps of 2"},
    {"lens_bend", "0 to 4, steps of 0.25"},
    {"lens_frost", "0 to 5, steps of 0.5"},
    {"lens_split", "0 to 0.3, steps of 0.02"},
    {"school_saved", "Name|slug:count pairs, one line a saved school"},
}};

// An optional sign and one or more digits that fit a signed 64-bit integer.
std::optional<std::int64_t> whole_value(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    // Only one sign comes off, so "+-5" fails the digit test and a lone "-" leaves nothing and is
    // refused. The plus is not put back below, as from_chars takes no leading '+': "+60" reads as
    // 60.
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  // Read with the sign so that the most negative value fits.
  std::string signed_text = negative ? "-" : "";
  signed_text += text;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(signed_text.data(), signed_text.data() + signed_text.size(), value);
  // Only digits get this far, so what fails here is a number out of range: 9223372036854775808
  // gives none, and setting_json then keeps it as a string.
  if (error != std::errc{} || end != signed_text.data() + signed_text.size()) return std::nullopt;
  return value;
}

// The caller has to say whether the figure was measured, as a 0 in the double could mean either.
json frame_figure(double value, bool measured, int decimals) {
  return measured ? rounded(static_cast<float>(value), decimals) : json(nullptr);
}

}  // namespace

// Names must match whole, and case counts. The view returned points at a string literal, so it
// outlives the call.
std::optional<std::string_view> setting_allowed(std::string_view name) {
  for (const SettingDescriptor& row : descriptors) {
    if (row.name == name) return row.allowed;
  }
  return std::nullopt;
}

// The type comes from the text alone, never from the name: for liquid, "1" goes out as the number
// 1 but "0.125" as a string, since whole_value takes no decimal point. An empty value stays an
// empty string, and "007" becomes 7.
json setting_json(std::string_view name, std::string_view value) {
  json out = json::object();
  const auto allowed = setting_allowed(name);
  out["allowed"] = allowed ? json(*allowed) : json(nullptr);
  out["name"] = name;
  if (value == "true") {
    out["value"] = true;
  } else if (value == "false") {
    out["value"] = false;
  } else if (const auto whole = whole_value(value)) {
    out["value"] = *whole;
  } else {
    out["value"] = value;
  }
  return out;
}

ToolAnswer get_settings(const ToolCall& call) {
  // Kept in a variable for the whole loop, because `rest`, `line` and `name` are views into it.
  const std::string text = settings_text(call.snapshot->settings);
  // An array keeps the order of the lines and gives a name found on several lines an entry for
  // each, where an object keyed by name would keep one.
  json settings = json::array();
  std::string_view rest = text;
  while (!rest.empty()) {
    const auto feed = rest.find('\n');
    const std::string_view line = rest.substr(0, feed);
    // A last line without a line feed needs its own case: npos + 1 wraps to 0, and the same line
    // would be read again without end.
    rest = feed == std::string_view::npos ? std::string_view{} : rest.substr(feed + 1);
    // Cuts at the first '=', so a value may hold more of them: "a=b=c" gives the name a and the
    // value b=c. A line without one, blank lines included, is passed over.
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view name = line.substr(0, equals);
    // A setting whose name starts with "private" never reaches the answer, so a new one named that
    // way stays hidden from the tool's caller.
    if (name.starts_with("private")) continue;
    settings.push_back(setting_json(name, line.substr(equals + 1)));
  }
  return json{{"settings", std::move(settings)}};
}

ToolAnswer get_frame_stats(const ToolCall& call) {
  const ProcessSample& stats = call.snapshot->frame_stats;
  // Decides fps, both frame times and sim_share together. cpu and memory do not depend on it: cpu
  // is null when its own optional is empty, memory when the footprint is 0.
  const bool measured = stats.frame_count > 0;
  json out = json::object();
  out["cpu"] = stats.cpu_share ? rounded(static_cast<float>(*stats.cpu_share), 3) : json(nullptr);
  out["fps"] = frame_figure(stats.fps, measured, 1);
  out["frame"] = call.snapshot->frame;
  // Written even when 0, which tells the reader why the figures beside it are null; `frame` above
  // is the snapshot's own frame number.
  out["frames"] = stats.frame_count;
  out["median_ms"] = frame_figure(stats.median_ms, measured, 2);
  out["memory"] = stats.footprint > 0 ? json(stats.footprint) : json(nullptr);
  out["p95_ms"] = frame_figure(stats.p95_ms, measured, 2);
  out["sim_share"] = frame_figure(stats.sim_share, measured, 2);
  return out;
}

}  // namespace kelvane
