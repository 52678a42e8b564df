#include "settings/dials.h"

#include <array>
#include <span>

#include <fmt/format.h>

#include "base/decimal.h"
#include "base/text_line.h"
#include "base/decimal.h"
#include "base/error.h"
#include "base/numeric.h"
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

constexpr std::array<Choice, 5> quality_choices{{
    {"auto", 0}, {"battery-saver", 1}, {"balanced", 2}, {"high", 3}, {"max", 4}}};
constexpr std::array<Choice, 3> frame_rate_choices{{{"30", 0}, {"60", 1}, {"display", 2}}};
constexpr std::array<Choice, 6> most_fish_choices{
    {{"auto", 0}, {"50", 1}, {"100", 2}, {"200", 3}, {"400", 4}, {"800", 5}}};
constexpr std::array<Choice, 4> show_size_choices{
    {{"off", 0}, {"small", 1}, {"medium", 2}, {"full", 3}}};
constexpr std::array<Choice, 2> detail_choices{{{"full", 1}, {"simplified", 0}}};
constexpr std::array<Choice, 3> asleep_choices{{{"swim", 0}, {"slow", 1}, {"pause", 2}}};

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

struct FloatDial {
  std::string_view key;
  float low;
  float high;
};

constexpr std::array<FloatDial, 5> liquid_dials{{
    {"liquid", 0, 1},
    {"liquid_rim", 0, 4},
    {"liquid_glow", 0, 4},
    {"liquid_depth", 0, 4},
    {"liquid_bend", 0, 4},
}};

constexpr std::array<FloatDial, 4> lens_dials{{
    {"lens_width", 4, 28},
    {"lens_bend", 0, 4},
    {"lens_frost", 0, 5},
    {"lens_split", 0, 0.3f},
}};

std::array<float*, 5> liquid_fields(LiquidGlass& g) {
  return {&g.liquid, &g.rim, &g.glow, &g.depth, &g.bend};
}

std::array<float*, 4> lens_fields(Lens& l) { return {&l.width, &l.bend, &l.frost, &l.split}; }

template <std::size_t N>
bool set_float_dial(const std::array<FloatDial, N>& dials, const std::array<float*, N>& fields,
                    std::string_view key, std::string_view value) {
  for (std::size_t i = 0; i < N; ++i) {
    if (dials[i].key != key) continue;
    // Never NaN or infinite: those do not read, so the dial keeps its value.
    if (const std::optional<float> number = read_decimal_f32(trim_unicode(value))) {
      // Adding +0 turns a held -0 into 0, so it is written as "0".
      *fields[i] = clamp_num(*number, dials[i].low, dials[i].high) + 0.0f;
    }
    return true;
  }
  return false;
}

struct Preset {
  std::string_view word;
  LiquidGlass glass;
};

// In the order a glass is tested against them when it is written.
constexpr std::array<Preset, 5> presets{{
    {"smooth", {0, 1, 1, 1, 1}},
    {"bevel", {1, 1, 1, 1, 0}},
    {"middle", {0.75f, 1, 1, 1, 1}},
    {"full-bubble", {1, 1, 1, 1, 1}},
    {"captain", {0.71f, 1.6f, 2.35f, 3, 3}},
}};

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
std::string_view dial_name(Dial dial) { return info(dial).name; }

std::uint8_t dial_value(const QualityDials& dials, Dial dial) { return dials.*(info(dial).field); }

std::string_view dial_word(const QualityDials& dials, Dial dial) {
  const DialInfo& d = info(dial);
  return d.choices[place_of(d, dials.*(d.field))].word;
}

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

QualityDials step_quality_dial(QualityDials dials, Dial dial, StepDirection direction) {
  const DialInfo& d = info(dial);
  std::size_t place = place_of(d, dials.*(d.field));
  if (direction == StepDirection::Next) {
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
  return set_float_dial(liquid_dials, liquid_fields(glass), key, value);
}

bool set_lens_dial(Lens& lens, std::string_view key, std::string_view value) {
  if (key == "lens") {
    if (value == "on") lens.on = true;
    if (value == "off") lens.on = false;
    return true;
  }
  return set_float_dial(lens_dials, lens_fields(lens), key, value);
}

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
  LiquidGlass copy = glass;
  const std::array<float*, 5> fields = liquid_fields(copy);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    append_line(out, liquid_dials[i].key, shortest_decimal(*fields[i]));
  }
  return out;
}

std::string lens_settings_text(const Lens& lens) {
  std::string out;
  append_line(out, "lens", lens.on ? "on" : "off");
  Lens copy = lens;
  const std::array<float*, 4> fields = lens_fields(copy);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    append_line(out, lens_dials[i].key, shortest_decimal(*fields[i]));
  }
  return out;
}

}  // namespace kelvane
