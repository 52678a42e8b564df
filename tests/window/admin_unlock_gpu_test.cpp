// The Admin category in the window: the run's state at start, the passcode typed into its box, the
// growing waits, the unlock with its remembered marker, and the link following the lock.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "fake_desktop.h"
#include "menu/menu_navigation.h"
#include "menu/side_list.h"
#include "scene/scene.h"
#include "scene/scene_menu.h"
#include "small_start.h"
#include "stderr_capture.h"
#include "temp_folder.h"
#include "tuning/fake_tuning_host.h"
#include "window/app.h"
#include "window/app_commands.h"
#include "window/app_work.h"
#include "window/link_switch.h"
#include "window/window_events.h"
#include "window/window_start.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// A cheap hash of "right passcode" (the parameters come from the string, so the test stays fast).
constexpr std::string_view test_hash =
    "$argon2id$v=19$m=8,t=1,p=1$hTsN/C6z7Z4XfMfVBcxXgg$urCj97kjp2D2ZKlLYVBc41x6q4ftFxHTGs9wKpJ6Y20";

bool offers_admin(const MenuState& menu, const PanelInputs& in) {
  const std::vector<SideListEntry> entries = side_list_items(menu, in);
  return std::ranges::any_of(entries, [](const SideListEntry& e) {
    return e.kind == SideListEntry::Kind::Category && e.id == static_cast<std::uint8_t>(Category::Admin);
  });
}

class AdminUnlock : public testing::Test {
 protected:
  // Nothing is remembered in the player's own folder while the tests run.
  ScopedEnv playtest{"KELVANE_PLAYTEST", "1"};
  TempFolder folder;
  testing_support::FakeTuningHost host;
  test::FakeDesktop desktop;
  std::unique_ptr<App> owned;

  void start(AdminKind kind, bool by_remembered = false) {
    desktop.window = false;
    WindowStart s = test::small_window_start(host);
    s.data_folder = folder.path();
    s.settings_path = folder.path() / "settings";
    s.settings.admin = kind != AdminKind::Off;
    s.settings.agent_link = LinkLevel::Watch;
    s.admin.kind = kind;
    s.admin.hash = std::string(test_hash);
    s.admin.unlocked_by_remembered = by_remembered;
    owned = std::make_unique<App>();
    ASSERT_TRUE(start_app(*owned, s, desktop));
    desktop.window = true;  // the scene is offscreen; its input comes as a window's would
  }

  App& app() { return *owned; }
  MenuState& menu() { return app().scene->menu->menu; }
  AdminState& admin() { return app().scene->menu->settings.admin; }
  const PanelInputs& inputs() { return app().scene->menu->inputs; }

  void open_admin() {
    open_menu_place(menu(), Place::Settings);
    menu().settings_draft.search.clear();
    menu().category = Category::Admin;
  }

  void type(std::string text) {
    WindowEvent e;
    e.kind = WindowEvent::Kind::Text;
    e.text = std::move(text);
    handle_window_event(app(), e);
  }
  void enter() {
    WindowEvent e;
    e.kind = WindowEvent::Kind::Key;
    e.down = true;
    e.key = NamedKey::Enter;
    handle_window_event(app(), e);
    step_world(app(), 1.0 / 60.0);  // the App carries out what the box asked for at its step
  }
  // Enter with a passcode to check: the box says so until the check, away from the frame, answers.
  void enter_and_check() {
    enter();
    EXPECT_EQ(admin().note, "checking…");
    settle_worker(app());
  }
};

