#include "visitors/lab_ideas.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(LabIdeas, TableInBitOrder) {
  const auto& table = lab_idea_table();
  for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].bit, i);
  EXPECT_EQ(table[10].code, "g2b");
  EXPECT_EQ(table[26].code, "c11");
  EXPECT_EQ(table[26].wording, "title names it");
}

TEST(LabIdeas, IdsAndPresets) {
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
  for (int bit : {0, 1, 2, 3, 5, 6, 7, 8, 9, 11, 12, 13, 15, 18, 21, 22, 24, 25, 26}) shipped |= 1u << bit;
  EXPECT_EQ(shipped_lab_ideas(), shipped);
  EXPECT_EQ(*lab_ideas("c11"), 1u << 26);
}

TEST(LabIdeas, UnknownIdNamesThePiece) {
  const char* presets = "off, shipped, subtle, default, firm, catch";
  EXPECT_EQ(lab_ideas("a1,x9").error().message,
            fmt::format("no lab idea x9: ids are a1 to c11, or a preset ({})", presets));
  EXPECT_EQ(lab_ideas("a1, C12 ").error().message,
            fmt::format("no lab idea c12: ids are a1 to c11, or a preset ({})", presets));
  EXPECT_EQ(lab_ideas("shipped,a1").error().message,
            fmt::format("no lab idea shipped: ids are a1 to c11, or a preset ({})", presets));
}

TEST(LabIdeas, AHugeUnknownIdIsQuotedShort) {
  Result<std::uint32_t> ideas = lab_ideas("a1," + std::string(1 << 20, 'z'));
  ASSERT_FALSE(ideas);
  EXPECT_LT(ideas.error().message.size(), 200u);
  EXPECT_TRUE(ideas.error().message.starts_with("no lab idea zzz"));
}

}  // namespace
}  // namespace kelvane
