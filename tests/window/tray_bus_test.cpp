// The tray icon on a private session bus, as a desktop's tray host sees it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/private_bus.h"
#include "stderr_capture.h"
#include "window/quiet_desktop.h"
#include "window/desktop.h"
#include "window/tray.h"

namespace kelvane {
namespace {

using test::eventually;
using test::FakeWatcher;
using test::MenuRow;
using test::PrivateBus;

// A desktop whose notification area is the real one.
class BusDesktop final : public test::QuietDesktop {
 public:
  // The kelvane:: qualifier is needed: inside this class the bare name finds this member first,
  // not the free function that puts a real icon on the bus.
  Result<std::unique_ptr<TrayIcon>> make_tray_icon(const TrayIconAsk& ask, TrayChosen chosen) override {
    return kelvane::make_tray_icon(ask, std::move(chosen));
  }
};

// The name carries the process id, so the test, running in the same process as the tray, can work
// out which item to ask for.
std::string item_name() { return fmt::format("org.kde.StatusNotifierItem-{}-1", ::getpid()); }

// Events the tray has posted. The lock lets the tray's callback append while the test polls
// size(), so both sides must take it.
struct Posted {
  std::mutex mutex;
  std::vector<UserEvent> events;
  std::size_t size() {
    std::lock_guard lock(mutex);
    return events.size();
  }
};

// Gives each test its own bus, a desktop that makes real icons and a separate client connection to
// look at them from outside. The bus address goes into the environment during SetUp, before a test
// builds its tray, because that is how the tray finds this bus.
class TrayBus : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bus.ok()) << "dbus-daemon did not start";
    ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
    client = bus.connect();
    ASSERT_NE(client, nullptr);
  }
  void TearDown() override {
    // SetUp can stop before the client is connected, and TearDown still runs then, so the pointer
    // may be null.
    if (client) sd_bus_flush_close_unref(client);
  }
  // The callback keeps a reference to posted. Tests therefore declare Posted before the tray, so
  // that it is destroyed after it.
  std::optional<Tray> build(Posted& posted) {
    return build_tray_menu(desktop, [&posted](UserEvent event) {
      std::lock_guard lock(posted.mutex);
      posted.events.push_back(event);
    });
  }
  // With the separators left out, row i is item i of tray_items(), counting from zero: rows[9] is
  // "Stop timer" and rows[10] the visitors item.
  std::vector<MenuRow> items() {
    std::vector<MenuRow> rows;
    for (const MenuRow& row : test::menu_layout(client, item_name()))
      if (row.type != "separator") rows.push_back(row);
    return rows;
  }

  PrivateBus bus;
  BusDesktop desktop;
  sd_bus* client = nullptr;
};

TEST_F(TrayBus, TheItemRegistersWithTheWatcherAndShowsItself) {
  FakeWatcher watcher(bus);
  ASSERT_TRUE(watcher.ok());
  Posted posted;
  std::optional<Tray> tray = build(posted);
  ASSERT_TRUE(tray);
  EXPECT_TRUE(eventually([&] { return watcher.registered() == std::vector<std::string>{item_name()}; }));

  const std::string name = item_name();
  auto text = [&](const char* property) {
    char* value = nullptr;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    std::string out = "<none>";
    if (sd_bus_get_property_string(client, name.c_str(), "/StatusNotifierItem", "org.kde.StatusNotifierItem", property,
                                   &error, &value) >= 0) {
      out = value;
      // sd-bus hands the string over as a copy that the caller must free.
      std::free(value);
    }
    sd_bus_error_free(&error);
    return out;
  };
  EXPECT_EQ(text("Id"), "kelvane");
  EXPECT_EQ(text("Title"), "Kelvane");
  EXPECT_EQ(text("Status"), "Active");

  sd_bus_message* reply = nullptr;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  ASSERT_GE(sd_bus_get_property(client, name.c_str(), "/StatusNotifierItem", "org.kde.StatusNotifierItem", "Menu",
                                &error, &reply, "o"),
            0);
  const char* menu = nullptr;
  ASSERT_GE(sd_bus_message_read(reply, "o", &menu), 0);
  // The path points into the reply's own memory, so it has to be compared before the reply is
  // released.
  EXPECT_STREQ(menu, "/MenuBar");
  sd_bus_message_unref(reply);
  reply = nullptr;

  // The 16- and 32-pixel icons, four bytes a pixel.
  ASSERT_GE(sd_bus_get_property(client, name.c_str(), "/StatusNotifierItem", "org.kde.StatusNotifierItem",
                                "IconPixmap", &error, &reply, "a(iiay)"),
            0);
  std::vector<int> sizes;
  ASSERT_GE(sd_bus_message_enter_container(reply, 'a', "(iiay)"), 0);
  // Entering a container returns 0 at the end of the array, which ends the loop. Each struct must
  // be left again before the next can be entered.
  while (sd_bus_message_enter_container(reply, 'r', "iiay") > 0) {
    int width = 0, height = 0;
    const void* bytes = nullptr;
    std::size_t count = 0;
    ASSERT_GE(sd_bus_message_read(reply, "ii", &width, &height), 0);
    ASSERT_GE(sd_bus_message_read_array(reply, 'y', &bytes, &count), 0);
    // A 16-pixel icon must hold 16 * 16 * 4 = 1024 bytes, a 32-pixel one 4096.
    EXPECT_EQ(count, std::size_t(width * height * 4));
    sizes.push_back(width);
    ASSERT_GE(sd_bus_message_exit_container(reply), 0);
  }
  sd_bus_message_unref(reply);
  sd_bus_error_free(&error);
  EXPECT_EQ(sizes, (std::vector<int>{16, 32}));

  // Lock-in tucks the icon away.
  refresh_tray(*tray, {}, false, 0, true);
  // Polled, since the new status has to reach the bus before the client can read it.
  EXPECT_TRUE(eventually([&] { return text("Status") == "Passive"; }));
}

