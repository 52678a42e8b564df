// Automatic quality's note is worded once a rung: the next frames read the kept words, and a new
// rung, level or cap words it afresh.
#include "window/frame_loop.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(QualityNote, KeptWordsFollowTheLevelAndTheDials) {
  FrameLoop frame;
  frame.quality.effective = level_dials(auto_level, 3);
  EXPECT_EQ(quality_note(frame, auto_level), auto_quality_note(auto_level, frame.quality.effective));
  ASSERT_TRUE(quality_note(frame, auto_level).has_value());
  const std::string before = *quality_note(frame, auto_level);

  // Another rung: other words.
  frame.quality.effective = level_dials(auto_level, 7);
  EXPECT_EQ(quality_note(frame, auto_level), auto_quality_note(auto_level, frame.quality.effective));
  EXPECT_NE(*quality_note(frame, auto_level), before);

  // Each dial alone words it again.
  frame.quality.effective.most_fish += 1;
  EXPECT_EQ(quality_note(frame, auto_level), auto_quality_note(auto_level, frame.quality.effective));
  frame.quality.effective.full_detail = !frame.quality.effective.full_detail;
  EXPECT_EQ(quality_note(frame, auto_level), auto_quality_note(auto_level, frame.quality.effective));
  frame.quality.effective.show_size = static_cast<std::uint8_t>((frame.quality.effective.show_size + 1) % 4);
  EXPECT_EQ(quality_note(frame, auto_level), auto_quality_note(auto_level, frame.quality.effective));
  frame.quality.effective.frame_rate = static_cast<std::uint8_t>((frame.quality.effective.frame_rate + 1) % 3);
  EXPECT_EQ(quality_note(frame, auto_level), auto_quality_note(auto_level, frame.quality.effective));

  // A fixed level has no note; back to automatic, the note again.
  EXPECT_EQ(quality_note(frame, 1), std::nullopt);
  EXPECT_EQ(quality_note(frame, auto_level), auto_quality_note(auto_level, frame.quality.effective));
}

}  // namespace
}  // namespace kelvane
