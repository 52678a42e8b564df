/*
 * Sends typed keys into a MenuState and checks which text box takes them, what the box keeps and
 * which command comes back. The place, tab, category, open report and focus flags decide the box,
 * so each test sets these before it types. Text gathers in the menu, or in AdminState for the
 * passcode, so the order of keys matters. The last tests call go_back_one_step directly and check
 * the order in which open things are closed.
 */
#include "menu/menu_typing.h"

#include <gtest/gtest.h>

#include "menu/menu_navigation.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

TypedKey text(std::string t) { return {TypedKey::Text{std::move(t)}}; }
const TypedKey escape{TypedKey::Escape{}};
// TypedKey::Enter is Ctrl+Enter in these tests; a plain Enter arrives as the text "\n".
const TypedKey ctrl_enter{TypedKey::Enter{}};
const TypedKey backspace{TypedKey::Backspace{}};

// Nothing needs to be focused after this: on Settings the search box takes the keys as soon as the
// menu opens.
MenuState on_settings() {
  MenuState menu;
  open_menu_place(menu, Place::Settings);
  return menu;
}

// The context is new for each key and its hooks stay empty, so a test that needs a hook calls
// type_into_menu itself. The admin state belongs to the caller and carries the passcode from key
// to key.
MaybeCommand type(MenuState& menu, TypedKey key, AdminState* admin = nullptr) {
  TypingContext context;
  context.admin = admin;
  return type_into_menu(menu, std::move(key), context);
}

// Typed one character a key, as a person types.
MaybeCommand type_each(MenuState& menu, std::string_view typed) {
  // Only the last key's answer is returned; a command from an earlier key would go unseen.
  MaybeCommand last;
  for (char c : typed) last = type(menu, text(std::string(1, c)));
  return last;
}

Command show(ShowFigureKind kind) { return command::Show{{kind, 0}}; }

// The whole search text has to be the word, with case and outer spaces ignored: " HEART " asks for
// the heart, while "hellos" asks for nothing.
TEST(SettingsSearch, HelloAndHeartAskForTheirShowsAndNothingElseDoes) {
  struct Case {
    std::string typed;
    MaybeCommand wanted;
  } cases[] = {
      {"Hello", show(ShowFigureKind::Hello)},
      {" HEART ", show(ShowFigureKind::Heart)},
      {"hEaRt", show(ShowFigureKind::Heart)},
      {"hellos", std::nullopt},
      {"hell", std::nullopt},
  };
  for (const Case& c : cases) {
    // A new menu for each case, because the search would otherwise still hold the previous case's
    // text.
    MenuState menu = on_settings();
    EXPECT_EQ(type(menu, text(c.typed)), c.wanted) << c.typed;
  }
  MenuState menu = on_settings();
  EXPECT_EQ(type_each(menu, "hello"), show(ShowFigureKind::Hello));  // the fifth key asks for it
}

TEST(SettingsSearch, TheSearchKeepsWhatWasTypedUntrimmed) {
  MenuState menu = on_settings();
  type_each(menu, " heart ");
  // Trimming serves only the comparison with the show words; the box keeps all seven characters.
  EXPECT_EQ(menu.settings_draft.search, " heart ");
}

// The pages cut what the search finds: a key that changes the search text starts them again; one
// that leaves it (Enter, an Escape that only closes Zazirav's bubble) keeps the page.
TEST(SettingsSearch, AKeyThatChangesTheSearchSetsThePageToZero) {
  struct Case {
    TypedKey key;
    std::string search;
    std::uint64_t page;
  };
  for (const Case& c : {Case{text("a"), "ab", 0}, Case{backspace, "ab", 0}, Case{escape, "ab", 0},
                        Case{ctrl_enter, "ab", 3}, Case{escape, "", 3}}) {
    MenuState menu = on_settings();
    menu.settings_draft.search = c.search;
    menu.page = 3;
    TypingContext context;
    // The hook reports a bubble each time it is asked. With an empty search, Escape is spent on
    // it, so the page stays 3 and the menu stays open; without a bubble that Escape would close
    // the menu.
    context.hooks.drop_guide_words = [] { return true; };  // Zazirav's bubble is up
    type_into_menu(menu, c.key, context);
    EXPECT_EQ(menu.page, c.page) << "search " << c.search;
    EXPECT_TRUE(menu.open);
  }
}

TEST(SettingsSearch, HoldsFortyCharactersAndDropsTheRest) {
  MenuState menu = on_settings();
  type_each(menu, std::string(40, 'a'));
  type(menu, text("b"));
  EXPECT_EQ(menu.settings_draft.search, std::string(40, 'a'));

  MenuState twenty = on_settings();
  twenty.settings_draft.search = std::string(20, 'x');
  // Text that is too long is cut, not refused: 20 characters are there, so 20 of the 30 new ones
  // fit and the last 10 are dropped.
  type(twenty, text("\x01" + std::string(30, 'y')));  // the control character is not kept and does not count
  EXPECT_EQ(twenty.settings_draft.search, std::string(20, 'x') + std::string(20, 'y'));
}

