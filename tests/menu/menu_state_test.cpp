#include "menu/menu_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "school/world.h"

namespace kelvane {
namespace {

TEST(CentreNote, ShowsAtTheMiddleOfTheTankAgedZero) {
  MenuState menu;
  show_note(menu, 800.0f, 600.0f, "Report sent");
  ASSERT_TRUE(menu.messages.note);
  EXPECT_EQ(menu.messages.note->text, "Report sent");
  EXPECT_EQ(menu.messages.note->x, 400.0f);
  EXPECT_EQ(menu.messages.note->y, 300.0f);
  EXPECT_EQ(menu.messages.note->age, 0.0f);
}

// Set on a frame, aged by the frame step on that frame and each after, drawn on every frame it is
// still there: gone on the first frame whose age reaches 2.5 s, whatever the frame rate.
TEST(CentreNote, GoesOnTheFrameItsTwoAndAHalfSecondsAreUp) {
  for (const int fps : {24, 25, 30, 60, 144}) {
    const float dt = float(1.0 / fps);
    MenuState menu;
    show_note(menu, 800.0f, 600.0f, "hello");
    int shown = 0;
    for (int frame = 0; frame < 1000 && menu.messages.note; ++frame) {
      age_toasts(menu, dt);
      if (menu.messages.note) ++shown;
    }
    EXPECT_EQ(shown, int(std::lround(2.5 * fps)) - 1) << fps << " fps";
  }
}

// The toast bubble ages with the note and goes at 2.5 s too.
TEST(Toast, GoesAtTwoAndAHalfSeconds) {
  MenuState menu;
  menu.messages.toast = Toast{"caught", 100.0f, 100.0f, 0.0f};
  age_toasts(menu, 2.4f);
  ASSERT_TRUE(menu.messages.toast);
  EXPECT_FLOAT_EQ(menu.messages.toast->age, 2.4f);
  age_toasts(menu, 0.1f);
  EXPECT_FALSE(menu.messages.toast);
}

TEST(CentreNote, ALaterNoteReplacesAnEarlierOneAtOnce) {
  MenuState menu;
  show_note(menu, 800.0f, 600.0f, "first");
  age_toasts(menu, 2.0f);
  ASSERT_TRUE(menu.messages.note);
  show_note(menu, 640.0f, 480.0f, "second");
  EXPECT_EQ(menu.messages.note->text, "second");
  EXPECT_EQ(menu.messages.note->x, 320.0f);
  EXPECT_EQ(menu.messages.note->age, 0.0f);
  age_toasts(menu, 1.0f);
  EXPECT_TRUE(menu.messages.note);  // the second note's own 2.5 s
}

World world_with(const std::string& key, bool leaving) {
  World world = new_world(800.0f, 600.0f, 1);
  Fish fish;
  fish.key = key;
  fish.leaving = leaving;
  world.fish.push_back(fish);
  return world;
}

// Built out of line: GCC 12 otherwise takes the fresh optional for uninitialised.
[[gnu::noinline]] MenuState selecting(const char* key) {
  MenuState menu;
  menu.selected.emplace(key);
  return menu;
}

TEST(DropGoneSelection, KeepsASwimmingFishAndForgetsAGoneOrLeavingOne) {
  struct Case {
    const char* fish_key;
    bool leaving;
    bool kept;
  };
  for (const Case& c : {Case{"kelp/fish-1", false, true}, Case{"kelp/fish-1", true, false},
                        Case{"kelp/fish-2", false, false}}) {
    MenuState menu = selecting("kelp/fish-1");
    drop_gone_selection(menu, world_with(c.fish_key, c.leaving));
    EXPECT_EQ(menu.selected.has_value(), c.kept) << c.fish_key << " leaving " << c.leaving;
  }
}

// Opening a record folder waits on the selection: it goes with it, any other confirmation stays.
Confirmation pending_of(Confirmation::Kind kind) {
  Confirmation pending;
  pending.kind = kind;
  return pending;
}

TEST(DropGoneSelection, AnOpenRecordConfirmationGoesWithTheSelection) {
  const World world = world_with("kelp/fish-1", false);
  MenuState menu;
  menu.pending = pending_of(Confirmation::Kind::OpenRecordFolder);
  drop_gone_selection(menu, world);
  EXPECT_FALSE(menu.pending);
  menu.selected.emplace("kelp/fish-1");
  menu.pending = pending_of(Confirmation::Kind::OpenRecordFolder);
  drop_gone_selection(menu, world);
  EXPECT_TRUE(menu.pending);
  menu.selected.reset();
  menu.pending = pending_of(Confirmation::Kind::HideAdmin);
  drop_gone_selection(menu, world);
  EXPECT_TRUE(menu.pending);
}

// The Agents place and the agent pill read the link the panel is pointed at.
TEST(AgentLinkView, AgentsAreOfferedAndNamedFromTheLink) {
  struct Case {
    const char* what;
    std::optional<LinkSummary> link;
    Place shown;
    std::optional<std::string> pill;
  };
  const Case cases[] = {
      {"no link", std::nullopt, Place::Aquarium, std::nullopt},
      {"no agent", LinkSummary{LinkLevel::Watch, {}}, Place::Aquarium, std::nullopt},
      {"one agent", LinkSummary{LinkLevel::Watch, {{7, "ada"}}}, Place::Agents, "ada is watching"},
      {"two agents", LinkSummary{LinkLevel::Admin, {{7, "ada"}, {9, "bo"}}}, Place::Agents, "ada +1 are admin"},
  };
  for (const Case& c : cases) {
    MenuState menu;
    menu.place = Place::Agents;
    PanelInputs in;
    if (c.link) in.link = &*c.link;
    EXPECT_EQ(shown_place(menu, in), c.shown) << c.what;
    EXPECT_EQ(link_pill_text(in), c.pill) << c.what;
  }
}

}  // namespace
}  // namespace kelvane
