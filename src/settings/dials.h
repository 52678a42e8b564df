#pragma once
// Quality and glass dials: the six quality dials that decide how hard the tank works the computer,
// the five liquid-glass dials of the menu's glass with their named presets, and the lens over the
// glass. How each key is set from a settings line, stepped from the menu and written back.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

// The quality level; held with a space ("battery saver"), written and read with a dash.
enum class Quality : std::uint8_t { Auto, Saver, Balanced, High, Max };

// The six quality dials, in the order of their keys and settings lines.
enum class Dial : std::uint8_t { Quality, FrameRate, MostFish, ShowSize, Detail, Asleep };
inline constexpr std::size_t dial_count = 6;

// Next moves toward the end of a list, Back toward its start.
enum class StepDirection : std::uint8_t { Next, Back };

// One byte per dial; each byte is the value of the chosen word:
//   quality          auto 0, battery-saver 1, balanced 2, high 3, max 4   (default auto)
//   frame_rate       30 0, 60 1, display 2                                (default display)
//   most_fish        auto 0, 50 1, 100 2, 200 3, 400 4, 800 5            (default auto)
//   show_size        off 0, small 1, medium 2, full 3                     (default medium)
//   big_fish_detail  full 1, simplified 0                                 (default full)
//   when_away        swim 0, slow 1, pause 2                              (default slow)
struct QualityDials {
  std::uint8_t quality = 0;
  std::uint8_t frame_rate = 2;
  std::uint8_t most_fish = 0;
  std::uint8_t show_size = 2;
  std::uint8_t big_fish_detail = 1;
  std::uint8_t when_away = 1;
  friend bool operator==(const QualityDials&, const QualityDials&) = default;
};

// The quality level words (auto, battery-saver, balanced, high, max), trimmed and matched without
// regard to ASCII case.
std::optional<Quality> parse_quality(std::string_view text);
std::string_view word(Quality value);

std::string_view dial_key(Dial dial);
// The dial's name as diagnostics print it: Quality, FrameRate, MostFish, ShowSize, Detail, Asleep.
std::string_view dial_name(Dial dial);
// The word of a dial's stored value; a value outside the list reads as the first word.
std::string_view dial_word(const QualityDials& dials, Dial dial);
std::uint8_t dial_value(const QualityDials& dials, Dial dial);

// Sets a dial from a settings line when the key is one of the six dial keys and answers whether
// it was. A value that matches no word gives that dial's fallback (auto, display, auto, medium,
// full, slow); the key still counts as handled.
bool set_quality_dial(QualityDials& dials, std::string_view key, std::string_view value);

// One dial moved one place along its list; it stops at either end.
QualityDials step_quality_dial(QualityDials dials, Dial dial, StepDirection direction);

// The six "key=word" lines, in dial order.
std::string quality_settings_text(const QualityDials& dials);

// The shape of the menu's glass.
struct LiquidGlass {
  float liquid = 0.71f;  // 0 smooth to 1 full dome
  float rim = 1.6f;      // 0 to 4
  float glow = 2.35f;    // 0 to 4
  float depth = 3.0f;    // 0 to 4
  float bend = 3.0f;     // 0 to 4
  friend bool operator==(const LiquidGlass&, const LiquidGlass&) = default;
};

// The rim-only lens drawn over the glass.
struct Lens {
  float width = 12.0f;  // 4 to 28 points
  float bend = 1.9f;    // 0 to 4
  float frost = 1.0f;   // 0 to 5
  float split = 0.04f;  // 0 to 0.3
  bool on = false;
  friend bool operator==(const Lens&, const Lens&) = default;
};

// Keys liquid, liquid_rim, liquid_glow, liquid_depth, liquid_bend. A value that reads as a number
// is held within the dial's range; one that does not read leaves the dial as it was. Answers
// whether the key is a liquid key.
bool set_liquid_dial(LiquidGlass& glass, std::string_view key, std::string_view value);

// Keys lens ("on" or "off" exactly; anything else leaves it), lens_width, lens_bend, lens_frost,
// lens_split, as set_liquid_dial.
bool set_lens_dial(Lens& lens, std::string_view key, std::string_view value);

// The glass that a glass_preset word stands for: smooth, bevel, middle and full-bubble give their
// fixed values, custom gives the liquid values read from the file, and captain, any other word
// or no preset line gives the built-in captain values.
LiquidGlass apply_glass_preset(std::optional<std::string_view> preset, const LiquidGlass& read);

// The preset word a glass is written under (custom when it matches no preset exactly).
std::string_view glass_preset_word(const LiquidGlass& glass);

// "glass_preset=" and the word, then the five liquid lines.
std::string glass_preset_text(const LiquidGlass& glass);

// The five lens lines: lens, lens_width, lens_bend, lens_frost, lens_split.
std::string lens_settings_text(const Lens& lens);

}  // namespace kelvane
