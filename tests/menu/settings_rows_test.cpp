/*
 * Checks the rows that the settings page builds from app settings, menu state and the owners' live
 * state, and the pure functions behind their arrows and value texts. Rows holds those inputs; a
 * test changes them, calls build for a category, then looks at the returned items by label, kind
 * or position. An item refers to its actions by ActionRef, so labels and arrows are resolved
 * through the actions list that build filled. Rows from one fixture must therefore not be looked
 * up through another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/version.h"
#include "ui/canvas_fixture.h"
#include "menu/page_items.h"
#include "menu/panel_inputs_fixture.h"
#include "menu/settings_rows.h"
#include "text/text_layout.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

using test::canvas_on;
using test::test_fonts;
using K = PageItemKind;

// Starts from default settings, so a test sets just what it is about. Changes to app, menu or
// owners show up at the next build, while lists built earlier keep their old values.
struct Rows {
  PanelFrame frame;
  // Initialised from frame, so frame has to stay declared above it.
  Canvas canvas = canvas_on(frame);
  MenuState menu;
  SettingsRowsInput app;
  test::PanelOwners owners;

  PageActions actions;  // every build's actions, kept for the rows' checks

  // Returns a new list each time but hands the same actions to each build, so rows from an earlier
  // build can still be resolved after a later one.
  std::vector<PageItem> build(Category category, float width = 600.0f, bool searching = false) {
    std::vector<PageItem> out;
    build_settings_rows(out, actions, canvas, app, menu, owners.view({}), category, width, searching);
    return out;
  }
  // Empty for a row without a label of its own, such as the back keys, so compare the optional
  // instead of dereferencing it.
  std::optional<std::string_view> label(const PageItem& row) const { return row_label(actions, row); }
  const PanelAction* action(ActionRef ref) const { return find_action(actions, ref); }
  // Measures in the body style with the canvas's own fonts and look, so that widths compare like
  // with like.
  float width(std::string_view text) { return text_width(canvas.fonts, canvas.look, text, BODY); }
};

// A copy, so a row of a list built in the call itself outlives it.
PageItem find(const Rows& r, const std::vector<PageItem>& rows, std::string_view label) {
  // The first match wins; a label that occurs twice would hide its second row.
  for (const PageItem& row : rows)
    if (r.label(row) == label) return row;
  // Not fatal: the caller goes on with an empty item, so a missing row can bring further failures
  // after this one.
  ADD_FAILURE() << "no row " << label;
  return {};
}

// Keeps the order of the rows, so comparing with a whole list checks order and count as well as
// wording.
std::vector<std::string> texts(const std::vector<PageItem>& rows, K kind) {
  std::vector<std::string> out;
  for (const PageItem& row : rows)
    if (row.kind == kind) out.push_back(row.text);
  return out;
}

// Stepper boxes line up down a page because their rows carry the same widest text, and that text
// may not be narrower than "frantic".
TEST(SettingsRows, EveryStepperBoxIsAtLeastAsWideAsFranticAndSharedInItsCategory) {
  Rows r;
  // These inputs bring out steppers that the defaults leave out, such as those of an unlocked
  // Admin and of a made-up school, so that they are measured too.
  r.app.admin.kind = AdminKind::Unlocked;
  r.app.bait_speed = 10;
  r.app.school_state = SchoolState::MadeUp;
  r.app.demo_count = 40;
  r.owners.aquarium_choices = {{AquariumMember::Caught, 0}, {AquariumMember::Demo, 0}};
  // Walks the enum by its number, which relies on Admin being the last category; one added after
  // it would go unchecked.
  for (std::uint8_t c = 0; c <= static_cast<std::uint8_t>(Category::Admin); ++c) {
    r.menu.settings_draft.appearance_pane = AppearancePage::Look;
    // Appearance shows different rows on each pane, so both are built.
    for (bool advanced : {false, true}) {
      r.menu.settings_draft.appearance_pane = advanced ? AppearancePage::Advanced : AppearancePage::Look;
      const std::vector<PageItem> rows = r.build(static_cast<Category>(c));
      // Starts afresh for each build: the width is shared within one category and pane, not across
      // them.
      std::optional<std::string> shared;
      for (const PageItem& row : rows) {
        if (row.kind != K::Stepper) continue;
        EXPECT_GE(r.width(row.widest), r.width("frantic")) << row.text;
        // The first stepper sets the text that the later ones must repeat. The strings are
        // compared, not their widths, so two different texts of equal width would fail.
        if (!shared) shared = row.widest;
        EXPECT_EQ(row.widest, *shared) << row.text;
      }
    }
  }
}

TEST(SettingsRows, BackKeysTakenAndBeingPressed) {
  Rows r;
  // The setting stays on throughout; what changes below is whether the back keys could be had, and
  // the switch shows the outcome of both.
  r.app.settings.through = true;
  r.app.back_keys_taken = true;
  std::vector<PageItem> rows = r.build(Category::Window);
  // With the way back taken by another app the switch reads off, although the setting itself is
  // on.
  EXPECT_FALSE(find(r, rows, "clicks pass through").flag);
  const auto keys = std::ranges::find_if(rows, [](const PageItem& row) { return row.kind == K::Keys; });
  // Fatal, because the lines below dereference the iterator.
  ASSERT_NE(keys, rows.end());
  EXPECT_EQ(keys->keys, (std::vector<std::string>{"Shift", "Esc"}));
  EXPECT_FALSE(r.label(*keys));  // the back keys have no label of their own
  ASSERT_EQ((keys + 1)->kind, K::Note);
  EXPECT_EQ((keys + 1)->text, "Shift+Esc is taken by another app");

  r.app.back_keys_taken = false;
  // While the keys are being pressed the row has no keys to show, and the note under it tells how
  // to stop.
  r.menu.settings_draft.key_capture = HotkeySlot::BackKeys;
  rows = r.build(Category::Window);
  EXPECT_TRUE(find(r, rows, "clicks pass through").flag);
  const auto capturing = std::ranges::find_if(rows, [](const PageItem& row) { return row.kind == K::Keys; });
  EXPECT_FALSE(capturing->keys);
  EXPECT_EQ((capturing + 1)->text, "esc cancels");
  r.menu.settings_draft.key_capture_message = "That key is already used.";
  // The message takes the place of "esc cancels" instead of joining it, so the page still has a
  // single note.
  EXPECT_EQ(texts(r.build(Category::Window), K::Note), (std::vector<std::string>{"That key is already used."}));

  // The lock-in keys still show theirs while the back keys are being pressed.
  const std::vector<PageItem> focus = r.build(Category::Focus);
  EXPECT_EQ(find(r, focus, "lock-in keys").keys, (std::vector<std::string>{"Ctrl", "Alt", "L"}));
}

// An arrow is left out when its step would leave the value as it is. Dials with ends lose one
// arrow at each end, while values that wrap or flip, such as the font and the rim lens, keep both.
TEST(SettingsRows, ArrowsAreAbsentExactlyWhereAStepChangesNothing) {
  struct Case {
    std::string name;
    // A plain function pointer, so the lambdas in the table can't capture; they reach the inputs
    // through their parameters alone.
    void (*set)(SettingsRowsInput&, MenuState&);
    Category category;
    std::string label;
    std::string value;
    // Whether each arrow is expected to have an action.
    bool back, next;
  };
  // A case that sets nothing tests the default: fish opacity starts at its 100% end, so it has no
  // back arrow. The glass cases go by preset: all ones is bubble, a first value of 0 is smooth,
  // and a liquid of 0.72 matches no preset and reads "custom", with only a way back.
  const Case cases[] = {
      {"hidden button", [](SettingsRowsInput& a, MenuState&) { a.settings.cog_opacity = 0; }, Category::Window,
       "menu button", "hidden", false, true},
      {"full button", [](SettingsRowsInput& a, MenuState&) { a.settings.cog_opacity = 100; }, Category::Window,
       "menu button", "100%", true, false},
      {"custom glass", [](SettingsRowsInput& a, MenuState&) { a.settings.glass.liquid = 0.72f; },
       Category::Appearance, "glass", "custom", true, false},
      {"smooth glass", [](SettingsRowsInput& a, MenuState&) { a.settings.glass = {0, 1, 1, 1, 1}; },
       Category::Appearance, "glass", "smooth", false, true},
      {"bubble glass", [](SettingsRowsInput& a, MenuState&) { a.settings.glass = {1, 1, 1, 1, 1}; },
       Category::Appearance, "glass", "bubble", true, true},
      {"solid fish", [](SettingsRowsInput&, MenuState&) {}, Category::Appearance, "fish opacity", "100%", false, true},
      {"font wraps", [](SettingsRowsInput& a, MenuState&) { a.settings.font = Font::Native; }, Category::Appearance,
       "font", "native", true, true},
      {"full liquid",
       [](SettingsRowsInput& a, MenuState& m) {
         a.settings.glass.liquid = 1.0f;
         // The liquid, lens and rim dials are built on the Advanced pane, so without this the row
         // would not be found.
         m.settings_draft.appearance_pane = AppearancePage::Advanced;
       },
       Category::Appearance, "liquid", "1", true, false},
      {"half liquid",
       [](SettingsRowsInput& a, MenuState& m) {
         // Halfway along the dial both arrows work, and the text drops trailing zeros: 0.5, as the
         // full dial reads 1.
         a.settings.glass.liquid = 0.5f;
         m.settings_draft.appearance_pane = AppearancePage::Advanced;
       },
       Category::Appearance, "liquid", "0.5", true, true},
      {"wide lens",
       [](SettingsRowsInput& a, MenuState& m) {
         // 28 points is the widest lens, so there is no next arrow.
         a.settings.lens.width = 28.0f;
         m.settings_draft.appearance_pane = AppearancePage::Advanced;
       },
       Category::Appearance, "lens width", "28 pt", true, false},
      {"dispersion", [](SettingsRowsInput&, MenuState& m) { m.settings_draft.appearance_pane = AppearancePage::Advanced; }, Category::Appearance, "dispersion",
       "0.04", true, true},
      {"rim", [](SettingsRowsInput&, MenuState& m) { m.settings_draft.appearance_pane = AppearancePage::Advanced; }, Category::Appearance, "rim", "×1.60", true,
       true},
      {"lens off flips", [](SettingsRowsInput&, MenuState& m) { m.settings_draft.appearance_pane = AppearancePage::Advanced; }, Category::Appearance,
       "rim lens", "off", true, true},
      {"fast timer", [](SettingsRowsInput& a, MenuState&) { a.settings.text = Every::Sec20; }, Category::Murmurations,
       "text", "20 s", true, true},
      {"timer off", [](SettingsRowsInput&, MenuState&) {}, Category::Murmurations, "shapes", "off", false, true},
      {"timer 12 min", [](SettingsRowsInput& a, MenuState&) { a.settings.shapes = Every::Min12; },
       Category::Murmurations, "shapes", "12 min", true, false},
      {"easy catch", [](SettingsRowsInput& a, MenuState&) { a.settings.catch_level = CatchLevel::Easy; },
       Category::Catching, "catch", "easy", false, true},
      {"glow", [](SettingsRowsInput& a, MenuState&) { a.settings.new_fish_outline = NewFishOutline::Glow; },
       Category::Catching, "new fish", "glow", true, true},
      {"lock-in 30", [](SettingsRowsInput& a, MenuState&) { a.settings.lock_in_minutes = 30; }, Category::Focus,
       "lock-in length", "30 min", true, true},
      {"lock-in 15", [](SettingsRowsInput& a, MenuState&) { a.settings.lock_in_minutes = 15; }, Category::Focus,
       "lock-in length", "15 min", false, true},
      {"lock-in 60", [](SettingsRowsInput& a, MenuState&) { a.settings.lock_in_minutes = 60; }, Category::Focus,
       "lock-in length", "60 min", true, false},
      {"max quality", [](SettingsRowsInput& a, MenuState&) { a.settings.quality.quality = 4; }, Category::Performance,
       "quality", "max", true, false},
      {"auto most fish", [](SettingsRowsInput&, MenuState&) {}, Category::Performance, "most fish", "auto", false,
       true},
      {"full big fish", [](SettingsRowsInput&, MenuState&) {}, Category::Performance, "big fish", "full", false, true},
      {"saver", [](SettingsRowsInput& a, MenuState&) { a.settings.quality.quality = 1; }, Category::Performance,
       "quality", "battery saver", true, true},
      {"link off",
       [](SettingsRowsInput& a, MenuState&) { a.admin.kind = AdminKind::Unlocked; }, Category::Admin, "agent link",
       "off", false, true},
      {"real visitors", [](SettingsRowsInput& a, MenuState&) { a.admin.kind = AdminKind::Unlocked; }, Category::Admin,
       "visitors", "real", false, true},
      {"visitors every 15",
       [](SettingsRowsInput& a, MenuState&) {
         // The stepper rows of Admin need the unlock; when Admin is off the whole page is two
         // rows.
         a.admin.kind = AdminKind::Unlocked;
         a.visitor_pace = 15;
       },
       Category::Admin, "visitors", "every 15 s", true, true},
      {"visitors every 60",
       [](SettingsRowsInput& a, MenuState&) {
         a.admin.kind = AdminKind::Unlocked;
         // The slowest pace on offer, so next is absent, while 15 seconds above still has a step
         // on either side.
         a.visitor_pace = 60;
       },
       Category::Admin, "visitors", "every 60 s", true, false},
      {"real bait clock",
       [](SettingsRowsInput& a, MenuState&) {
         a.admin.kind = AdminKind::Unlocked;
         // A speed of 1 is the real clock and reads "real" instead of "1x"; nothing lies below it.
         a.bait_speed = 1;
       },
       Category::Admin, "bait clock", "real", false, true},
      {"bait clock 60",
       [](SettingsRowsInput& a, MenuState&) {
         a.admin.kind = AdminKind::Unlocked;
         // The top speed, so only the way back is left.
         a.bait_speed = 60;
       },
       Category::Admin, "bait clock", "60x", true, false},
  };
  for (const Case& c : cases) {
    // A fresh fixture for each case, so that no setting carries over into the next.
    Rows r;
    c.set(r.app, r.menu);
    const PageItem row = find(r, r.build(c.category), c.label);
    EXPECT_EQ(row.word, c.value) << c.name;
    // An arrow that is left out holds no_action, so this compares presence alone; where the step
    // leads is checked in the tests below.
    EXPECT_EQ(row.back != no_action, c.back) << c.name;
    EXPECT_EQ(row.next != no_action, c.next) << c.name;
  }
}

TEST(SettingsRows, CustomGlassStepsBackToCaptain) {
  Rows r;
  r.app.settings.glass.liquid = 0.72f;
  const PageItem row = find(r, r.build(Category::Appearance), "glass");
  // The look-up returns a pointer, so it is checked before the next line dereferences it.
  ASSERT_TRUE(r.action(row.back));
  // The action carries the direction and not the preset, which is worked out from the current
  // glass when needed.
  EXPECT_EQ(*r.action(row.back), PanelAction{act::GlassPreset{Step::Back}});
  // That working out: one step back from a custom glass gives the default LiquidGlass.
  EXPECT_EQ(glass_preset_of(r.app.settings.glass, Step::Back), LiquidGlass{});
}

// The ladder runs from 5 to 300. A count outside it can still step back towards it: 4 has only a
// next arrow and 400 only a back one. Without a count there is nothing to step from, so both are
// absent.
TEST(SettingsRows, FishCountLadder) {
  struct Case {
    std::optional<std::uint64_t> count;
    bool back, next;
  };
  const Case cases[] = {{7, true, true}, {5, false, true}, {4, false, true}, {300, true, false},
                        {150, true, true}, {400, true, false}, {std::nullopt, false, false}};
  for (const Case& c : cases) {
    // The zero is just what a failure prints for a missing count; the call itself gets the empty
    // optional.
    EXPECT_EQ(fish_count_arrow_target(c.count, Step::Back).has_value(), c.back) << c.count.value_or(0);
    EXPECT_EQ(fish_count_arrow_target(c.count, Step::Next).has_value(), c.next) << c.count.value_or(0);
  }
  // The result names the dial and the direction, not the new count.
  EXPECT_EQ(fish_count_arrow_target(7, Step::Next), PanelAction{(act::Run{command::Tank{TankDial::Fish, Step::Next}})});
}

TEST(SettingsRows, LensArrows) {
  Lens lens;
  lens.width = 27.0f;
  // 27 is one point short of the widest, so there is still a step to take.
  EXPECT_EQ(lens_arrow_target(lens, LensDial::Width, Step::Next), PanelAction{(act::Lens{LensDial::Width, Step::Next})});
  lens.width = 28.0f;
  EXPECT_FALSE(lens_arrow_target(lens, LensDial::Width, Step::Next));
  lens.split = 0.12f;
  // Each dial has its own format: two decimals for the split, whole points for the width and a
  // factor with two decimals for the frost.
  EXPECT_EQ(lens_value_text(lens, LensDial::Split), "0.12");
  EXPECT_EQ(lens_value_text(lens, LensDial::Width), "28 pt");
  EXPECT_EQ(lens_value_text(lens, LensDial::Frost), "×1.00");
  // A switch flips either way, so it has an arrow in both directions whatever its state.
  EXPECT_TRUE(lens_arrow_target(lens, LensDial::On, Step::Back));
  EXPECT_EQ(liquid_value_text({0.0f}, GlassDial::Liquid), "0");
  // Glass values are written with as many decimals as they need, unlike the lens values above:
  // 0.125 stays whole and 0 has no point.
  EXPECT_EQ(liquid_value_text({0.125f}, GlassDial::Liquid), "0.125");
}

// Stepping goes by position in the offered list. From Theme 2 at index 1, next gives index 2,
// Theme 5; back from index 0 wraps to index 3, Demo, and next from there returns to index 0.
TEST(SettingsRows, StepAquariumWraps) {
  const std::vector<AquariumKind> list{{AquariumMember::Caught, 0}, {AquariumMember::Theme, 2},
                                       {AquariumMember::Theme, 5}, {AquariumMember::Demo, 0}};
  EXPECT_EQ(step_aquarium(list, {AquariumMember::Theme, 2}, Step::Next), (AquariumKind{AquariumMember::Theme, 5}));
  EXPECT_EQ(step_aquarium(list, {AquariumMember::Caught, 0}, Step::Back), (AquariumKind{AquariumMember::Demo, 0}));
  EXPECT_EQ(step_aquarium(list, {AquariumMember::Demo, 0}, Step::Next), (AquariumKind{AquariumMember::Caught, 0}));
  // Not in the list: the first counts as current.
  EXPECT_EQ(step_aquarium(list, {AquariumMember::Mine, 0}, Step::Next), (AquariumKind{AquariumMember::Theme, 2}));
  // With nothing offered the current aquarium comes back unchanged, so no index is taken into an
  // empty list.
  EXPECT_EQ(step_aquarium({}, {AquariumMember::Mine, 0}, Step::Next), (AquariumKind{AquariumMember::Mine, 0}));
}

TEST(SettingsRows, SchoolRowsFollowTheSchool) {
  Rows r;
  // The offered choices come from the owners and the chosen one from the settings, so both have to
  // name Demo.
  r.owners.aquarium_choices = {{AquariumMember::Demo, 0}};
  r.app.settings.aquarium = {AquariumMember::Demo, 0};
  r.app.school_state = SchoolState::MadeUp;
  r.app.demo_count = 7;
  std::vector<PageItem> rows = r.build(Category::School);
  const PageItem tank = find(r, rows, "aquarium");
  EXPECT_EQ(tank.word, "Demo");
  EXPECT_TRUE(tank.back == no_action && tank.next == no_action);  // a single choice
  // The number is the app's live demo_count, shown as text.
  EXPECT_EQ(find(r, rows, "how many").word, "7");

  // No school files are read, so their switch never shows, on or off.
  r.app.settings.school_file = true;
  rows = r.build(Category::School);
  EXPECT_EQ(find(r, rows, "how many").word, "7");
  EXPECT_EQ(std::ranges::count_if(rows, [&](const PageItem& row) { return r.label(row) == "school files"; }), 0);

  r.app.showcase = true;
  // Comparing the whole list shows that the aquarium heading is the only one left in a showcase.
  EXPECT_EQ(texts(r.build(Category::School), K::Heading), (std::vector<std::string>{"aquarium"}));
  // The showcase is still on here; without dials even the aquarium heading goes.
  r.app.school_state = SchoolState::NoDials;
  EXPECT_TRUE(texts(r.build(Category::School), K::Heading).empty());
}

TEST(SettingsRows, BankFocusTimerAndTips) {
  Rows r;
  EXPECT_EQ(texts(r.build(Category::Catching), K::Note), (std::vector<std::string>{"visitors swim in as they come"}));
  r.app.settings.bank = true;
  EXPECT_EQ(texts(r.build(Category::Catching), K::Note), (std::vector<std::string>{"none waiting"}));
  // The saved list also keeps a visitor swimming now, which waits no more.
  r.app.settings.banked = {"a"};
  EXPECT_EQ(texts(r.build(Category::Catching), K::Note), (std::vector<std::string>{"none waiting"}));
  // Waiting visitors are counted from the owners, not from the saved list, which still holds one
  // name: the row says 3.
  r.owners.bank(3);
  EXPECT_EQ(find(r, r.build(Category::Catching), "visitors waiting").word, "release 3");

  std::vector<PageItem> focus = r.build(Category::Focus);
  // Fatal, since the checks below rely on the button pair being the second row, after the heading.
  ASSERT_EQ(focus[1].kind, K::ButtonPair);
  // No state text while the timer is idle; the two buttons offer the session lengths instead.
  EXPECT_EQ(focus[1].text, "");
  ASSERT_EQ(focus[1].tabs.size(), 2u);
  EXPECT_EQ(focus[1].tabs[0].label, "25 + 5 min");
  EXPECT_EQ(focus[1].tabs[1].label, "50 + 10 min");
  r.owners.focus.phase = FocusPhase::Focus;
  // Part seconds round up: 65.2 counts as 66, shown as 1:06, so the clock doesn't read 0:00 while
  // time is left.
  r.owners.focus.left = 65.2f;
  focus = r.build(Category::Focus);
  EXPECT_EQ(focus[1].text, "focusing");
  // The first button turns from starting a session into stopping the running one, with the time
  // left in its label.
  EXPECT_EQ(focus[1].tabs.at(0).label, "stop 1:06");
  // Time below zero is held at 0:00. Below, 245 is 4 * 60 + 5, and the seconds are padded to two
  // digits.
  EXPECT_EQ(focus_time_text(-3.0f), "0:00");
  EXPECT_EQ(focus_time_text(245.0f), "4:05");

  EXPECT_TRUE(find(r, r.build(Category::Zazirav), "Zazirav's tips").flag);  // never asked counts as on
}

TEST(SettingsRows, AdvancedAndAdmin) {
  Rows r;
  std::vector<PageItem> rows = r.build(Category::Advanced);
  // The reset section leads the page unless prestige is open, which then goes before it.
  EXPECT_EQ(rows.front().text, "reset");
  EXPECT_EQ(rows.back().text, "Kelvane " + std::string(kelvane_version));
  r.app.prestige_open = true;
  EXPECT_EQ(r.build(Category::Advanced).front().text, "prestige");

  r.app.admin.kind = AdminKind::Locked;
  // Three characters in four bytes, as the last one takes two in UTF-8. The box shows three stars
  // and the cursor, so it has to count characters and not bytes.
  r.app.admin.typed = "ab\xC3\xA9";
  rows = r.build(Category::Admin);
  EXPECT_EQ(texts(rows, K::Line), (std::vector<std::string>{"***_"}));
  EXPECT_EQ(rows.back().word, "hide admin");
  r.app.admin.kind = AdminKind::Off;
  // The page is not empty when Admin is off: two rows remain.
  EXPECT_EQ(r.build(Category::Admin).size(), 2u);

  r.app.admin.kind = AdminKind::Unlocked;
  rows = r.build(Category::Admin);
  // The link is off by default, so its section is left out even after the unlock.
  EXPECT_EQ(std::ranges::count(texts(rows, K::Heading), "CONNECT"), 0);
  EXPECT_EQ(rows.back().word, "hide admin");
  EXPECT_EQ(std::ranges::count_if(rows, [&](const PageItem& row) { return r.label(row) == "chest"; }), 0);

  r.app.settings.agent_link = LinkLevel::Watch;
  // The path is one unbroken word far wider than the page, so wrapping at spaces alone could not
  // pass; the word itself has to be split.
  r.app.connect_text = "run /opt/" + std::string(200, 'k') + "/kelvane --mcp";
  rows = r.build(Category::Admin, 300.0f);
  const std::vector<std::string> notes = texts(rows, K::Note);
  // Makes sure the text really was wrapped, as the width loop would pass on an empty list.
  ASSERT_GE(notes.size(), 3u);
  for (const std::string& line : notes)
    EXPECT_LE(text_width(test_fonts(), r.canvas.look, line, BODY), 300.0f) << line;
  r.app.remembered = RememberedUnlock::Failed;
  // Failing to remember the unlock is told on the page, and once only.
  EXPECT_EQ(std::ranges::count(texts(r.build(Category::Admin), K::Line),
                               "Could not remember on this computer: see the log."),
            1);
}

TEST(SettingsRows, NarrowRowsStackAndWideOnesDoNot) {
  Rows r;
  const std::vector<PageItem> narrow = r.build(Category::Appearance, 150.0f);
  // The label is still found after stacking, since it doesn't depend on the row's kind.
  EXPECT_EQ(find(r, narrow, "aquarium look").kind, K::Stacked);
  // Stacking replaces the kind, so the old one is kept in inner for whoever draws the control.
  EXPECT_EQ(find(r, narrow, "aquarium look").inner, K::Stepper);
  const std::vector<PageItem> wide = r.build(Category::Appearance, 600.0f);
  EXPECT_EQ(find(r, wide, "aquarium look").kind, K::Stepper);
  // The switches and headings never stack; a category without steppers stays as built.
  const std::vector<PageItem> zazirav = r.build(Category::Zazirav, 100.0f);
  EXPECT_EQ(std::ranges::count_if(zazirav, [](const PageItem& row) { return row.kind == K::Stacked; }), 0);

  PageItem pill;
  pill.kind = K::Pill;
  pill.text = "menu corner";
  pill.word = "bottom right";
  // Changes the item in place, and only when label and value don't fit side by side: at 1000
  // points the pill is left as it was.
  stack_if_narrow(pill, r.canvas, 1000.0f);
  EXPECT_EQ(pill.kind, K::Pill);
  stack_if_narrow(pill, r.canvas, 120.0f);
  EXPECT_EQ(pill.kind, K::Stacked);
  EXPECT_EQ(r.label(pill), "menu corner");
}

TEST(SettingsRows, AppearanceTabsAndSearch) {
  Rows r;
  std::vector<PageItem> rows = r.build(Category::Appearance);
  ASSERT_EQ(rows.front().kind, K::Segments);
  // The selected tab is an action reference like the arrows, so it is resolved before it is
  // compared.
  ASSERT_TRUE(r.action(rows.front().selected));
  EXPECT_EQ(*r.action(rows.front().selected), PanelAction{act::AppearanceTab{AppearancePage::Look}});
  EXPECT_EQ(std::ranges::count(texts(rows, K::Heading), "LIQUID GLASS"), 0);
  r.menu.settings_draft.appearance_pane = AppearancePage::Advanced;
  rows = r.build(Category::Appearance);
  EXPECT_EQ(texts(rows, K::Heading), (std::vector<std::string>{"LIQUID GLASS", "RIM LENS"}));
  // A search looks through both panes at once: the tabs go, and the headings of Look come before
  // those of Advanced although Advanced is the open pane.
  rows = r.build(Category::Appearance, 600.0f, true);
  EXPECT_NE(rows.front().kind, K::Segments);
  EXPECT_EQ(texts(rows, K::Heading), (std::vector<std::string>{"menu", "aquarium", "LIQUID GLASS", "RIM LENS"}));
}

}  // namespace
}  // namespace kelvane
