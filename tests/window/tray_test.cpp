/*
 * Tests the tray's logic without a bus, by giving it a desktop whose icon only writes down what it
 * is told. build_tray_menu passes its request and its callback to that desktop, which keeps both:
 * the tests inspect the request and call the callback to play a click. refresh_tray and
 * flip_tray_check then act on the recording icon, and the recorded calls show which changes were
 * sent and in what order. Tests clear the record between steps where they need to see one step
 * alone.
 */
#include "window/tray.h"
#include "window/quiet_desktop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stderr_capture.h"
#include "window/desktop.h"

namespace kelvane {
namespace {

using Kind = UserEvent::Kind;

// The icon's calls, in order, as "what item value".
class RecordingIcon final : public TrayIcon {
 public:
  // The icon holds only a reference, so the list must outlive it. In these tests the list belongs
  // to the desktop, which is declared before the tray.
  explicit RecordingIcon(std::vector<std::string>& calls) : calls_(calls) {}
  // Items are numbered from zero, so "enabled 9 on" speaks of the tenth item, "Stop timer".
  void set_enabled(std::size_t item, bool enabled) override {
    calls_.push_back("enabled " + std::to_string(item) + (enabled ? " on" : " off"));
  }
  void set_label(std::size_t item, std::string_view label) override {
    calls_.push_back("label " + std::to_string(item) + " " + std::string(label));
  }
  void set_checked(std::size_t item, bool checked) override {
    calls_.push_back("checked " + std::to_string(item) + (checked ? " on" : " off"));
  }
  void set_passive(bool passive) override { calls_.push_back(passive ? "passive" : "active"); }

 private:
  std::vector<std::string>& calls_;
};

// A desktop whose notification area is the recording icon, or is missing.
class TrayDesktop final : public test::QuietDesktop {
 public:
  std::vector<std::string> calls;
  std::optional<TrayIconAsk> asked;
  TrayChosen chosen;
  bool fails = false;

