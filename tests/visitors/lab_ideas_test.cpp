/*
 * Checks how text becomes a mask of lab ideas, how the KELVANE_LAB value becomes a lab state, and
 * how the settings rows step that state. The bit positions in the idea table tie these together:
 * ids and presets both resolve to masks, and the preset row finds its place by comparing the
 * current mask with them.
 */
#include "visitors/lab_ideas.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(LabIdeas, TableInBitOrder) {
  const auto& table = lab_idea_table();
  // Position and bit must agree, so an entry put in the middle of the table would change what
  // existing masks mean.
  for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].bit, i);
  EXPECT_EQ(table[10].code, "g2b");
  EXPECT_EQ(table[26].code, "c11");
  EXPECT_EQ(table[26].wording, "title names it");
}

TEST(LabIdeas, IdsAndPresets) {
  // 0x801 is bit 0 for a1 and bit 11 for g3. Spaces, case and empty pieces make no difference.
  EXPECT_EQ(*lab_ideas(" a1 , g3 "), 0x801u);
  EXPECT_EQ(*lab_ideas("A1,G3"), 0x801u);
  EXPECT_EQ(*lab_ideas("a1,,g3,"), 0x801u);
  EXPECT_EQ(*lab_ideas(""), 0u);
  EXPECT_EQ(*lab_ideas("off"), 0u);
  EXPECT_EQ(*lab_ideas("subtle"), (1u << 0) | (1u << 6));
  EXPECT_EQ(*lab_ideas("FIRM"), (1u << 0) | (1u << 1) | (1u << 6) | (1u << 8) | (1u << 11) | (1u << 12) |
                                    (1u << 14) | (1u << 15));
  EXPECT_EQ(*lab_ideas("catch"), (1u << 17) | (1u << 20) | (1u << 23) | (1u << 25));
  EXPECT_EQ(*lab_ideas("shipped"), shipped_lab_ideas());
  std::uint32_t shipped = 0;
  // The set is spelled out bit by bit so that a change to the shipped ideas shows up here.
  for (int bit : {0, 1, 2, 3, 5, 6, 7, 8, 9, 11, 12, 13, 15, 18, 21, 22, 24, 25, 26}) shipped |= 1u << bit;
  EXPECT_EQ(shipped_lab_ideas(), shipped);
  EXPECT_EQ(*lab_ideas("c11"), 1u << 26);
}

TEST(LabIdeas, UnknownIdNamesThePiece) {
  const char* presets = "off, shipped, subtle, default, firm, catch";
  EXPECT_EQ(lab_ideas("a1,x9").error().message,
            fmt::format("no lab idea x9: ids are a1 to c11, or a preset ({})", presets));
  // The id is quoted trimmed and in lower case.
  EXPECT_EQ(lab_ideas("a1, C12 ").error().message,
            fmt::format("no lab idea c12: ids are a1 to c11, or a preset ({})", presets));
  // A preset counts only as the whole text; in a list it is looked up as an id and refused.
  EXPECT_EQ(lab_ideas("shipped,a1").error().message,
            fmt::format("no lab idea shipped: ids are a1 to c11, or a preset ({})", presets));
}

TEST(LabIdeas, AHugeUnknownIdIsQuotedShort) {
  // The piece is a megabyte long, so the message has to cut its quote to stay under 200 bytes.
  Result<std::uint32_t> ideas = lab_ideas("a1," + std::string(1 << 20, 'z'));
  ASSERT_FALSE(ideas);
  EXPECT_LT(ideas.error().message.size(), 200u);
  EXPECT_TRUE(ideas.error().message.starts_with("no lab idea zzz"));
}

TEST(LabSwitch, ReadsKelvaneLab) {
  struct Case {
    std::optional<std::string_view> value;
    bool on;
    std::uint32_t ideas;
  };
  // Unset, empty and "0" leave the lab off but still carry the shipped ideas; "1" turns it on with
  // them.
  const Case cases[] = {
      {std::nullopt, false, shipped_lab_ideas()}, {"", false, shipped_lab_ideas()},
      {"0", false, shipped_lab_ideas()},          {"1", true, shipped_lab_ideas()},
      {" a1 , g3 ", true, 0x801u},                {"FIRM", true, *lab_ideas("firm")},
  };
  for (const Case& c : cases) {
    const LabSwitch read = read_lab_switch(c.value);
    EXPECT_EQ(read.lab.on, c.on) << c.value.value_or("unset");
    EXPECT_EQ(read.lab.ideas, c.ideas) << c.value.value_or("unset");
    EXPECT_FALSE(read.warning);
    EXPECT_EQ(read.lab.level, 2);
    EXPECT_EQ(read.lab.choice, 255);
  }
  // A bad value is not an error to the caller: the lab stays off and the warning says why.
  const LabSwitch bad = read_lab_switch("a1,x9");
  EXPECT_FALSE(bad.lab.on);
  EXPECT_EQ(bad.warning, "KELVANE_LAB: no lab idea x9: ids are a1 to c11, or a preset (off, shipped, subtle, default, "
                         "firm, catch): running with the lab off");
}

TEST(LabSteps, PresetRingLevelChoiceAndIdeas) {
  LabState lab = read_lab_switch("1").lab;
  const auto preset = [&](std::string_view word) { return *lab_ideas(word); };
  ASSERT_TRUE(step_lab_setting(lab, 0, 1));
  EXPECT_EQ(lab.ideas, preset("subtle"));
  step_lab_setting(lab, 0, 0);
  step_lab_setting(lab, 0, 0);
  EXPECT_EQ(lab.ideas, preset("off"));
  // Direction 2 steps backward just as 0 does, here from the first preset round to the last.
  step_lab_setting(lab, 0, 2);
  EXPECT_EQ(lab.ideas, preset("catch")) << "backward wraps";

  lab.ideas = shipped_lab_ideas();
  step_lab_setting(lab, 3, 0);  // a1 off: no preset any more
  EXPECT_EQ(lab.ideas, shipped_lab_ideas() & ~1u);
  // A mask that matches no preset enters the ring at its ends: forward gives off, backward gives
  // catch.
  LabState forward = lab;
  step_lab_setting(forward, 0, 1);
  EXPECT_EQ(forward.ideas, 0u);
  step_lab_setting(lab, 0, 0);
  EXPECT_EQ(lab.ideas, preset("catch"));

  // The level starts at 2 and stops at 3 and at 0 instead of wrapping.
  for (int i = 0; i < 3; ++i) step_lab_setting(lab, 1, 1);
  EXPECT_EQ(lab.level, 3);
  for (int i = 0; i < 5; ++i) step_lab_setting(lab, 1, 0);
  EXPECT_EQ(lab.level, 0);

  // The choice ring is 255, 5, 6, 0 and round again, so a step back from 255 lands on 0.
  const std::uint8_t ring[] = {5, 6, 0, 255};
  for (std::uint8_t expected : ring) {
    step_lab_setting(lab, 2, 1);
    EXPECT_EQ(lab.choice, expected);
  }
  step_lab_setting(lab, 2, 0);
  EXPECT_EQ(lab.choice, 0);
  lab.choice = 77;
  step_lab_setting(lab, 2, 1);
  EXPECT_EQ(lab.choice, 5) << "a byte outside the ring counts as 255";

  EXPECT_FALSE(step_lab_setting(lab, 9, 1)) << "not a lab row";
}

}  // namespace
}  // namespace kelvane
