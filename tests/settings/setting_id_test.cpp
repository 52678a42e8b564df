/*
 * Checks that the list of settings, the words for clicks and session entries, and the helpers that
 * read, set, compare and copy one setting all agree. A SettingId names one setting, and the
 * helpers use it to reach the matching part of a Settings record. The reset tests change a record,
 * ask changed_setting_ids which rows differ from the defaults, and compare the labels in order.
 * The last tests copy each listed setting alone between two records, so a setting that leaks into
 * another one shows up. Enum values and list positions are written out as literals, so reordering
 * either makes a test fail.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "settings/click_outcome.h"
#include "settings/setting_id.h"
#include "settings/settings.h"

namespace kelvane {
namespace {

TEST(ClickOutcome, BytesAndWords) {
  // Toggle takes the switch as a second argument because the byte itself carries which switch was
  // flipped. Toggle with Remember gives 17, right below the 18 of Nothing.
  EXPECT_EQ(click_byte(ClickOutcome::Toggle, Switch::Remember), 17);
  EXPECT_EQ(did_word(click_byte(ClickOutcome::Toggle, Switch::ClearCentre)), "toggle_clear_centre");
  // These outcomes need no switch, so one argument is enough. The bytes are literal numbers:
  // moving an outcome in the numbering has to fail here, even if its word still matches.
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
  // A session word is built from the kind and, where there is one, the member: a switch gets the
  // prefix switch_, a dial perf_, and a show shows_. Plain kinds stand alone.
  EXPECT_EQ(pref_word(session_pref(SettingId::of(Switch::InTank))), "switch_in_tank");
  EXPECT_EQ(pref_word(session_pref(SettingId::plain(SettingKind::LockInLength))), "lock_in_length");
  EXPECT_EQ(pref_word(session_pref(SettingId::plain(SettingKind::CatchOutline))), "catch_outline");
  EXPECT_EQ(pref_word(session_pref(SettingId::shows(ShowsKind::Text))), "shows_text");
  EXPECT_EQ(pref_word(session_pref(SettingId::perf(Dial::Asleep))), "perf_asleep");
  EXPECT_EQ(pref_word(session_pref(SettingId::perf(Dial::MostFish))), "perf_most_fish");
}

// Compares by label instead of by id, so a failed expectation prints words that can be read.
std::vector<std::string_view> labels_of(const std::vector<SettingId>& ids) {
  std::vector<std::string_view> labels;
  for (const SettingId& id : ids) labels.push_back(setting_label(id));
  return labels;
}

// Each switch is one member of the record: turning it on or off reads back, touches no other
// switch, and survives the settings file.
TEST(Switches, EverySwitchRoundTrips) {
  // The cast from the index relies on the switches being numbered from 0 without gaps up to
  // switch_count.
  for (std::size_t i = 0; i < switch_count; ++i) {
    const Switch which = static_cast<Switch>(i);
    // Remember has no member in the record: setting it changes nothing and it reads as off, so it
    // cannot round-trip.
    if (which == Switch::Remember) continue;
    for (bool on : {true, false}) {
      Settings settings;
      // Starts from the opposite value, so that the second call is a real change. The copy is
      // taken between the two calls, which makes it the reference for all other switches.
      set_switch(settings, which, !on);
      const Settings before = settings;
      set_switch(settings, which, on);
      EXPECT_EQ(switch_on(settings, which), on) << setting_label(SettingId::of(which));
      for (std::size_t j = 0; j < switch_count; ++j)
        if (j != i) {
          EXPECT_EQ(switch_on(settings, static_cast<Switch>(j)), switch_on(before, static_cast<Switch>(j)))
              << setting_label(SettingId::of(which)) << " moved " << j;
        }
      EXPECT_EQ(switch_on(parse_settings(settings_text(settings)), which), on)
          << setting_label(SettingId::of(which)) << " in the file";
    }
  }
}

TEST(Switches, TheOddOnes) {
  Settings settings;
  // InTank is stored inverted as zazirav_away. The default record has away false, so the switch
  // reads as on, and turning it off sets away to true.
  EXPECT_TRUE(switch_on(settings, Switch::InTank));
  set_switch(settings, Switch::InTank, false);
  EXPECT_TRUE(settings.zazirav_away);

  // Tips has three states behind a two-way switch. Unasked reads as on, but setting the switch
  // writes On or Off, so a record never returns to Unasked this way.
  EXPECT_EQ(settings.tips, Tips::Unasked);
  EXPECT_TRUE(switch_on(settings, Switch::Tips)) << "not asked yet counts as on";
  set_switch(settings, Switch::Tips, false);
  EXPECT_EQ(settings.tips, Tips::Off);
  set_switch(settings, Switch::Tips, true);
  EXPECT_EQ(settings.tips, Tips::On);

  const Settings before = settings;
  set_switch(settings, Switch::Remember, true);
  EXPECT_EQ(settings, before);
  EXPECT_FALSE(switch_on(settings, Switch::Remember));
}

TEST(ResetList, TheFortyOneInOrder) {
  const std::span<const ResetEntry> entries = reset_entries();
  // Must be an assertion that stops the test: the spot checks below index the list up to 40 and
  // would read past the end of a shorter one.
  ASSERT_EQ(entries.size(), 41u);
  const std::pair<std::size_t, ResetEntry> spot_checks[] = {
      {0, {SettingId::of(Switch::Transparent), "see-through tank", Category::Window}},
      {1, {SettingId::of(Switch::AdaptGlass), "adapt to desktop", Category::Window}},
      {4, {SettingId::plain(SettingKind::Hotkey), "back keys", Category::Window}},
      {5, {SettingId::plain(SettingKind::LockInKeys), "lock-in keys", Category::Focus}},
      {8, {SettingId::plain(SettingKind::MenuButton), "menu button", Category::Window}},
      {15, {SettingId::plain(SettingKind::Outline), "outlines", Category::Appearance}},
      {18, {SettingId::of(Switch::Chime), "on the hour", Category::Murmurations}},
      {21, {SettingId::shows(ShowsKind::Text), "text", Category::Murmurations}},
      {24, {SettingId::of(Switch::Bank), "bank visitors", Category::Catching}},
      {29, {SettingId::plain(SettingKind::CatchOutline), "in a catch", Category::Catching}},
      {30, {SettingId::of(Switch::ClearCentre), "focus", Category::Focus}},
      {32, {SettingId::of(Switch::Tips), "Zazirav's tips", Category::Zazirav}},
      {34, {SettingId::of(Switch::Updates), "check for updates", Category::Zazirav}},
      {39, {SettingId::perf(Dial::Detail), "big fish", Category::Performance}},
      {40, {SettingId::perf(Dial::Asleep), "if asleep", Category::Performance}},
  };
  for (const auto& [at, expected] : spot_checks) {
    EXPECT_EQ(entries[at].id, expected.id) << at;
    EXPECT_EQ(entries[at].label, expected.label) << at;
    EXPECT_EQ(entries[at].category, expected.category) << at;
  }
  // Every setting once; the two admin switches are not in it.
  for (std::size_t i = 0; i < entries.size(); ++i)
    for (std::size_t j = i + 1; j < entries.size(); ++j) EXPECT_NE(entries[i].id, entries[j].id) << i << " " << j;
  for (Switch admin : {Switch::AgentPill, Switch::Remember}) {
    EXPECT_EQ(setting_category(SettingId::of(admin)), Category::Admin);
    // Counts by the id member of the entries, so an admin switch is found whatever label or
    // category its row might carry.
    EXPECT_EQ(std::ranges::count(entries, SettingId::of(admin), &ResetEntry::id), 0);
  }
}

TEST(ResetList, WhatAResetPutsBack) {
  Settings window;
  window.cog = MenuCorner::TopLeft;
  window.hotkey = *parse_hotkey("ctrl+alt+b");
  // Tips are off as well, but their row belongs to the Zazirav category, so the reset of the
  // Window page must not list them.
  window.tips = Tips::Off;
  EXPECT_EQ(labels_of(changed_setting_ids(window, Category::Window, {})),
            (std::vector<std::string_view>{"back keys", "menu corner"}));

  // Every category at once: the back keys come first.
  window.transparent = true;
  window.adapt_glass = true;  // has no row: never reset
  // No category means all of them. The result follows the list order except for the back keys:
  // their row is at index 4, yet they come before the see-through tank at index 0.
  EXPECT_EQ(labels_of(changed_setting_ids(window, std::nullopt, {})),
            (std::vector<std::string_view>{"back keys", "see-through tank", "menu corner", "Zazirav's tips"}));

  // Nothing changed: nothing to put back, whatever the scope.
  EXPECT_TRUE(changed_setting_ids(Settings{}, std::nullopt, {}).empty());
}

TEST(ResetList, RowsThatDoNotShowAreLeftOut) {
  Settings school;
  school.sizes = Sizes::True;
  school.school_file = true;
  struct Case {
    ResetShows shows;
    std::vector<std::string_view> labels;
  };
  // The first flag lets the sizes row through and the second the school files row. Both settings
  // stay changed in all four cases, so the flags alone decide the labels.
  for (const Case& c : std::vector<Case>{{{true, true}, {"sizes", "school files"}},
                                         {{false, true}, {"school files"}},
                                         {{true, false}, {"sizes"}},
                                         {{false, false}, {}}})
    EXPECT_EQ(labels_of(changed_setting_ids(school, Category::School, c.shows)), c.labels);
}

TEST(ResetList, BankVisitorsStaysWhileVisitorsWaitInTheBank) {
  Settings banked;
  // With an empty bank the switch is an ordinary changed setting and is listed.
  banked.bank = true;
  banked.catch_level = CatchLevel::Hard;
  EXPECT_EQ(labels_of(changed_setting_ids(banked, Category::Catching, {})),
            (std::vector<std::string_view>{"catch", "bank visitors"}));
  // One waiting visitor is enough to take the row out, also when the scope is every category. The
  // catch level, changed too, is still listed.
  banked.banked = {"clownfish"};
  EXPECT_EQ(labels_of(changed_setting_ids(banked, std::nullopt, {})), (std::vector<std::string_view>{"catch"}));
}

TEST(ResetList, TipsCountsOnlyBeingOff) {
  const SettingId tips = SettingId::of(Switch::Tips);
  auto with_tips = [](Tips value) {
    Settings s;
    s.tips = value;
    return s;
  };
  // Unasked and On compare equal because the comparison asks just whether tips are off.
  EXPECT_TRUE(same_setting(tips, with_tips(Tips::Unasked), with_tips(Tips::On)));
  EXPECT_FALSE(same_setting(tips, with_tips(Tips::Unasked), with_tips(Tips::Off)));
  EXPECT_FALSE(same_setting(tips, with_tips(Tips::On), with_tips(Tips::Off)));

  Settings to = with_tips(Tips::Unasked);
  copy_setting(tips, with_tips(Tips::On), to);
  EXPECT_EQ(to.tips, Tips::Unasked) << "equal in being off: left alone";
  copy_setting(tips, with_tips(Tips::Off), to);
  EXPECT_EQ(to.tips, Tips::Off);
  // The target is Off and the source Unasked, so they differ and the copy happens. It carries on
  // or off, not the exact state, which is why the result is On and not Unasked.
  copy_setting(tips, with_tips(Tips::Unasked), to);
  EXPECT_EQ(to.tips, Tips::On);

  const SettingId remember = SettingId::of(Switch::Remember);
  // The two records differ in their window switches, but Remember is stored in neither, so it
  // compares as the same.
  EXPECT_TRUE(same_setting(remember, Settings{}, first_run_settings()));
}

TEST(ResetList, AGlassNumberThatIsNoNumberIsAlwaysChanged) {
  const SettingId glass = SettingId::plain(SettingKind::Glass);
  Settings odd;
  // NaN is unequal to itself, so even a record compared with itself counts as changed and the
  // glass row stays in the reset list.
  odd.lens.split = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(same_setting(glass, odd, odd));
  EXPECT_EQ(labels_of(changed_setting_ids(odd, Category::Appearance, {})), (std::vector<std::string_view>{"glass"}));
  odd.lens = Lens{};
  // The lens belongs to the glass setting: turning it on is a change, and copying glass has to
  // carry the lens along.
  odd.lens.on = true;
  EXPECT_FALSE(same_setting(glass, odd, Settings{}));
  copy_setting(glass, Settings{}, odd);
  EXPECT_TRUE(same_setting(glass, odd, Settings{}));
}

// Copying any setting of the list from one record makes it the same there, and changes no other.
TEST(ResetList, CopyMakesTheSameAndTouchesNothingElse) {
  Settings changed = first_run_settings();
  changed.hotkey = *parse_hotkey("alt+f4");
  changed.lock_in_keys = *parse_hotkey("ctrl+alt+k");
  changed.lock_in_minutes = 45;
  changed.cog = MenuCorner::TopRight;
  changed.cog_opacity = 75;
  changed.palette = Look::Light;
  changed.glass = LiquidGlass{0, 1, 1, 1, 1};
  changed.aquarium_look = Look::Light;
  changed.ring_style = RingStyle::Dark;
  changed.font = Font::Native;
  changed.opacity = FishOpacity::P50;
  changed.outline = FishOutline::Halo;
  changed.sizes = Sizes::Consistent;
  changed.murmurations = Every::Hour;
  changed.shapes = Every::Min30;
  changed.text = Every::Min12;
  changed.catch_level = CatchLevel::Easy;
  changed.new_fish_outline = NewFishOutline::Glow;
  changed.catch_outline = CatchOutline::AllFish;
  changed.quality = QualityDials{4, 0, 5, 0, 0, 2};
  // Runs after the fields above and sets each switch to the opposite of its default. Remember
  // ignores the call, which does no harm as it is not in the reset list.
  for (std::size_t i = 0; i < switch_count; ++i) {
    const Switch which = static_cast<Switch>(i);
    set_switch(changed, which, !switch_on(Settings{}, which));
  }

  for (const ResetEntry& entry : reset_entries()) {
    // Guards the test itself: if a row were equal to its default here, copying it would prove
    // nothing. A new row in the list therefore needs a changed value in the record above.
    ASSERT_FALSE(same_setting(entry.id, changed, Settings{})) << entry.label;
    Settings to = changed;
    copy_setting(entry.id, Settings{}, to);
    EXPECT_TRUE(same_setting(entry.id, to, Settings{})) << entry.label;
    for (const ResetEntry& other : reset_entries())
      if (other.id != entry.id) {
        // Compared with the changed record, not the defaults: the other rows must still hold their
        // changed values after the copy.
        EXPECT_TRUE(same_setting(other.id, to, changed)) << entry.label << " moved " << other.label;
      }
  }
}

TEST(ResetList, BackKeysFirstKeepsTheOrder) {
  std::vector<SettingId> ids{SettingId::of(Switch::Above), SettingId::plain(SettingKind::Font),
                             SettingId::plain(SettingKind::Hotkey), SettingId::perf(Dial::Quality)};
  // Only the hotkey moves, from third place to first. The other three keep their order among
  // themselves, so a plain swap with the first entry would fail.
  back_keys_first(ids);
  EXPECT_EQ(ids, (std::vector<SettingId>{SettingId::plain(SettingKind::Hotkey), SettingId::of(Switch::Above),
                                          SettingId::plain(SettingKind::Font), SettingId::perf(Dial::Quality)}));
}

}  // namespace
}  // namespace kelvane
