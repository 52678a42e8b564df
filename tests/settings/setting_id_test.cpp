#include <gtest/gtest.h>

#include "settings/click_outcome.h"
#include "settings/setting_id.h"

namespace kelvane {
namespace {

TEST(ClickOutcome, BytesAndWords) {
  EXPECT_EQ(click_byte(ClickOutcome::Toggle, Switch::Remember), 17);
  EXPECT_EQ(did_word(click_byte(ClickOutcome::Toggle, Switch::ClearCentre)), "toggle_clear_centre");
  const std::vector<std::pair<ClickOutcome, std::pair<int, std::string_view>>> cases = {
      {ClickOutcome::Nothing, {18, "nothing"}},     {ClickOutcome::Bait, {20, "bait"}},
      {ClickOutcome::Pick, {23, "pick"}},           {ClickOutcome::PickFiles, {27, "pick_files"}},
      {ClickOutcome::PopBubble, {29, "pop_bubble"}}, {ClickOutcome::OpenRecord, {32, "open_record"}},
      {ClickOutcome::Other, {34, "other"}},
  };
  for (const auto& [outcome, expected] : cases) {
    EXPECT_EQ(click_byte(outcome), expected.first);
    EXPECT_EQ(did_word(click_byte(outcome)), expected.second);
  }
}

TEST(SettingId, SessionWords) {
  EXPECT_EQ(pref_word(session_pref(SettingId::of(Switch::InTank))), "switch_in_tank");
  EXPECT_EQ(pref_word(session_pref(SettingId::plain(SettingKind::LockInLength))), "lock_in_length");
  EXPECT_EQ(pref_word(session_pref(SettingId::plain(SettingKind::CatchOutline))), "catch_outline");
  EXPECT_EQ(pref_word(session_pref(SettingId::shows(ShowsKind::Text))), "shows_text");
  EXPECT_EQ(pref_word(session_pref(SettingId::perf(Dial::Asleep))), "perf_asleep");
  EXPECT_EQ(pref_word(session_pref(SettingId::perf(Dial::MostFish))), "perf_most_fish");
}

}  // namespace
}  // namespace kelvane
