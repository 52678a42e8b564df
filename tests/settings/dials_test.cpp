#include "settings/dials.h"

#include <cmath>

#include <gtest/gtest.h>

namespace kelvane {
namespace {

struct DialCase {
  const char* key;
  const char* value;
  Dial dial;
  const char* word;  // what the dial holds afterwards
};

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
    QualityDials dials;
    dials.quality = 4;
    dials.most_fish = 3;
    EXPECT_TRUE(set_quality_dial(dials, c.key, c.value)) << c.key;
    EXPECT_EQ(dial_word(dials, c.dial), c.word) << c.key << "=" << c.value;
  }
  QualityDials dials;
  EXPECT_FALSE(set_quality_dial(dials, "Quality", "max"));
  EXPECT_FALSE(set_quality_dial(dials, "liquid", "1"));
  EXPECT_EQ(dials, QualityDials{});
}

TEST(QualityDials, DefaultsAndValues) {
  QualityDials dials;
  EXPECT_EQ(quality_settings_text(dials),
            "quality=auto\nframe_rate=display\nmost_fish=auto\nshow_size=medium\n"
            "big_fish_detail=full\nwhen_away=slow\n");
  set_quality_dial(dials, "big_fish_detail", "simplified");
  EXPECT_EQ(dials.big_fish_detail, 0);
  set_quality_dial(dials, "quality", "battery-saver");
  EXPECT_EQ(dials.quality, static_cast<std::uint8_t>(Quality::Saver));
  EXPECT_EQ(dial_name(Dial::Detail), "Detail");
  EXPECT_EQ(dial_key(Dial::Asleep), "when_away");
}

TEST(QualityDials, StepStopsAtTheEnds) {
  QualityDials dials;
  dials.quality = static_cast<std::uint8_t>(Quality::Max);
  EXPECT_EQ(dial_word(step_quality_dial(dials, Dial::Quality, StepDirection::Next), Dial::Quality), "max");
  EXPECT_EQ(dial_word(step_quality_dial(dials, Dial::Quality, StepDirection::Back), Dial::Quality), "high");

  QualityDials fresh;
  EXPECT_EQ(dial_word(step_quality_dial(fresh, Dial::MostFish, StepDirection::Back), Dial::MostFish), "auto");
  EXPECT_EQ(dial_word(step_quality_dial(fresh, Dial::MostFish, StepDirection::Next), Dial::MostFish), "50");
  EXPECT_EQ(dial_word(step_quality_dial(fresh, Dial::FrameRate, StepDirection::Next), Dial::FrameRate), "display");

  // full, simplified: next always simplified, back always full.
  EXPECT_EQ(step_quality_dial(fresh, Dial::Detail, StepDirection::Next).big_fish_detail, 0);
  QualityDials simple = step_quality_dial(fresh, Dial::Detail, StepDirection::Next);
  EXPECT_EQ(step_quality_dial(simple, Dial::Detail, StepDirection::Next).big_fish_detail, 0);
  EXPECT_EQ(step_quality_dial(simple, Dial::Detail, StepDirection::Back).big_fish_detail, 1);

  // A stored value outside the list counts as the first place.
  QualityDials odd;
  odd.show_size = 9;
  EXPECT_EQ(dial_word(odd, Dial::ShowSize), "off");
  EXPECT_EQ(step_quality_dial(odd, Dial::ShowSize, StepDirection::Next).show_size, 1);
}

TEST(QualityLevel, WordsTrimmedAndAnyCase) {
  EXPECT_EQ(parse_quality("Battery-Saver"), Quality::Saver);
  EXPECT_EQ(parse_quality(" high "), Quality::High);
  EXPECT_EQ(parse_quality("battery saver"), std::nullopt);
  EXPECT_EQ(parse_quality("ultra"), std::nullopt);
  EXPECT_EQ(word(Quality::Saver), "battery-saver");
}

TEST(GlassDials, HeldWithinRangeOrLeftWhenUnreadable) {
  struct Case {
    const char* key;
    const char* value;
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
    EXPECT_TRUE(set_liquid_dial(glass, c.key, c.value));
    EXPECT_EQ(glass.*c.field, c.expected) << c.key << "=" << c.value;
  }
  LiquidGlass glass;
  EXPECT_FALSE(set_liquid_dial(glass, "rim", "1"));
  EXPECT_TRUE(set_liquid_dial(glass, "liquid", "-0"));
  EXPECT_FALSE(std::signbit(glass.liquid));

  Lens lens;
  EXPECT_TRUE(set_lens_dial(lens, "lens_width", "2"));
  EXPECT_EQ(lens.width, 4.0f);
  set_lens_dial(lens, "lens_width", "40");
  EXPECT_EQ(lens.width, 28.0f);
  set_lens_dial(lens, "lens_split", "1");
  EXPECT_EQ(lens.split, 0.3f);
  set_lens_dial(lens, "lens_frost", "6");
  EXPECT_EQ(lens.frost, 5.0f);
  EXPECT_FALSE(set_lens_dial(lens, "width", "10"));
}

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

TEST(GlassPresets, ApplyAndName) {
  LiquidGlass read;
  read.liquid = 0.5f;
  EXPECT_EQ(apply_glass_preset("middle", read), (LiquidGlass{0.75f, 1, 1, 1, 1}));
  EXPECT_EQ(apply_glass_preset("custom", read), (LiquidGlass{0.5f, 1.6f, 2.35f, 3, 3}));
  EXPECT_EQ(apply_glass_preset(" bevel ", read), (LiquidGlass{1, 1, 1, 1, 0}));
  EXPECT_EQ(apply_glass_preset("Smooth", read), LiquidGlass{});
  EXPECT_EQ(apply_glass_preset(std::nullopt, read), LiquidGlass{});
  EXPECT_EQ(apply_glass_preset("captain", read), LiquidGlass{});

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

TEST(GlassPresets, LensLines) {
  EXPECT_EQ(lens_settings_text(Lens{}),
            "lens=off\nlens_width=12\nlens_bend=1.9\nlens_frost=1\nlens_split=0.04\n");
  Lens lens;
  lens.on = true;
  lens.width = 14;
  EXPECT_EQ(lens_settings_text(lens),
            "lens=on\nlens_width=14\nlens_bend=1.9\nlens_frost=1\nlens_split=0.04\n");
}

}  // namespace
}  // namespace kelvane
