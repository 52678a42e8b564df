#pragma once
// Quality and glass dials: the six quality dials that decide how hard the tank works the computer,
// the five liquid-glass dials of the menu's glass with their named presets, and the lens over the
// glass. How each key is set from a settings line, stepped from the menu and written back, and the
// glass settings line that carries the ten glass dials on the clipboard.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"
#include "settings/step.h"
#include "settings/words.h"

namespace kelvane {

// The quality level; held with a space ("battery saver"), written and read with a dash.
enum class Quality : std::uint8_t { Auto, Saver, Balanced, High, Max };

// The six quality dials, in the order of their keys and settings lines.
enum class Dial : std::uint8_t { Quality, FrameRate, MostFish, ShowSize, Detail, Asleep };
inline constexpr std::size_t dial_count = 6;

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
// The word of a dial's stored value; a value outside the list reads as the first word.
std::string_view dial_word(const QualityDials& dials, Dial dial);
// The byte of the record that holds the dial.
std::uint8_t QualityDials::*dial_member(Dial dial);

// Sets a dial from a settings line when the key is one of the six dial keys and answers whether
// it was. A value that matches no word gives that dial's fallback (auto, display, auto, medium,
// full, slow); the key still counts as handled.
bool set_quality_dial(QualityDials& dials, std::string_view key, std::string_view value);

// One dial moved one place along its list; it stops at either end.
QualityDials step_quality_dial(QualityDials dials, Dial dial, Step step);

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

// The five liquid dials and the five lens dials, each in the order of its settings lines.
enum class GlassDial : std::uint8_t { Liquid, Rim, Glow, Depth, Bend };
enum class LensDial : std::uint8_t { On, Width, Bend, Frost, Split };

// The glass look being edited in the menu: the fish art and the ten glass dials.
struct Style {
  FishArt art = FishArt::Pixel;
  LiquidGlass liquid;
  Lens lens;
  friend bool operator==(const Style&, const Style&) = default;
};

// The dial set to the value held within its range (liquid 0 to 1, the others 0 to 4); the other
// dials are kept.
LiquidGlass set_liquid(LiquidGlass glass, GlassDial dial, float value);
// The same for the lens: width 4 to 28, bend 0 to 4, frost 0 to 5, split 0 to 0.3; On is the value
// held within 0 to 1, on from 0.5.
Lens set_lens(Lens lens, LensDial dial, float value);

// One step along a grid of points origin + step * k. A value within 0.001 of a step of a point
// counts as on it and moves to the next point; a value between points moves to the neighbouring
// point in that direction. Not held in any range.
float grid_step(float value, float origin, float step, Step direction);

// The dial moved one step on its grid (liquid 0.125, the others 0.25) and held in its range.
LiquidGlass liquid_step(LiquidGlass glass, GlassDial dial, Step direction);
// The lens dial moved one step on its grid (width 4 + 2k, bend 0.25, frost 0.5, split 0.02) and
// held in its range; either direction flips On.
Lens step_lens(Lens lens, LensDial dial, Step direction);

// The neighbouring preset in the order smooth, bevel, middle, bubble, captain. A glass that matches
// no preset exactly stands after captain, so Back gives captain; past either end the glass is given
// back unchanged.
LiquidGlass glass_preset_of(const LiquidGlass& glass, Step direction);

// A dial's number with three decimals, trailing zeros and then a trailing point removed: 12, 0.71.
std::string glass_number_text(float value);

// The glass settings line: "kelvane-glass v1", the five liquid words (liquid, rim, glow, depth,
// bend) and the five lens words (lens=on or off, lens_width, lens_bend, lens_frost, lens_split),
// single spaces between, no line end.
std::string glass_line_text(const LiquidGlass& glass, const Lens& lens);

// Reads the glass line out of a pasted text: the first line whose first word is "kelvane-glass".
// Words of other keys and words without "=" are passed over; a key given twice takes its last
// value. Gives the current style with the line's dials set, or the sentence that tells the player
// why nothing was changed.
Result<Style> read_glass_line(std::string_view text, const Style& current);

// The paste of a glass line over the style being edited: on success the edited style takes the
// line's dials and is given back; a refusal leaves it as it was.
Result<Style> paste_glass_line(Style& editing, std::string_view text);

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