  Result<std::unique_ptr<TrayIcon>> make_tray_icon(const TrayIconAsk& ask, TrayChosen on_choose) override {
    // The failure returns before anything is stored, so asked and chosen stay empty.
    if (fails) return fail("the session bus could not be reached (No such file or directory)");
    asked = ask;
    // Kept so that a test can call it with an item's id, just as a real icon would on a click.
    chosen = std::move(on_choose);
    return std::unique_ptr<TrayIcon>(std::make_unique<RecordingIcon>(calls));
  }
};

// Only the Release label uses the count: 0 gives no number, 1 the singular and larger counts the
// plural. OpenPlace payloads are not menu positions, as Settings is 4.
TEST(TrayLabel, EachCommandHasItsText) {
  struct Case {
    UserEvent command;
    std::uint64_t count;
    const char* label;
  };
  const Case cases[] = {
      {{Kind::OpenMenu, 0}, 0, "Open Kelvane menu"},
      {{Kind::OpenPlace, 0}, 0, "Aquarium"},
      {{Kind::OpenPlace, 1}, 0, "Collection"},
      {{Kind::OpenPlace, 4}, 0, "Settings"},
      {{Kind::Toggle, 0}, 0, "See-through tank"},
      {{Kind::Toggle, 1}, 0, "Always on top"},
      {{Kind::Toggle, 2}, 0, "Click through to apps"},
      {{Kind::Focus, 0}, 0, "Focus 25 min"},
      {{Kind::Focus, 1}, 0, "Focus 50 min"},
      {{Kind::Focus, 2}, 0, "Stop timer"},
      {{Kind::Release, 0}, 0, "Let visitors in"},
      {{Kind::Release, 0}, 1, "Let 1 visitor in"},
      {{Kind::Release, 0}, 5, "Let 5 visitors in"},
      {{Kind::Release, 0}, 21, "Let 21 visitors in"},
      {{Kind::Front, 0}, 0, "Bring aquarium to front"},
      {{Kind::Quit, 0}, 0, "Exit Kelvane"},
  };
  for (const Case& c : cases) EXPECT_EQ(tray_label(c.command, c.count), c.label) << c.label;
}

// Matching is exact: a capital letter, a trailing space or the bare beginning "focus" of three
// real ids gives no command.
TEST(TrayCommandOfId, OnlyTheThirteenIdsByteForByte) {
  struct Case {
    const char* id;
    std::optional<UserEvent> command;
  };
  const Case cases[] = {
      {"open", UserEvent{Kind::OpenMenu, 0}},     {"aquarium", UserEvent{Kind::OpenPlace, 0}},
      {"collection", UserEvent{Kind::OpenPlace, 1}}, {"settings", UserEvent{Kind::OpenPlace, 4}},
      {"through", UserEvent{Kind::Toggle, 2}},    {"above", UserEvent{Kind::Toggle, 1}},
      {"transparent", UserEvent{Kind::Toggle, 0}}, {"focus25", UserEvent{Kind::Focus, 0}},
      {"focus50", UserEvent{Kind::Focus, 1}},     {"focusstop", UserEvent{Kind::Focus, 2}},
      {"release", UserEvent{Kind::Release, 0}},   {"front", UserEvent{Kind::Front, 0}},
      {"quit", UserEvent{Kind::Quit, 0}},         {"", std::nullopt},
      {"Quit", std::nullopt},                     {"quit ", std::nullopt},
      {"focus", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<UserEvent> got = tray_command_of_id(c.id);
    // This must stop the test on a mismatch, because the lines below read c.command whenever got
    // has a value.
    ASSERT_EQ(got.has_value(), c.command.has_value()) << '"' << c.id << '"';
    if (got) {
      EXPECT_EQ(got->kind, c.command->kind) << c.id;
      EXPECT_EQ(got->payload, c.command->payload) << c.id;
    }
  }
}

TEST(BuildTrayMenu, MakesTheThirteenItemsWithTheirKindsSeparatorsAndStates) {
  TrayDesktop desktop;
  std::optional<Tray> tray = build_tray_menu(desktop, [](UserEvent) {});
  ASSERT_TRUE(tray);
  ASSERT_TRUE(desktop.asked);
  EXPECT_EQ(desktop.asked->id, "kelvane");
  EXPECT_EQ(desktop.asked->tooltip, "Kelvane");
  EXPECT_FALSE(desktop.asked->pictures.empty());
  const std::vector<TrayItemSpec>& items = desktop.asked->items;
  ASSERT_EQ(items.size(), 13u);
  const char* labels[] = {"Open Kelvane menu", "Aquarium",    "Collection",   "Settings",     "Click through to apps",
                          "Always on top",     "See-through tank", "Focus 25 min", "Focus 50 min", "Stop timer",
                          "Let visitors in",   "Bring aquarium to front", "Exit Kelvane"};
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Numbers count from 1 here, while the item fields checked below count from 0: number 10 is
    // item 9.
    const std::size_t number = i + 1;
    EXPECT_EQ(items[i].label, labels[i]);
    EXPECT_EQ(items[i].separator_before, number == 5 || number == 8 || number == 12 || number == 13) << number;
    EXPECT_EQ(items[i].check, number >= 5 && number <= 7) << number;
    EXPECT_EQ(items[i].enabled, number != 10 && number != 11) << number;
    // Every id put into the menu must be known to tray_command_of_id, or choosing that item would
    // post nothing.
    EXPECT_EQ(tray_command_of_id(items[i].id).has_value(), true) << items[i].id;
  }
  EXPECT_EQ(tray->checks.size(), 3u);
  ASSERT_TRUE(tray->stop);
  EXPECT_EQ(tray->stop->item, 9u);
  ASSERT_TRUE(tray->release);
  EXPECT_EQ(tray->release->item, 10u);
  // The starting labels, checks and enabled states travel in the request itself, so no call to the
  // icon is needed after it is made.
  EXPECT_TRUE(desktop.calls.empty());
}

// Four ids are chosen but two events arrive: the empty id and "separator" have no command and are
// dropped.
TEST(BuildTrayMenu, AChosenItemPostsItsCommandAndAnUnknownIdNothing) {
  TrayDesktop desktop;
  std::vector<UserEvent> posted;
  std::optional<Tray> tray = build_tray_menu(desktop, [&](UserEvent event) { posted.push_back(event); });
  ASSERT_TRUE(tray);
  desktop.chosen("focus25");
  desktop.chosen("");
  desktop.chosen("separator");
  desktop.chosen("quit");
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0].kind, Kind::Focus);
  EXPECT_EQ(posted[0].payload, 0);
  EXPECT_EQ(posted[1].kind, Kind::Quit);
}