TEST_F(TrayBus, TheMenuHasTheThirteenItemsWithTheirSeparatorsAndStates) {
  Posted posted;
  std::optional<Tray> tray = build(posted);
  ASSERT_TRUE(tray);
  const std::vector<MenuRow> all = test::menu_layout(client, item_name());
  // Thirteen items and four separators.
  ASSERT_EQ(all.size(), 17u);
  std::vector<std::size_t> separators_before;  // the item number each separator stands before
  std::size_t number = 0;
  for (const MenuRow& row : all) {
    if (row.type == "separator") {
      // At a separator, number is the count of items already passed, so the next item is number +
      // 1. The first separator comes after four items and is noted as 5.
      separators_before.push_back(number + 1);
      EXPECT_TRUE(row.label.empty());
    } else {
      ++number;
    }
  }
  EXPECT_EQ(separators_before, (std::vector<std::size_t>{5, 8, 12, 13}));
  const std::vector<MenuRow> rows = items();
  ASSERT_EQ(rows.size(), 13u);
  const std::vector<TrayItemSpec> wanted = tray_items();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].label, wanted[i].label);
    EXPECT_EQ(rows[i].enabled, wanted[i].enabled) << wanted[i].label;
    EXPECT_EQ(rows[i].toggle_type, wanted[i].check ? "checkmark" : "") << wanted[i].label;
    // Items with a check mark start at 0, unchecked; -1 stands for a row without a toggle.
    EXPECT_EQ(rows[i].toggle_state, wanted[i].check ? 0 : -1) << wanted[i].label;
  }
  EXPECT_FALSE(rows[9].enabled);
  EXPECT_EQ(rows[9].label, "Stop timer");
  EXPECT_FALSE(rows[10].enabled);
  EXPECT_EQ(rows[10].label, "Let visitors in");
}

// Counts the menu's ItemsPropertiesUpdated signals on the client's connection.
int on_updated(sd_bus_message*, void* count, sd_bus_error*) {
  // The pointer is the address of the test's own counter, given when the match was added.
  ++*static_cast<int*>(count);
  // Zero tells sd-bus that the message may go on to other handlers.
  return 0;
}

