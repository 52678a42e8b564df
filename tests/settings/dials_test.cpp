/*
 * Checks how text becomes graphics and glass settings and how those settings become text again,
 * mostly through tables that pair an input with its result. The setters take a key and a text
 * value: their return tells whether the key is known, while a bad value falls back to the default
 * or leaves the dial alone, depending on the group. Steppers move one dial by one place or grid
 * point and stop at the ends. Writers turn the result into settings lines or into one line for
 * pasting, which the reader lays over a style passed in by the caller.
 */
#include "settings/dials.h"

#include <cmath>

#include <gtest/gtest.h>

namespace kelvane {
namespace {

// One settings line and the word its dial must show afterwards. The word differs from the value
// when the value was trimmed, lowercased or not in the dial's list.
struct DialCase {
  const char* key;
  const char* value;
  Dial dial;
  const char* word;  // what the dial holds afterwards
};

// Values are trimmed and matched in any case, but a word outside the list puts the dial on its
// default instead of failing: most_fish=300 reads as auto, because 300 is not one of the offered
// counts, while 800 is.
TEST(QualityDials, SetFromSettingsLines) {
  const DialCase cases[] = {
      {"quality", "Battery-Saver", Dial::Quality, "battery-saver"},
      {"quality", "  MAX ", Dial::Quality, "max"},
      {"quality", "battery saver", Dial::Quality, "auto"},
      {"frame_rate", "60", Dial::FrameRate, "60"},
      {"frame_rate", "120", Dial::FrameRate, "display"},
      {"most_fish", "300", Dial::MostFish, "auto"},
      {"most_fish", "800", Dial::MostFish, "800"},
      {"show_size", "huge", Dial::ShowSize, "medium"},
      {"show_size", "Off", Dial::ShowSize, "off"},
      {"big_fish_detail", "simplified", Dial::Detail, "simplified"},
      {"big_fish_detail", "blurry", Dial::Detail, "full"},
      {"when_away", "pause", Dial::Asleep, "pause"},
      {"when_away", "", Dial::Asleep, "slow"},
  };
  for (const DialCase& c : cases) {
    // Quality and fish count start away from their defaults, so the rows expecting "auto" show
    // that an unknown word resets the dial and does not just keep what was there.
    QualityDials dials;
    dials.quality = 4;
    dials.most_fish = 3;
    // True even for rows with an unusable value, since the return is about the key alone.
    EXPECT_TRUE(set_quality_dial(dials, c.key, c.value)) << c.key;
    EXPECT_EQ(dial_word(dials, c.dial), c.word) << c.key << "=" << c.value;
  }
  QualityDials dials;
  // Keys, unlike values, must match in case, and a glass key such as "liquid" belongs to another
  // setter. A refused key must leave the dials as they were, which the comparison with a fresh set
  // confirms.
  EXPECT_FALSE(set_quality_dial(dials, "Quality", "max"));
  EXPECT_FALSE(set_quality_dial(dials, "liquid", "1"));
  EXPECT_EQ(dials, QualityDials{});
}

// The text has one line for each dial, in a fixed order, even when nothing differs from the
// defaults.
TEST(QualityDials, DefaultsAndValues) {
  QualityDials dials;
  EXPECT_EQ(quality_settings_text(dials),
            "quality=auto\nframe_rate=display\nmost_fish=auto\nshow_size=medium\n"
            "big_fish_detail=full\nwhen_away=slow\n");
  set_quality_dial(dials, "big_fish_detail", "simplified");
  // The stored number is not the place in the list: simplified is stored as 0 and full as 1,
  // although stepping goes from full to simplified.
  EXPECT_EQ(dials.big_fish_detail, 0);
  set_quality_dial(dials, "quality", "battery-saver");
  EXPECT_EQ(dials.quality, static_cast<std::uint8_t>(Quality::Saver));
  EXPECT_EQ(dial_key(Dial::Asleep), "when_away");
}

// Stepping returns a changed copy, so the same starting dials can be stepped both ways. At either
// end the step gives back the same place and does not wrap round.
TEST(QualityDials, StepStopsAtTheEnds) {
  QualityDials dials;
  dials.quality = static_cast<std::uint8_t>(Quality::Max);
  EXPECT_EQ(dial_word(step_quality_dial(dials, Dial::Quality, Step::Next), Dial::Quality), "max");
  EXPECT_EQ(dial_word(step_quality_dial(dials, Dial::Quality, Step::Back), Dial::Quality), "high");

  QualityDials fresh;
  // Auto is the first place of the fish list, so going back stays there and going on reaches 50.
  EXPECT_EQ(dial_word(step_quality_dial(fresh, Dial::MostFish, Step::Back), Dial::MostFish), "auto");
  EXPECT_EQ(dial_word(step_quality_dial(fresh, Dial::MostFish, Step::Next), Dial::MostFish), "50");
  EXPECT_EQ(dial_word(step_quality_dial(fresh, Dial::FrameRate, Step::Next), Dial::FrameRate), "display");

  // full, simplified: next always simplified, back always full.
  EXPECT_EQ(step_quality_dial(fresh, Dial::Detail, Step::Next).big_fish_detail, 0);
  QualityDials simple = step_quality_dial(fresh, Dial::Detail, Step::Next);
  EXPECT_EQ(step_quality_dial(simple, Dial::Detail, Step::Next).big_fish_detail, 0);
  EXPECT_EQ(step_quality_dial(simple, Dial::Detail, Step::Back).big_fish_detail, 1);

  // A stored value outside the list counts as the first place.
  QualityDials odd;
  odd.show_size = 9;
  // With 9 stored the dial reads as off, its first place, so the next step lands on place 1 and
  // not on 10 or the last place.
  EXPECT_EQ(dial_word(odd, Dial::ShowSize), "off");
  EXPECT_EQ(step_quality_dial(odd, Dial::ShowSize, Step::Next).show_size, 1);
}

// This parser reports an unknown word as nullopt, which leaves the fallback to its caller. The
// hyphen is part of the word, so "battery saver" with a space does not match.
TEST(QualityLevel, WordsTrimmedAndAnyCase) {
  EXPECT_EQ(parse_quality("Battery-Saver"), Quality::Saver);
  EXPECT_EQ(parse_quality(" high "), Quality::High);
  EXPECT_EQ(parse_quality("battery saver"), std::nullopt);
  EXPECT_EQ(parse_quality("ultra"), std::nullopt);
  EXPECT_EQ(word(Quality::Saver), "battery-saver");
}

// A number outside the range is pulled to the nearest end, so liquid=2 becomes 1 and liquid_rim=-1
// becomes 0. Text that is not a finite number leaves the dial at its current value, here the
// default of a new glass.
TEST(GlassDials, HeldWithinRangeOrLeftWhenUnreadable) {
  struct Case {
    const char* key;
    const char* value;
    // Points at the member the key should change, so one loop can check different dials.
    float LiquidGlass::*field;
    float expected;
  };
  const Case cases[] = {
      {"liquid", "2", &LiquidGlass::liquid, 1.0f},
      {"liquid", " 0.5 ", &LiquidGlass::liquid, 0.5f},
      {"liquid_rim", "-1", &LiquidGlass::rim, 0.0f},
      {"liquid_glow", "abc", &LiquidGlass::glow, 2.35f},
      {"liquid_glow", "nan", &LiquidGlass::glow, 2.35f},
      {"liquid_depth", "inf", &LiquidGlass::depth, 3.0f},
      {"liquid_bend", "4.5", &LiquidGlass::bend, 4.0f},
  };
  for (const Case& c : cases) {
    LiquidGlass glass;
    // Still true for "abc", "nan" and "inf": the key was recognised, even though the dial was not
    // changed.
    EXPECT_TRUE(set_liquid_dial(glass, c.key, c.value));
    EXPECT_EQ(glass.*c.field, c.expected) << c.key << "=" << c.value;
  }
  LiquidGlass glass;
  // In settings lines the glass keys carry a prefix, as in liquid_rim. The bare name is the form
  // used on the single glass line.
  EXPECT_FALSE(set_liquid_dial(glass, "rim", "1"));
  EXPECT_TRUE(set_liquid_dial(glass, "liquid", "-0"));
  // Negative zero compares equal to zero, so an equality check would miss it. The sign bit has to
  // be looked at to know that "-0" was stored as plain zero.
  EXPECT_FALSE(std::signbit(glass.liquid));

  Lens lens;
  EXPECT_TRUE(set_lens_dial(lens, "lens_width", "2"));
  // The lens width runs from 4 to 28, so 2 is raised to 4 and, below, 40 is lowered to 28.
  EXPECT_EQ(lens.width, 4.0f);
  set_lens_dial(lens, "lens_width", "40");
  EXPECT_EQ(lens.width, 28.0f);
  set_lens_dial(lens, "lens_split", "1");
  EXPECT_EQ(lens.split, 0.3f);
  set_lens_dial(lens, "lens_frost", "6");
  EXPECT_EQ(lens.frost, 5.0f);
  EXPECT_FALSE(set_lens_dial(lens, "width", "10"));
}

// The switch takes "on" and "off" in lower case. Other words leave it as it is, so "ON" keeps a
// lens off and "yes" keeps a lens on, yet the key still counts as known.
TEST(GlassDials, LensSwitchMatchesExactly) {
  Lens lens;
  EXPECT_TRUE(set_lens_dial(lens, "lens", "ON"));
  EXPECT_FALSE(lens.on);
  set_lens_dial(lens, "lens", "on");
  EXPECT_TRUE(lens.on);
  set_lens_dial(lens, "lens", "yes");
  EXPECT_TRUE(lens.on);
  set_lens_dial(lens, "lens", "off");
  EXPECT_FALSE(lens.on);
}

// A preset name replaces all five glass values, given here in the order liquid, rim, glow, depth,
// bend. The name "custom" instead returns the values passed in, which is why they must be read
// before the preset is applied.
TEST(GlassPresets, ApplyAndName) {
  LiquidGlass read;
  read.liquid = 0.5f;
  EXPECT_EQ(apply_glass_preset("middle", read), (LiquidGlass{0.75f, 1, 1, 1, 1}));
  EXPECT_EQ(apply_glass_preset("custom", read), (LiquidGlass{0.5f, 1.6f, 2.35f, 3, 3}));
  EXPECT_EQ(apply_glass_preset(" bevel ", read), (LiquidGlass{1, 1, 1, 1, 0}));
  // Names are trimmed but must match in case, so "Smooth" is unknown. An unknown or absent name
  // gives the default glass, the same one that "captain" names.
  EXPECT_EQ(apply_glass_preset("Smooth", read), LiquidGlass{});
  EXPECT_EQ(apply_glass_preset(std::nullopt, read), LiquidGlass{});
  EXPECT_EQ(apply_glass_preset("captain", read), LiquidGlass{});

  // The name is worked out by comparing the values with the presets, so no name has to be stored
  // beside the glass. Values that match none of them are written as custom.
  EXPECT_EQ(glass_preset_word(LiquidGlass{1, 1, 1, 1, 1}), "full-bubble");
  EXPECT_EQ(glass_preset_word(LiquidGlass{0, 1, 1, 1, 1}), "smooth");
  EXPECT_EQ(glass_preset_word(LiquidGlass{1, 1, 1, 1, 0}), "bevel");
  EXPECT_EQ(glass_preset_word(LiquidGlass{}), "captain");
  EXPECT_EQ(glass_preset_text(LiquidGlass{0.5f, 1, 1, 1, 1}),
            "glass_preset=custom\nliquid=0.5\nliquid_rim=1\nliquid_glow=1\nliquid_depth=1\n"
            "liquid_bend=1\n");
  EXPECT_EQ(glass_preset_text(LiquidGlass{}),
            "glass_preset=captain\nliquid=0.71\nliquid_rim=1.6\nliquid_glow=2.35\nliquid_depth=3\n"
            "liquid_bend=3\n");
}

// The lens values are written even while the lens is off, so switching it off does not lose them.
TEST(GlassPresets, LensLines) {
  EXPECT_EQ(lens_settings_text(Lens{}),
            "lens=off\nlens_width=12\nlens_bend=1.9\nlens_frost=1\nlens_split=0.04\n");
  Lens lens;
  lens.on = true;
  lens.width = 14;
  EXPECT_EQ(lens_settings_text(lens),
            "lens=on\nlens_width=14\nlens_bend=1.9\nlens_frost=1\nlens_split=0.04\n");
}

// A step goes to the neighbouring grid point and does not add a fixed amount. Liquid has a grid of
// 0.125, so 0.3 goes back to 0.25 or on to 0.375. The rim has a grid of 0.25, which takes 1.6 to
// 1.75.
TEST(GlassSteps, LiquidStepsOnItsGridWithinItsRange) {
  struct Case {
    GlassDial dial;
    float from;
    Step step;
    float to;
  };
  const Case cases[] = {
      {GlassDial::Liquid, 0.3f, Step::Back, 0.25f},  {GlassDial::Liquid, 0.3f, Step::Next, 0.375f},
      {GlassDial::Liquid, 1.0f, Step::Next, 1.0f},   {GlassDial::Liquid, 0.0f, Step::Back, 0.0f},
      {GlassDial::Liquid, 0.75f, Step::Next, 0.875f}, {GlassDial::Rim, 1.6f, Step::Next, 1.75f},
      {GlassDial::Glow, 2.35f, Step::Back, 2.25f},   {GlassDial::Bend, 4.0f, Step::Next, 4.0f},
      // Within 0.001 of a step of a grid point counts as on it.
      {GlassDial::Depth, 1.0002f, Step::Next, 1.25f}, {GlassDial::Depth, 1.0002f, Step::Back, 0.75f},
  };
  for (const Case& c : cases) {
    const LiquidGlass from = set_liquid(LiquidGlass{}, c.dial, c.from);
    const LiquidGlass to = liquid_step(from, c.dial, c.step);
    // The expected glass is built from the starting one, so this also shows that the other dials
    // were not moved. The tolerance at 1.0002 matters here: 0.001 of a 0.25 step is 0.00025, so
    // the value counts as 1 and going back gives 0.75, not 1.
    EXPECT_EQ(to, set_liquid(from, c.dial, c.to)) << static_cast<int>(c.dial) << " from " << c.from;
  }
}

// Width moves on even numbers, so 5 goes to 4 or 6, and frost moves by halves. At the limits, such
// as width 28 or split 0.3, a further step changes nothing.
TEST(GlassSteps, LensStepsOnItsGridAndFlipsOn) {
  struct Case {
    LensDial dial;
    float from;
    Step step;
    float to;
  };
  const Case cases[] = {
      {LensDial::Width, 5, Step::Next, 6},       {LensDial::Width, 5, Step::Back, 4},
      {LensDial::Width, 11, Step::Next, 12},     {LensDial::Width, 11, Step::Back, 10},
      {LensDial::Width, 28, Step::Next, 28},     {LensDial::Width, 4, Step::Back, 4},
      {LensDial::Bend, 1.9f, Step::Next, 2.0f},  {LensDial::Frost, 1, Step::Next, 1.5f},
      {LensDial::Split, 0.3f, Step::Next, 0.3f}, {LensDial::Split, 0.04f, Step::Back, 0.02f},
  };
  for (const Case& c : cases) {
    const Lens to = step_lens(set_lens(Lens{}, c.dial, c.from), c.dial, c.step);
    EXPECT_EQ(to, set_lens(Lens{}, c.dial, c.to)) << static_cast<int>(c.dial) << " from " << c.from;
  }
  // The switch has no direction: back and next both flip it, so two steps of either kind return it
  // to off.
  for (Step step : {Step::Back, Step::Next}) {
    EXPECT_TRUE(step_lens(Lens{}, LensDial::On, step).on);
    EXPECT_FALSE(step_lens(step_lens(Lens{}, LensDial::On, step), LensDial::On, step).on);
  }
}

// The setters clamp too, so a caller passing a raw number cannot put a dial outside its range.
TEST(GlassSteps, SetHoldsEachDialInItsRange) {
  EXPECT_EQ(set_liquid(LiquidGlass{}, GlassDial::Liquid, 2).liquid, 1.0f);
  EXPECT_EQ(set_liquid(LiquidGlass{}, GlassDial::Rim, 9).rim, 4.0f);
  EXPECT_EQ(set_liquid(LiquidGlass{}, GlassDial::Bend, -1).bend, 0.0f);
  EXPECT_EQ(set_lens(Lens{}, LensDial::Width, 2).width, 4.0f);
  EXPECT_EQ(set_lens(Lens{}, LensDial::Frost, 6).frost, 5.0f);
  EXPECT_EQ(set_lens(Lens{}, LensDial::Split, 1).split, 0.3f);
  // The switch is set through the same float parameter as the other lens dials: 0.5 and above is
  // on, anything lower is off.
  for (auto [value, on] : {std::pair{0.4f, false}, {0.5f, true}, {7.0f, true}, {-3.0f, false}})
    EXPECT_EQ(set_lens(Lens{}, LensDial::On, value).on, on) << value;
}

// The order is smooth, bevel, middle, full bubble, captain, with custom after them. Going on from
// captain stays there, because custom has no values of its own to move to. Going back from a
// custom glass reaches captain.
TEST(GlassPresets, StepThroughThePresetsAndStopAtTheEnds) {
  const LiquidGlass smooth{0, 1, 1, 1, 1}, bevel{1, 1, 1, 1, 0}, middle{0.75f, 1, 1, 1, 1},
      bubble{1, 1, 1, 1, 1}, captain{}, custom{0.72f, 1.6f, 2.35f, 3, 3};
  struct Case {
    LiquidGlass from;
    Step step;
    LiquidGlass to;
  };
  const Case cases[] = {
      {bevel, Step::Back, smooth},   {bevel, Step::Next, middle},  {bubble, Step::Back, middle},
      {bubble, Step::Next, captain}, {smooth, Step::Back, smooth}, {captain, Step::Next, captain},
      {custom, Step::Back, captain}, {custom, Step::Next, custom},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(glass_preset_of(c.from, c.step), c.to)
        << glass_preset_word(c.from) << (c.step == Step::Next ? " next" : " back");
  }
  // One dial at 0.72 instead of 0.71 is enough to make the glass custom.
  EXPECT_EQ(glass_preset_word(custom), "custom");
}

TEST(GlassLine, NumbersHaveAtMostThreeDecimals) {
  const std::pair<float, const char*> cases[] = {
      {12.0f, "12"}, {0.04f, "0.04"}, {2.35f, "2.35"}, {0.71f, "0.71"}, {0.0f, "0"},
      {0.125f, "0.125"}, {3.0f, "3"}, {0.3f, "0.3"}, {1.23456f, "1.235"}, {28.0f, "28"},
  };
  for (auto [value, text] : cases) EXPECT_EQ(glass_number_text(value), text) << value;
}

TEST(GlassLine, TheResetGlassWritesAsOneLine) {
  EXPECT_EQ(glass_line_text(LiquidGlass{}, Lens{}),
            "kelvane-glass v1 liquid=0.71 rim=1.6 glow=2.35 depth=3 bend=3 lens=off lens_width=12 "
            "lens_bend=1.9 lens_frost=1 lens_split=0.04");
  Style style;
  style.liquid = {0.125f, 4, 0, 1.5f, 2.25f};
  // The members run width, bend, frost, split, on, while the line puts the switch first.
  style.lens = {28, 0.25f, 5, 0.3f, true};
  const std::string line = glass_line_text(style.liquid, style.lens);
  EXPECT_EQ(line,
            "kelvane-glass v1 liquid=0.125 rim=4 glow=0 depth=1.5 bend=2.25 lens=on lens_width=28 "
            "lens_bend=0.25 lens_frost=5 lens_split=0.3");
  // The line carries no fish art, so the art must come from the style passed in. Blue ink is used
  // here to show it passing through.
  auto read = read_glass_line(line, Style{FishArt::BlueInk, {}, {}});
  ASSERT_TRUE(read) << read.error().message;
  EXPECT_EQ(read->liquid, style.liquid);
  EXPECT_EQ(read->lens, style.lens);
  EXPECT_EQ(read->art, FishArt::BlueInk);
}

// A readable number outside its range is clamped, not refused. Unknown keys and words without an
// equals sign are skipped, and when a dial appears twice the later value wins, so glow ends at
// 0.5.
TEST(GlassLine, ReadingSetsEachDialWithinItsRange) {
  struct Case {
    const char* words;
    Style expected;
  };
  // Builds an expected style from the defaults plus the named change, so the comparison also
  // catches a dial that should not have moved.
  auto with = [](auto change) {
    Style s;
    change(s);
    return s;
  };
  const Case cases[] = {
      {"rim=9", with([](Style& s) { s.liquid.rim = 4; })},
      {"liquid=-1", with([](Style& s) { s.liquid.liquid = 0; })},
      {"lens_width=2", with([](Style& s) { s.lens.width = 4; })},
      {"lens_split=1", with([](Style& s) { s.lens.split = 0.3f; })},
      {"lens=on", with([](Style& s) { s.lens.on = true; })},
      {"glow=1 colour=blue bare glow=0.5 depth=+2e0", with([](Style& s) {
         s.liquid.glow = 0.5f;
         s.liquid.depth = 2;
       })},
  };
  for (const Case& c : cases) {
    auto read = read_glass_line(std::string("kelvane-glass v1 ") + c.words, Style{});
    ASSERT_TRUE(read) << c.words << ": " << read.error().message;
    EXPECT_EQ(*read, c.expected) << c.words;
  }
}

// Checks run from the marker to the version to the settings, and one unreadable value refuses the
// whole line even when others are good. In rim=1=2 the key ends at the first equals sign, leaving
// "1=2", which is not a number. The version 4294967296 is one past the largest 32-bit value, and
// 1e39 is too large for a float.
TEST(GlassLine, EveryRefusalIsOneSentence) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"", "That is not a glass settings line."},
      {"KELVANE-GLASS v1 rim=1", "That is not a glass settings line."},
      {"see kelvane-glass v1 rim=1", "That is not a glass settings line."},
      {"kelvane-glass", "That glass line has no version."},
      {"kelvane-glass 1 rim=1", "That glass line has no version."},
      {"kelvane-glass v rim=1", "That glass line has no version."},
      {"kelvane-glass v-1 rim=1", "That glass line has no version."},
      {"kelvane-glass v4294967296 rim=1", "That glass line has no version."},
      {"kelvane-glass v0 rim=1", "That line is from an older Kelvane (v0); this one reads v1."},
      {"kelvane-glass v2 rim=1", "That line is from a newer Kelvane (v2); this one reads v1."},
      {"kelvane-glass v1", "That glass line has no settings in it."},
      {"kelvane-glass v1 colour=blue bare", "That glass line has no settings in it."},
      {"kelvane-glass v1 rim=abc", "The glass line's rim has no value I can read."},
      {"kelvane-glass v1 rim=inf", "The glass line's rim has no value I can read."},
      {"kelvane-glass v1 rim=nan", "The glass line's rim has no value I can read."},
      {"kelvane-glass v1 rim=", "The glass line's rim has no value I can read."},
      {"kelvane-glass v1 rim=1e39", "The glass line's rim has no value I can read."},
      {"kelvane-glass v1 rim=1=2", "The glass line's rim has no value I can read."},
      {"kelvane-glass v1 glow=2 lens=ON", "The glass line's lens has no value I can read."},
      {"kelvane-glass v1 lens=1", "The glass line's lens has no value I can read."},
  };
  for (const Case& c : cases) {
    auto read = read_glass_line(c.text, Style{});
    ASSERT_FALSE(read) << c.text;
    EXPECT_EQ(read.error().message, c.message) << c.text;
  }
}