TEST_F(AdminUnlock, TheRunsStateReachesTheMenuTheRowsAndTheLink) {
  struct Case {
    AdminKind kind;
    bool by_remembered;
    bool offered;
    bool rows_unlocked;
    RememberedUnlock marker;
  };
  for (const Case& c : {Case{AdminKind::Off, false, false, false, RememberedUnlock::None},
                        Case{AdminKind::Locked, false, true, false, RememberedUnlock::None},
                        Case{AdminKind::Unlocked, false, true, true, RememberedUnlock::None},
                        Case{AdminKind::Unlocked, true, true, true, RememberedUnlock::Remembered}}) {
    start(c.kind, c.by_remembered);
    SCOPED_TRACE(static_cast<int>(c.kind));
    EXPECT_EQ(admin().kind, c.kind);
    EXPECT_EQ(app().link->admin, c.kind);
    EXPECT_EQ(offers_admin(menu(), inputs()), c.offered);
    EXPECT_EQ(app().scene->menu->settings.remembered, c.marker);
    open_admin();
    EXPECT_EQ(shown_category(menu(), inputs()), c.offered ? Category::Admin : Category::Window);
    EXPECT_EQ(effective_link_level(app().settings.agent_link, app().link->admin),
              c.rows_unlocked ? LinkLevel::Watch : LinkLevel::Off);
  }
}

TEST_F(AdminUnlock, AWrongPasscodeWaitsARightOneUnlocksAndIsRemembered) {
  start(AdminKind::Locked);
  open_admin();
  // Typed letters go to the box, not to the window's keys.
  type("wrong");
  EXPECT_EQ(admin().typed, "wrong");
  EXPECT_TRUE(menu().settings_draft.search.empty());
  enter_and_check();
  EXPECT_EQ(admin().typed, "");
  EXPECT_EQ(admin().note, "wrong passcode: wait 1 s");
  EXPECT_EQ(admin().wrong_tries, 1u);
  EXPECT_EQ(admin().kind, AdminKind::Locked);

  // Inside the wait even the right passcode is not tried.
  desktop.clock += std::chrono::milliseconds(200);
  type("right passcode");
  enter();
  EXPECT_EQ(admin().note, "wait 1 s before trying again");
  EXPECT_EQ(admin().kind, AdminKind::Locked);
  EXPECT_EQ(app().link->admin, AdminKind::Locked);

  // The remember switch is the box's, not a setting.
  const Settings before = app().settings;
  run_command(app(), command::Toggle{Switch::Remember});
  EXPECT_TRUE(admin().remember);
  EXPECT_EQ(app().settings, before);

  desktop.clock += std::chrono::seconds(2);
  type("right passcode");
  StderrCapture err;
  enter_and_check();
  // The link's first publish, after a drawn frame, writes its file; only then is "agents can connect" said.
  ASSERT_TRUE(draw_frame(app()));
  settle_worker(app());
  // Unlocked, the link the settings ask for starts; nothing is remembered in test mode.
  const std::string said = err.text();
  const std::size_t unlocked_at = said.find("kelvane: Admin unlocked for this session\n");
  EXPECT_EQ(unlocked_at, 0u) << said;
  const std::size_t link_at = said.find("kelvane: agents can connect");
  ASSERT_NE(link_at, std::string::npos) << said;
  EXPECT_GT(link_at, unlocked_at) << said;
  EXPECT_NE(said.find("kelvane: could not remember the unlock on this computer: this computer has no secure store "
                      "for it\n"),
            std::string::npos)
      << said;
  EXPECT_EQ(admin().kind, AdminKind::Unlocked);
  EXPECT_EQ(admin().kind, AdminKind::Unlocked);
  EXPECT_EQ(app().link->admin, AdminKind::Unlocked);
  EXPECT_EQ(app().scene->menu->settings.remembered, RememberedUnlock::Failed);
  EXPECT_EQ(shown_category(menu(), inputs()), Category::Admin);
  EXPECT_EQ(effective_link_level(app().settings.agent_link, app().link->admin), LinkLevel::Watch);
  // Unlocked, the box is gone: letters go back to the settings search.
  type("q");
  EXPECT_EQ(admin().typed, "");
  EXPECT_EQ(menu().settings_draft.search, "q");

  // Hidden again: the category goes and the link is off.
  run_command(app(), command::HideAdmin{});
  EXPECT_EQ(admin().kind, AdminKind::Off);
  EXPECT_EQ(app().link->admin, AdminKind::Off);
  EXPECT_FALSE(offers_admin(menu(), inputs()));
}

}  // namespace
}  // namespace kelvane