TEST_F(TrayBus, RefreshesChangeTheItemsAndUnchangedOnesSendNothing) {
  Posted posted;
  std::optional<Tray> tray = build(posted);
  ASSERT_TRUE(tray);
  int updates = 0;
  ASSERT_GE(sd_bus_match_signal(client, nullptr, item_name().c_str(), "/MenuBar", "com.canonical.dbusmenu",
                                "ItemsPropertiesUpdated", on_updated, &updates),
            0);
  // Handles what has arrived, then waits up to 10,000 microseconds, twenty times over. With a
  // quiet bus that is about 200 ms, which gives late signals time to be counted.
  auto pump = [&] {
    for (int i = 0; i < 20; ++i) {
      while (sd_bus_process(client, nullptr) > 0) {
      }
      (void)sd_bus_wait(client, 10'000);
    }
  };
  struct Step {
    std::uint64_t banked;
    const char* label;
    bool enabled;
  };
  const Step steps[] = {{1, "Let 1 visitor in", true}, {5, "Let 5 visitors in", true}, {0, "Let visitors in", false}};
  for (const Step& step : steps) {
    refresh_tray(*tray, {true, false, false}, true, step.banked);
    // Each step is waited for until the menu shows it, so the next refresh starts from a known
    // state.
    EXPECT_TRUE(eventually([&] {
      const std::vector<MenuRow> rows = items();
      return rows.size() == 13 && rows[10].label == step.label && rows[10].enabled == step.enabled &&
             rows[9].enabled && rows[4].toggle_state == 1;
    })) << step.label;
  }
  // Signals from the three steps are drained before the count is noted; a late one would otherwise
  // be blamed on the repeated refreshes.
  pump();
  EXPECT_GT(updates, 0);
  const int before = updates;
  // These arguments equal those of the last step, where banked was 0, so the tray has nothing to
  // tell.
  for (int i = 0; i < 5; ++i) refresh_tray(*tray, {true, false, false}, true, 0);
  pump();
  EXPECT_EQ(updates, before);
}

TEST_F(TrayBus, EachItemsClickPostsItsEventAndNothingElseDoes) {
  Posted posted;
  std::optional<Tray> tray = build(posted);
  ASSERT_TRUE(tray);
  const std::vector<MenuRow> all = test::menu_layout(client, item_name());
  ASSERT_EQ(all.size(), 17u);
  // Disabled items and separators are not chosen.
  for (const MenuRow& row : all) {
    // Enabled items are skipped here, leaving the four separators and the two disabled items to be
    // clicked.
    if (row.type != "separator" && row.enabled) continue;
    EXPECT_TRUE(test::click_menu(client, item_name(), row.id));
  }
  EXPECT_EQ(posted.size(), 0u);

  // A running timer and two banked visitors enable the tenth and eleventh items, so that all
  // thirteen can be chosen.
  refresh_tray(*tray, {}, true, 2);
  ASSERT_TRUE(eventually([&] {
    const std::vector<MenuRow> rows = items();
    return rows.size() == 13 && rows[9].enabled && rows[10].enabled;
  }));
  const std::vector<MenuRow> rows = items();
  // Clicked in menu order, which is why the events can be compared with the items by position
  // below.
  for (const MenuRow& row : rows) EXPECT_TRUE(test::click_menu(client, item_name(), row.id));
  ASSERT_TRUE(eventually([&] { return posted.size() == 13; }));
  const std::vector<TrayItemSpec> wanted = tray_items();
  // Taken only after the polling is over: size() locks the same mutex, which a thread may not lock
  // twice.
  std::lock_guard lock(posted.mutex);
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    const UserEvent command = *tray_command_of_id(wanted[i].id);
    EXPECT_EQ(posted.events[i].kind, command.kind) << wanted[i].id;
    EXPECT_EQ(posted.events[i].payload, command.payload) << wanted[i].id;
  }
}

// The missing watcher must not cost the tray: the item stays on the bus with its full menu, and
// registers by itself once a watcher appears.
TEST_F(TrayBus, WithoutAWatcherOneLineAndTheItemRegistersWhenOneComes) {
  // Capturing starts before the tray is built, or the line it prints could be missed.
  StderrCapture err;
  Posted posted;
  std::optional<Tray> tray = build(posted);
  ASSERT_TRUE(tray) << "the item stays on the bus";
  EXPECT_TRUE(eventually([&] { return test::names_with(client, item_name()).size() == 1; }));
  EXPECT_EQ(test::menu_layout(client, item_name()).size(), 17u);
  ASSERT_TRUE(eventually([&] { return err.peek().find("no tray icon") != std::string::npos; }));
  FakeWatcher watcher(bus);
  ASSERT_TRUE(watcher.ok());
  EXPECT_TRUE(eventually([&] { return watcher.registered() == std::vector<std::string>{item_name()}; }));
  // The tray goes before the text is read, so anything printed while it shuts down would also
  // count against the single line.
  tray.reset();
  const std::string text = err.text();
  EXPECT_TRUE(text.starts_with("kelvane: no tray icon: ")) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

// Made without the fixture, which would start a working bus. The address names a socket that does
// not exist, and XDG_RUNTIME_DIR, where sd-bus looks when no address is set, is removed as well.
TEST(TrayNoBus, OneLineAndNoTray) {
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kelvane-test-bus", 1);
  ::unsetenv("XDG_RUNTIME_DIR");
  BusDesktop desktop;
  StderrCapture err;
  EXPECT_FALSE(build_tray_menu(desktop, [](UserEvent) {}));
  const std::string text = err.text();
  EXPECT_TRUE(text.starts_with("kelvane: no tray icon: ")) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

}  // namespace
}  // namespace kelvane
