/*
 * Reads, steps, clamps and writes the quality choices, the liquid glass and the lens, which tables
 * describe row by row. Quality dials store a small number and are written as a word; glass dials
 * are floats kept in their row's range. The setters by key take one key and value of the settings
 * file, the text functions write the same keys back, and the step functions move a value by one
 * place or one grid step. The pasted glass line has line keys of its own, but its numbers pass
 * through the same set_liquid and set_lens, so the ranges hold there too.
 */
#include "settings/dials.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "base/decimal.h"
#include "base/error.h"
#include "base/numeric.h"
#include "base/text_line.h"
#include "base/utf8.h"

namespace kelvane {

namespace {

struct Choice {
  std::string_view word;
  std::uint8_t value;
};

struct DialInfo {
  std::string_view key;
  std::string_view name;
  std::span<const Choice> choices;  // in list order
  std::uint8_t fallback;            // what an unreadable word gives
  std::uint8_t QualityDials::*field;
};

// Here each value must equal its place in the list, because word(Quality) indexes the array with
// the value directly.
constexpr std::array<Choice, 5> quality_choices{{
    {"auto", 0}, {"battery-saver", 1}, {"balanced", 2}, {"high", 3}, {"max", 4}}};
constexpr std::array<Choice, 3> frame_rate_choices{{{"30", 0}, {"60", 1}, {"display", 2}}};
constexpr std::array<Choice, 6> most_fish_choices{
    {{"auto", 0}, {"50", 1}, {"100", 2}, {"200", 3}, {"400", 4}, {"800", 5}}};
constexpr std::array<Choice, 4> show_size_choices{
    {{"off", 0}, {"small", 1}, {"medium", 2}, {"full", 3}}};
constexpr std::array<Choice, 2> detail_choices{{{"full", 1}, {"simplified", 0}}};
constexpr std::array<Choice, 3> asleep_choices{{{"swim", 0}, {"slow", 1}, {"pause", 2}}};

// The rows must stand in the order of Dial's numbers, since info() picks a row by the dial's
// number alone; a swapped pair would make one dial read and write the other's field.
const std::array<DialInfo, dial_count>& dial_table() {
  static const std::array<DialInfo, dial_count> table{{
      {"quality", "Quality", quality_choices, 0, &QualityDials::quality},
      {"frame_rate", "FrameRate", frame_rate_choices, 2, &QualityDials::frame_rate},
      {"most_fish", "MostFish", most_fish_choices, 0, &QualityDials::most_fish},
      {"show_size", "ShowSize", show_size_choices, 2, &QualityDials::show_size},
      {"big_fish_detail", "Detail", detail_choices, 1, &QualityDials::big_fish_detail},
      {"when_away", "Asleep", asleep_choices, 1, &QualityDials::when_away},
  }};
  return table;
}

const DialInfo& info(Dial dial) { return dial_table()[static_cast<std::size_t>(dial)]; }

// The place of a stored value in its dial's list; a value outside the list is the first place.
std::size_t place_of(const DialInfo& dial, std::uint8_t value) {
  for (std::size_t i = 0; i < dial.choices.size(); ++i) {
    if (dial.choices[i].value == value) return i;
  }
  return 0;
}

// The ten glass dials: where each is read and written, its range and the grid its arrows step on.
// Each row points at its number in either the liquid glass or the lens; the lens's On has neither.
struct GlassDialRow {
  std::string_view file_key;  // the settings file's key
  std::string_view line_key;  // the glass line's key
  float low;
  float high;
  float origin;
  float step;
  float LiquidGlass::*liquid;
  float Lens::*lens;
};

constexpr std::size_t liquid_dial_count = 5;
constexpr std::size_t lens_dial_count = 5;

// The liquid rows come first and the lens rows after them, each group in its enum's order, because
// row_of and the casts back from an index rely on it: the LensDial numbered 2 is row 5 + 2 = 7,
// lens_bend. The lens switch must stay first in its group, as the loops over the lens numbers
// start at 1 to skip its two null members.
constexpr std::array<GlassDialRow, liquid_dial_count + lens_dial_count> glass_dials{{
    {"liquid", "liquid", 0, 1, 0, 0.125f, &LiquidGlass::liquid, nullptr},
    {"liquid_rim", "rim", 0, 4, 0, 0.25f, &LiquidGlass::rim, nullptr},
    {"liquid_glow", "glow", 0, 4, 0, 0.25f, &LiquidGlass::glow, nullptr},
    {"liquid_depth", "depth", 0, 4, 0, 0.25f, &LiquidGlass::depth, nullptr},
    {"liquid_bend", "bend", 0, 4, 0, 0.25f, &LiquidGlass::bend, nullptr},
    {"lens", "lens", 0, 1, 0, 1, nullptr, nullptr},
    {"lens_width", "lens_width", 4, 28, 4, 2, nullptr, &Lens::width},
    {"lens_bend", "lens_bend", 0, 4, 0, 0.25f, nullptr, &Lens::bend},
    {"lens_frost", "lens_frost", 0, 5, 0, 0.5f, nullptr, &Lens::frost},
    {"lens_split", "lens_split", 0, 0.3f, 0, 0.02f, nullptr, &Lens::split},
}};

const GlassDialRow& row_of(GlassDial dial) { return glass_dials[static_cast<std::size_t>(dial)]; }
const GlassDialRow& row_of(LensDial dial) { return glass_dials[liquid_dial_count + static_cast<std::size_t>(dial)]; }

constexpr std::span<const GlassDialRow> liquid_rows{glass_dials.data(), liquid_dial_count};
constexpr std::span<const GlassDialRow> lens_rows{glass_dials.data() + liquid_dial_count, lens_dial_count};

GlassDial liquid_dial_at(std::size_t i) { return static_cast<GlassDial>(i); }
LensDial lens_dial_at(std::size_t i) { return static_cast<LensDial>(i); }

// Adding +0 turns a held -0 into 0, so it is written as "0".
float held(const GlassDialRow& row, float value) { return clamp_num(value, row.low, row.high) + 0.0f; }

// Never NaN or infinite: those do not read.
std::optional<float> read_dial_number(std::string_view text) { return read_decimal_f32(trim_unicode(text)); }

struct Preset {
  std::string_view word;
  LiquidGlass glass;
};

// In the order a glass is tested against them and the order the menu steps through them. The menu
// calls full-bubble "bubble".
constexpr std::array<Preset, 5> presets{{
    {"smooth", {0, 1, 1, 1, 1}},
    {"bevel", {1, 1, 1, 1, 0}},
    {"middle", {0.75f, 1, 1, 1, 1}},
    {"full-bubble", {1, 1, 1, 1, 1}},
    {"captain", {0.71f, 1.6f, 2.35f, 3, 3}},
}};

constexpr std::string_view glass_line_tag = "kelvane-glass";
constexpr std::uint32_t glass_line_version = 1;

void append_line(std::string& out, std::string_view key, std::string_view value) {
  out += key;
  out += '=';
  out += value;
  out += '\n';
}

}  // namespace

std::optional<Quality> parse_quality(std::string_view text) {
  const std::string_view trimmed = trim_unicode(text);
  for (const Choice& c : quality_choices) {
    if (equals_ignore_ascii_case(c.word, trimmed)) return static_cast<Quality>(c.value);
  }
  return std::nullopt;
}

std::string_view word(Quality value) {
  return quality_choices[static_cast<std::size_t>(value)].word;
}

std::string_view dial_key(Dial dial) { return info(dial).key; }
std::uint8_t QualityDials::*dial_member(Dial dial) { return info(dial).field; }

std::string_view dial_word(const QualityDials& dials, Dial dial) {
  const DialInfo& d = info(dial);
  return d.choices[place_of(d, dials.*(d.field))].word;
}

// The result tells whether the key is one of these dials, not whether the word was read. A known
// key with an unknown word still changes the dial: frame_rate with "75" is set to 2, display,
// whatever it held before.
bool set_quality_dial(QualityDials& dials, std::string_view key, std::string_view value) {
  for (const DialInfo& d : dial_table()) {
    if (d.key != key) continue;
    const std::string_view trimmed = trim_unicode(value);
    std::uint8_t chosen = d.fallback;
    for (const Choice& c : d.choices) {
      if (equals_ignore_ascii_case(c.word, trimmed)) {
        chosen = c.value;
        break;
      }
    }
    dials.*(d.field) = chosen;
    return true;
  }
  return false;
}

// Moves by place in the list and not by value, as the two can run opposite ways: big_fish_detail
// at 1 (full) is place 0, and Next takes it to place 1, which stores 0 (simplified). The ends hold
// without wrapping.
QualityDials step_quality_dial(QualityDials dials, Dial dial, Step step) {
  const DialInfo& d = info(dial);
  std::size_t place = place_of(d, dials.*(d.field));
  if (step == Step::Next) {
    if (place + 1 < d.choices.size()) ++place;
  } else if (place > 0) {
    --place;
  }
  dials.*(d.field) = d.choices[place].value;
  return dials;
}

std::string quality_settings_text(const QualityDials& dials) {
  std::string out;
  for (std::size_t i = 0; i < dial_count; ++i) {
    const Dial dial = static_cast<Dial>(i);
    append_line(out, dial_key(dial), dial_word(dials, dial));
  }
  return out;
}

bool set_liquid_dial(LiquidGlass& glass, std::string_view key, std::string_view value) {
  for (std::size_t i = 0; i < liquid_rows.size(); ++i) {
    if (liquid_rows[i].file_key != key) continue;
    // A value that does not read leaves the dial as it was.
    if (const std::optional<float> number = read_dial_number(value)) glass = set_liquid(glass, liquid_dial_at(i), *number);
    return true;
  }
  return false;
}

bool set_lens_dial(Lens& lens, std::string_view key, std::string_view value) {
  // The switch is matched before the loop, as its row has no member to write to. Only the exact
  // words on and off change it; with other text it keeps its state and the key still counts as
  // known.
  if (key == row_of(LensDial::On).file_key) {
    if (value == "on") lens.on = true;
    if (value == "off") lens.on = false;
    return true;
  }
  for (std::size_t i = 1; i < lens_rows.size(); ++i) {
    if (lens_rows[i].file_key != key) continue;
    if (const std::optional<float> number = read_dial_number(value)) lens = set_lens(lens, lens_dial_at(i), *number);
    return true;
  }
  return false;
}

LiquidGlass set_liquid(LiquidGlass glass, GlassDial dial, float value) {
  const GlassDialRow& row = row_of(dial);
  glass.*row.liquid = held(row, value);
  return glass;
}

Lens set_lens(Lens lens, LensDial dial, float value) {
  const GlassDialRow& row = row_of(dial);
  if (dial == LensDial::On) {
    lens.on = held(row, value) >= 0.5f;
  } else {
    lens.*row.lens = held(row, value);
  }
  return lens;
}

float grid_step(float value, float origin, float step, Step direction) {
  // The value's distance from the origin in steps. Off the grid, a step goes to the neighbouring
  // grid point: 0.6 with step 0.25 gives t = 2.4, so Next gives 0.75 and Back 0.5.
  const float t = (value - origin) / step;
  // The 0.001 absorbs float rounding: a value meant to be on point 3 may come out as t =
  // 2.9999998, and a plain floor plus 1 would give 3 again, so Next would seem stuck. The result
  // is not clamped here; the callers pass it to set_liquid or set_lens for that.
  const float k = direction == Step::Next ? std::floor(t + 0.001f) + 1.0f : std::ceil(t - 0.001f) - 1.0f;
  return origin + step * k;
}

LiquidGlass liquid_step(LiquidGlass glass, GlassDial dial, Step direction) {
  const GlassDialRow& row = row_of(dial);
  return set_liquid(glass, dial, grid_step(glass.*row.liquid, row.origin, row.step, direction));
}

Lens step_lens(Lens lens, LensDial dial, Step direction) {
  // Either direction flips the switch, and this must return before the grid step, which would read
  // through the row's null member.
  if (dial == LensDial::On) {
    lens.on = !lens.on;
    return lens;
  }
  const GlassDialRow& row = row_of(dial);
  return set_lens(lens, dial, grid_step(lens.*row.lens, row.origin, row.step, direction));
}

// Settles the glass from the preset word and the numbers read beside it: those numbers count only
// under "custom", since a named preset replaces them. A missing or unknown word gives the default
// glass.
LiquidGlass apply_glass_preset(std::optional<std::string_view> preset, const LiquidGlass& read) {
  if (!preset) return LiquidGlass{};
  const std::string_view word = trim_unicode(*preset);
  if (word == "custom") return read;
  for (const Preset& p : presets) {
    if (p.word == word) return p.glass;
  }
  return LiquidGlass{};
}

std::string_view glass_preset_word(const LiquidGlass& glass) {
  for (const Preset& p : presets) {
    if (p.glass == glass) return p.word;
  }
  return "custom";
}

std::string glass_preset_text(const LiquidGlass& glass) {
  std::string out;
  append_line(out, "glass_preset", glass_preset_word(glass));
  for (const GlassDialRow& row : liquid_rows) append_line(out, row.file_key, shortest_decimal(glass.*row.liquid));
  return out;
}

std::string lens_settings_text(const Lens& lens) {
  std::string out;
  append_line(out, row_of(LensDial::On).file_key, lens.on ? "on" : "off");
  for (const GlassDialRow& row : lens_rows.subspan(1)) append_line(out, row.file_key, shortest_decimal(lens.*row.lens));
  return out;
}

LiquidGlass glass_preset_of(const LiquidGlass& glass, Step direction) {
  std::size_t place = presets.size();  // a custom glass stands after the last preset
  for (std::size_t i = 0; i < presets.size(); ++i) {
    if (presets[i].glass == glass) {
      place = i;
      break;
    }
  }
  // Back from a custom glass gives captain, the last preset, and Next leaves it unchanged. The
  // ends hold: Back from smooth and Next from captain return the glass given.
  if (direction == Step::Back) return place == 0 ? glass : presets[place - 1].glass;
  return place + 1 >= presets.size() ? glass : presets[place + 1].glass;
}

std::string glass_number_text(float value) {
  // At most three decimals, with idle zeros cut: 0.71 goes from "0.710" to "0.71", and 4 from
  // "4.000" through "4." to "4". The point stops the zero loop, so 20 keeps its own zero.
  std::string text = fmt::format("{:.3f}", value);
  if (text.find('.') == std::string::npos) return text;  // not a finite number
  while (text.ends_with('0')) text.pop_back();
  if (text.ends_with('.')) text.pop_back();
  return text;
}

std::string glass_line_text(const LiquidGlass& glass, const Lens& lens) {
  std::vector<std::string> words;
  for (const GlassDialRow& row : liquid_rows)
    words.push_back(fmt::format("{}={}", row.line_key, glass_number_text(glass.*row.liquid)));
  words.push_back(fmt::format("{}={}", row_of(LensDial::On).line_key, lens.on ? "on" : "off"));
  for (const GlassDialRow& row : lens_rows.subspan(1))
    words.push_back(fmt::format("{}={}", row.line_key, glass_number_text(lens.*row.lens)));
  return fmt::format("{} v{} {}", glass_line_tag, glass_line_version, fmt::join(words, " "));
}

// Works on a copy of the current style, so dials the line does not name keep their values and a
// failure partway changes nothing. The first line whose first word is the tag is used, whatever
// text surrounds it.
Result<Style> read_glass_line(std::string_view text, const Style& current) {
  std::optional<std::vector<std::string_view>> line;
  for (std::string_view raw : split_lines(text)) {
    std::vector<std::string_view> words = split_words(raw);
    if (!words.empty() && words.front() == glass_line_tag) {
      line = std::move(words);
      break;
    }
  }
  if (!line) return fail("That is not a glass settings line.");
  // The version must be the second word, a v and a whole number. Finding it also proves that the
  // line has two words, which subspan(2) below needs.
  const std::optional<std::uint32_t> version =
      line->size() > 1 && (*line)[1].starts_with('v') ? read_whole_u32((*line)[1].substr(1)) : std::nullopt;
  if (!version) return fail("That glass line has no version.");
  if (*version < glass_line_version)
    return fail("That line is from an older Kelvane (v{}); this one reads v{}.", *version, glass_line_version);
  if (*version > glass_line_version)
    return fail("That line is from a newer Kelvane (v{}); this one reads v{}.", *version, glass_line_version);

  Style style = current;
  bool any = false;
  for (std::string_view word : std::span(*line).subspan(2)) {
    const auto pair = cut_first(word, '=');
    // Words without an equals sign and unknown keys are skipped, but a known key with an
    // unreadable value fails the whole line. If a key comes twice, the later one stands.
    if (!pair) continue;
    const auto [key, value] = *pair;
    const auto row = std::ranges::find(glass_dials, key, &GlassDialRow::line_key);
    if (row == glass_dials.end()) continue;
    const std::size_t i = static_cast<std::size_t>(row - glass_dials.begin());
    std::optional<float> number;
    if (i == liquid_dial_count) {
      // The lens switch takes its two words only, never a number.
      if (value == "on") number = 1.0f;
      if (value == "off") number = 0.0f;
    } else {
      number = read_decimal_f32(value);
    }
    if (!number) return fail("The glass line's {} has no value I can read.", key);
    if (i < liquid_dial_count)
      style.liquid = set_liquid(style.liquid, liquid_dial_at(i), *number);
    else
      style.lens = set_lens(style.lens, lens_dial_at(i - liquid_dial_count), *number);
    any = true;
  }
  if (!any) return fail("That glass line has no settings in it.");
  return style;
}

// The style being edited changes only when the whole line was read; the result goes back either
// way, so the caller has the reason for a refusal.
Result<Style> paste_glass_line(Style& editing, std::string_view text) {
  Result<Style> read = read_glass_line(text, editing);
  if (read) editing = *read;
  return read;
}

}  // namespace kelvane