// The first line that begins with the marker is used, after leading spaces are dropped, so rim is
// 2 and not 1. The greeting and the line lacking the hyphen are passed over, and the carriage
// return at the end does no harm.
TEST(GlassLine, TheLineIsFoundAmongOtherLines) {
  const std::string pasted =
      "hey, try my glass:\r\n"
      "kelvane glass v1 rim=3\n"
      "   kelvane-glass v+1 rim=2 lens=on  \r\n"
      "kelvane-glass v1 rim=1\n";
  auto read = read_glass_line(pasted, Style{});
  ASSERT_TRUE(read) << read.error().message;
  EXPECT_EQ(read->liquid.rim, 2.0f);
  EXPECT_TRUE(read->lens.on);
  // A dial the line does not mention keeps the value of the style passed in.
  EXPECT_EQ(read->liquid.glow, LiquidGlass{}.glow);
}

TEST(GlassLine, APasteChangesTheEditedStyleOnlyWhenItReads) {
  Style editing{FishArt::BlueInk, LiquidGlass{0, 1, 1, 1, 1}, Lens{}};
  const Style before = editing;
  // The rim value is readable and comes before the bad glow, so an edit made while reading would
  // leave rim at 2. The style may be changed only after the whole line has been read.
  auto refused = paste_glass_line(editing, "kelvane-glass v1 rim=2 glow=abc");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message, "The glass line's glow has no value I can read.");
  EXPECT_EQ(editing, before);

  auto pasted = paste_glass_line(editing, "kelvane-glass v1 rim=2 lens_frost=0.5");
  ASSERT_TRUE(pasted);
  Style expected = before;
  expected.liquid.rim = 2;
  expected.lens.frost = 0.5f;
  EXPECT_EQ(*pasted, expected);
  // A successful paste both returns the new style and stores it in the one being edited. The
  // liquid value of 0 and the blue ink survive, because the line names neither.
  EXPECT_EQ(editing, expected);
}

}  // namespace
}  // namespace kelvane