TEST(SettingsSearch, EscapeEmptiesTheSearchThenUnwinds) {
  MenuState menu = on_settings();
  menu.settings_draft.search = "win";
  type(menu, escape);
  EXPECT_TRUE(menu.settings_draft.search.empty());
  EXPECT_TRUE(menu.open);
  type(menu, escape);
  EXPECT_FALSE(menu.open);
}

TEST(Passcode, EscapeEmptiesAFilledBoxAndUnwindsFromAnEmptyOne) {
  MenuState menu = on_settings();
  // With the Admin category locked, the passcode box takes the keys ahead of the settings search,
  // which has to stay empty so that a passcode never shows up there.
  menu.category = Category::Admin;
  AdminState admin;
  admin.kind = AdminKind::Locked;
  ASSERT_TRUE(menu_has_text_focus(menu, &admin));
  type(menu, text("secret"), &admin);
  EXPECT_EQ(admin.typed, "secret");
  EXPECT_TRUE(menu.settings_draft.search.empty());
  type(menu, escape, &admin);
  EXPECT_TRUE(admin.typed.empty());
  EXPECT_TRUE(menu.open);
  type(menu, escape, &admin);
  EXPECT_FALSE(menu.open);
}

// Enter hands the passcode to its check and the box says so; another Enter meanwhile starts none.
TEST(Passcode, EnterHandsThePasscodeToOneCheck) {
  MenuState menu = on_settings();
  menu.category = Category::Admin;
  AdminState admin;
  admin.kind = AdminKind::Locked;
  type(menu, text("guess"), &admin);
  // Here a plain Enter submits, unlike in the report, where it adds a line. No command comes back;
  // the passcode moves from typed to submitted.
  EXPECT_FALSE(type(menu, text("\n"), &admin));
  EXPECT_TRUE(admin.typed.empty());
  EXPECT_EQ(admin.submitted, "guess");
  EXPECT_TRUE(admin.checking);
  EXPECT_EQ(admin.note, "checking…");
  // Typing goes on during the check, but the second Enter must not replace the "guess" that was
  // handed over.
  type(menu, text("again"), &admin);
  EXPECT_FALSE(type(menu, text("\n"), &admin));
  EXPECT_EQ(admin.submitted, "guess");
  // Handing a passcode over neither unlocks anything nor counts as a wrong try.
  EXPECT_EQ(admin.kind, AdminKind::Locked);
  EXPECT_EQ(admin.wrong_tries, 0u);
}

MenuState with_report() {
  MenuState menu;
  open_menu_place(menu, Place::Aquarium);
  menu.report.open = true;
  menu.report.form.draft.kind = ReportKind::Idea;
  return menu;
}

TEST(Report, APlainEnterAddsALineFeedAndCtrlEnterSends) {
  MenuState menu = with_report();
  ASSERT_TRUE(menu_has_text_focus(menu, nullptr));
  type_each(menu, "fish");
  type(menu, text("\n"));
  type_each(menu, "swim");
  EXPECT_EQ(menu.report.form.draft.text, "fish\nswim");
  const MaybeCommand sent = type(menu, ctrl_enter);
  // The command is compared with a whole draft, so the kind set in with_report has to be sent
  // along with the text.
  Draft draft;
  draft.kind = ReportKind::Idea;
  draft.text = "fish\nswim";
  EXPECT_EQ(sent, Command(command::Report{draft}));
  // Sending closes the form and empties the draft, whereas Escape closes it and keeps the text.
  EXPECT_FALSE(menu.report.open);
  EXPECT_TRUE(menu.report.form.draft.text.empty());
}

TEST(Report, CtrlEnterOnBlankTextSendsNothingAndEscapeKeepsTheText) {
  MenuState menu = with_report();
  // Spaces and a line feed count as blank, so Ctrl+Enter leaves the form open with its text.
  type(menu, text(" \n "));
  EXPECT_FALSE(type(menu, ctrl_enter));
  EXPECT_TRUE(menu.report.open);
  type(menu, escape);
  EXPECT_FALSE(menu.report.open);
  EXPECT_EQ(menu.report.form.draft.text, " \n ");
}

TEST(SchoolName, TakesPlainCharactersUpToTwentyFour) {
  MenuState menu;
  // The accented letter is two bytes in UTF-8; both are dropped, and so is the exclamation mark,
  // which leaves 10 characters. Of the 30 that follow, 14 fit before the limit of 24. The menu is
  // closed throughout: type_into_menu fills the name even so, and whether a box has the focus is a
  // separate question for menu_has_text_focus.
  type(menu, text("Reef-1 caf\xc3\xa9!"));
  EXPECT_EQ(menu.school.compose.name, "Reef-1 caf");
  type(menu, text(std::string(30, 'z')));
  EXPECT_EQ(menu.school.compose.name.size(), 24u);
  type(menu, backspace);
  EXPECT_EQ(menu.school.compose.name.size(), 23u);
}