// The reason given by the desktop must appear word for word after the fixed beginning, and the
// caller gets an empty optional instead of a tray.
TEST(BuildTrayMenu, NoIconIsOneLineAndNoTray) {
  TrayDesktop desktop;
  desktop.fails = true;
  StderrCapture err;
  EXPECT_FALSE(build_tray_menu(desktop, [](UserEvent) {}));
  EXPECT_EQ(err.text(), "kelvane: no tray icon: the session bus could not be reached (No such file or directory)\n");
}

TEST(RefreshTray, TouchesAnItemOnlyWhenItsStateChanged) {
  TrayDesktop desktop;
  std::optional<Tray> tray = build_tray_menu(desktop, [](UserEvent) {});
  ASSERT_TRUE(tray);
  // These arguments describe the state the items were made in, so the first refresh already has
  // nothing to send.
  refresh_tray(*tray, {}, false, 0);
  EXPECT_TRUE(desktop.calls.empty()) << "the items are made as the game starts";

  // The first flag belongs to item 4, "Click through to apps", and the next two to items 5 and 6.
  // The timer's item is sent before the check marks, and the comparison depends on that order.
  refresh_tray(*tray, {true, false, false}, true, 0);
  EXPECT_EQ(desktop.calls, (std::vector<std::string>{"enabled 9 on", "checked 4 on"}));
  desktop.calls.clear();
  refresh_tray(*tray, {true, false, false}, true, 0);
  EXPECT_TRUE(desktop.calls.empty());

  refresh_tray(*tray, {false, true, true}, false, 0);
  EXPECT_EQ(desktop.calls,
            (std::vector<std::string>{"enabled 9 off", "checked 4 off", "checked 5 on", "checked 6 on"}));
  desktop.calls.clear();

  // The last argument hides the icon. Asking twice in a row sends "passive" once, and "active"
  // comes only when the argument turns back.
  refresh_tray(*tray, {false, true, true}, false, 0, true);
  refresh_tray(*tray, {false, true, true}, false, 0, true);
  refresh_tray(*tray, {false, true, true}, false, 0, false);
  EXPECT_EQ(desktop.calls, (std::vector<std::string>{"passive", "active"}));
}

// Going from 1 to 5 sends the enabled state again along with the new label, though the item was
// already on; the repeated 1 sends nothing. At 0 the item is turned off and its label loses the
// number.
TEST(RefreshTray, TheReleaseItemFollowsTheBankedCount) {
  TrayDesktop desktop;
  std::optional<Tray> tray = build_tray_menu(desktop, [](UserEvent) {});
  ASSERT_TRUE(tray);
  struct Step {
    std::uint64_t banked;
    std::vector<std::string> calls;
  };
  const Step steps[] = {
      {1, {"enabled 10 on", "label 10 Let 1 visitor in"}},
      {1, {}},
      {5, {"enabled 10 on", "label 10 Let 5 visitors in"}},
      {0, {"enabled 10 off", "label 10 Let visitors in"}},
  };
  for (const Step& step : steps) {
    desktop.calls.clear();
    refresh_tray(*tray, {}, false, step.banked);
    EXPECT_EQ(desktop.calls, step.calls) << step.banked;
  }
}

// A flip changes both the mark and what the tray remembers having shown, so a later refresh sends
// a correction only if the real switch disagrees.
TEST(FlipTrayCheck, ShowsTheNewMarkAtOnceAndTheRefreshPutsItRight) {
  TrayDesktop desktop;
  std::optional<Tray> tray = build_tray_menu(desktop, [](UserEvent) {});
  ASSERT_TRUE(tray);
  // The number is the Toggle payload, not the menu position: 1 is "Always on top", item 5, and 2
  // is "Click through to apps", item 4.
  flip_tray_check(*tray, 1);
  EXPECT_EQ(desktop.calls, (std::vector<std::string>{"checked 5 on"}));
  desktop.calls.clear();
  refresh_tray(*tray, {false, true, false}, false, 0);
  EXPECT_TRUE(desktop.calls.empty()) << "the switch went as the mark said";
  flip_tray_check(*tray, 2);
  desktop.calls.clear();
  // The flip had marked item 4 as on, but the first flag is still false, so the refresh takes the
  // mark off again. Item 5 already agrees and is left alone.
  refresh_tray(*tray, {false, true, false}, false, 0);
  EXPECT_EQ(desktop.calls, (std::vector<std::string>{"checked 4 off"})) << "the switch stayed off";
}

}  // namespace
}  // namespace kelvane