TEST(SchoolName, WithTheMenuClosedNothingHasTheTextFocus) {
  MenuState menu;
  // The focus flag and a draft are both set, so the closed menu is the only reason for the answer
  // to be no.
  menu.school.compose.name_focus = true;
  menu.school.compose.fish = std::vector<SchoolMember>{{3, 1}};
  EXPECT_FALSE(menu_has_text_focus(menu, nullptr));
}

TEST(DiveAndPicker, EachSearchKeepsNameCharactersAndLetsGo) {
  MenuState menu;
  open_menu_place(menu, Place::Collection);
  menu.place_tab = PlaceTab::Dive;
  menu.dive.filter.search_focused = true;
  ASSERT_TRUE(menu_has_text_focus(menu, nullptr));
  type(menu, text("O'Brien's fish!"));
  EXPECT_EQ(menu.dive.filter.search, "O'Brien's fish");
  // Enter lets go of the dive search and keeps its text.
  type(menu, text("\n"));
  EXPECT_FALSE(menu.dive.filter.search_focused);
  EXPECT_EQ(menu.dive.filter.search, "O'Brien's fish");

  open_menu_place(menu, Place::Aquarium);
  menu.place_tab = PlaceTab::School;
  menu.school.picker_search_focus = true;
  type(menu, text("goby"));
  EXPECT_EQ(menu.school.picker_search, "goby");
  // Escape takes two steps in the picker: the first empties the text and keeps the focus, the
  // second gives up the focus.
  type(menu, escape);
  EXPECT_TRUE(menu.school.picker_search.empty());
  EXPECT_TRUE(menu.school.picker_search_focus);
  type(menu, escape);
  EXPECT_FALSE(menu.school.picker_search_focus);
}

// No focused control at all leaves the keys with the search box, and so does focus on the search
// itself; focus on another control takes them away.
TEST(TextFocus, AFocusedControlThatIsNoTextBoxTakesTheKeysAway) {
  MenuState menu = on_settings();
  EXPECT_TRUE(menu_has_text_focus(menu, nullptr));
  menu.controls.focus = control_id(act::Search{});
  EXPECT_TRUE(menu_has_text_focus(menu, nullptr));
  menu.controls.focus = control_id(act::HoverCog{});
  EXPECT_FALSE(menu_has_text_focus(menu, nullptr));
}

TEST(GoBack, BubbleThenCardThenMenuThenNothing) {
  MenuState menu;
  open_menu_place(menu, Place::Collection);
  menu.card = 4;
  menu.pending = Confirmation{};
  // Each call closes one thing and returns true; false means nothing was left to close.
  EXPECT_TRUE(go_back_one_step(menu, {}));
  EXPECT_FALSE(menu.pending);
  EXPECT_TRUE(menu.card);
  EXPECT_TRUE(go_back_one_step(menu, {}));
  EXPECT_FALSE(menu.card);
  EXPECT_TRUE(menu.open);
  EXPECT_TRUE(go_back_one_step(menu, {}));
  EXPECT_FALSE(menu.open);
  EXPECT_FALSE(go_back_one_step(menu, {}));
}

TEST(GoBack, CreditsGoesToAboutThenToNoInfoPage) {
  MenuState menu = on_settings();
  menu.settings_page = SettingsPage::Credits;
  menu.page = 2;
  EXPECT_TRUE(go_back_one_step(menu, {}));
  EXPECT_EQ(menu.settings_page, SettingsPage::About);
  // Going back to About also returns to its first page, since page 2 belonged to Credits.
  EXPECT_EQ(menu.page, 0u);
  EXPECT_TRUE(go_back_one_step(menu, {}));
  EXPECT_EQ(menu.settings_page, SettingsPage::Settings);
  EXPECT_TRUE(menu.open);
}

TEST(GoBack, ZaziravsWordsAndTheNotedFishGoBeforeTheSelection) {
  MenuState menu;
  menu.selected = "fish-3";
  int words = 1, noted = 1;
  // Each hook says yes once, as its counter falls from 1 to 0. The first step is used up by the
  // words, the second by the noted fish, the third clears the selection, and the fourth finds
  // nothing.
  UnwindHooks hooks{[&] { return words-- > 0; }, [&] { return noted-- > 0; }};
  EXPECT_TRUE(go_back_one_step(menu, hooks));
  EXPECT_TRUE(menu.selected);
  EXPECT_TRUE(go_back_one_step(menu, hooks));
  EXPECT_TRUE(menu.selected);
  EXPECT_TRUE(go_back_one_step(menu, hooks));
  EXPECT_FALSE(menu.selected);
  EXPECT_FALSE(go_back_one_step(menu, hooks));
}

TEST(GoBack, LeavingAPlaceOtherThanTheAquariumDropsTheDraft) {
  MenuState menu = on_settings();
  menu.school.compose.fish = std::vector<SchoolMember>{{1, 1}, {2, 1}};
  // The single step closes the menu from Settings, and the draft's two entries go with it.
  go_back_one_step(menu, {});
  EXPECT_FALSE(menu.school.compose.fish);
}

}  // namespace
}  // namespace kelvane
