/*
 * Drives the report form's state without drawing it. A press goes through apply_report_action,
 * which changes the MenuState in place and returns a command only when the rest of the game has
 * something to do, such as taking a snapshot, picking files or sending the draft. Draft, notice
 * and thumbnail live together in menu.report.form, so one press can affect what the next one does,
 * and the tests check both the state and the returned command. The last tests fill the draft from
 * picked paths and from a list of strings.
 */
#include "menu/form/report_form.h"

#include <gtest/gtest.h>

#include <fstream>

#include "menu/form/attachment.h"
#include "settings/dials.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

using K = FeedbackAction::Kind;

MaybeCommand press(MenuState& menu, K kind, std::uint64_t value = 0) {
  return apply_report_action(menu, {kind, value});
}

Attachment file(std::string name) { return {name, name, 10}; }

TEST(ReportSizeText, KilobytesUpToOneMebibyteThenTenthsOfMegabytes) {
  // Kilobytes round up and never show less than 1: 1025 bytes give 2 KB and 0 gives 1 KB. From
  // 1048576 the text uses tenths: 1101005 / 1048576 is just over 1.05 and rounds to 1.1, while a
  // zero tenth is left off.
  const std::pair<std::uint64_t, std::string> cases[] = {
      {0, "1 KB"},          {1, "1 KB"},         {1025, "2 KB"},          {1048575, "1024 KB"},
      {1048576, "1 MB"},    {1572864, "1.5 MB"}, {8388608, "8 MB"},       {1101005, "1.1 MB"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(report_size_text(bytes), text) << bytes;
}

TEST(ReportAction, OpenFillsTheCrashTextOnlyForABugIntoAnEmptyText) {
  struct Case {
    std::uint64_t kind;
    bool crashed;
    std::string text;
    std::string after;
  } cases[] = {
      {0, true, "", std::string(crashed_text)},
      {0, true, "mine", "mine"},
      {0, false, "", ""},
      {1, true, "", ""},
  };
  for (const Case& c : cases) {
    MenuState menu;
    menu.report.bug_prompt = c.crashed;
    menu.report.form.draft.text = c.text;
    EXPECT_EQ(press(menu, K::Open, c.kind), MaybeCommand(command::Snapshot{}));
    EXPECT_TRUE(menu.report.open);
    EXPECT_EQ(static_cast<std::uint64_t>(menu.report.form.draft.kind), c.kind);
    EXPECT_EQ(menu.report.form.draft.text, c.after) << c.kind << c.crashed << c.text;
  }
}

TEST(ReportAction, OpeningTheSameKindAgainClosesAndOtherKindSwitches) {
  MenuState menu;
  press(menu, K::Open, 0);
  EXPECT_EQ(press(menu, K::Open, 1), MaybeCommand(command::Snapshot{}));
  EXPECT_EQ(menu.report.form.draft.kind, ReportKind::Idea);
  // Closing returns no command, because a new snapshot is only wanted when the form opens or
  // changes kind.
  EXPECT_EQ(press(menu, K::Open, 1), MaybeCommand());
  EXPECT_FALSE(menu.report.open);
}

TEST(ReportAction, LogFlipsFromTheKindsDefault) {
  for (ReportKind kind : {ReportKind::Bug, ReportKind::Idea}) {
    MenuState menu;
    menu.report.form.draft.kind = kind;
    // Before any press the switch shows the kind's default, on for a bug and off for an idea. The
    // first press must therefore flip the value shown, not a stored false.
    const bool shown = report_log_on(menu);
    EXPECT_EQ(shown, kind == ReportKind::Bug);
    press(menu, K::Log);
    EXPECT_EQ(report_log_on(menu), !shown);
    press(menu, K::Log);
    EXPECT_EQ(report_log_on(menu), shown);
  }
}

TEST(ReportAction, TwoGlassPressesLeaveOneLineAtTheEnd) {
  MenuState menu;
  menu.report.form.draft.text = "Fish stuck  \n";
  press(menu, K::Glass);
  // The text is now \"Fish stuck\", the glass line, then \"more words\". The second press has to
  // take the old line out of the middle before it adds the new one at the end, or the report would
  // carry two.
  menu.report.form.draft.text += "\nmore words";
  press(menu, K::Glass);
  const std::string line = glass_line_text(menu.settings_draft.glass.liquid, menu.settings_draft.glass.lens);
  EXPECT_EQ(menu.report.form.draft.text, "Fish stuck\nmore words\n" + line);

  MenuState blank;
  // Blank text is dropped whole, so the line does not start with an empty row.
  blank.report.form.draft.text = " \n ";
  press(blank, K::Glass);
  EXPECT_EQ(blank.report.form.draft.text, line);
}

TEST(ReportAction, GlassWithoutRoomLeavesTheTextAndSaysSo) {
  MenuState menu;
  // The glass line and its line feed no longer fit behind 3990 characters. The press leaves the
  // text whole instead of adding a cut line, and reports it through the notice.
  menu.report.form.draft.text = std::string(3990, 'a');
  press(menu, K::Glass);
  EXPECT_EQ(menu.report.form.draft.text, std::string(3990, 'a'));
  EXPECT_EQ(menu.report.form.notice, std::string(no_room_notice));
  press(menu, K::Kind, 1);
  EXPECT_FALSE(menu.report.form.notice);  // every action drops the notice
}

TEST(ReportAction, ShotNeedsAThumbnailAndDropRemovesTheRightItem) {
  MenuState menu;
  press(menu, K::Shot);
  EXPECT_FALSE(menu.report.form.draft.shot);
  EXPECT_EQ(menu.report.form.notice, std::string(no_shot_notice));
  // A thumbnail is what allows the shot to join; the pixel values do not matter here.
  menu.report.form.thumbnail.emplace(22 * 14 * 3, 0);
  press(menu, K::Shot);
  EXPECT_TRUE(menu.report.form.draft.shot);
  menu.report.form.draft.files = {file("a.png"), file("b.txt"), file("c.log")};
  // The press only asks for the file picker. The draft changes later, when the chosen paths come
  // back through add_picked_files.
  EXPECT_EQ(press(menu, K::File), MaybeCommand(command::PickFiles{}));
  press(menu, K::Drop, report_item_file(1));
  // Only two files are left by now, so index 7 is out of range and must change nothing.
  press(menu, K::Drop, report_item_file(7));
  EXPECT_EQ(menu.report.form.draft.files, (std::vector{file("a.png"), file("c.log")}));
  press(menu, K::Drop, report_item_shot);
  EXPECT_FALSE(menu.report.form.draft.shot);
}

TEST(ReportAction, BlankTextCannotBeSentAndSendResetsTheForm) {
  MenuState menu;
  menu.report.open = true;
  // A refused send returns no command and leaves the form open, so nothing typed is lost.
  for (std::string blank : {"", "   ", " \n\n \t"}) {
    menu.report.form.draft.text = blank;
    EXPECT_EQ(press(menu, K::Send), MaybeCommand());
    EXPECT_TRUE(menu.report.open);
  }
  menu.report.bug_prompt = true;
  menu.report.form.draft.text = "  Fish stuck\n";
  menu.report.form.draft.shot = true;
  menu.report.form.draft.log = false;
  menu.report.form.draft.files = {file("notes.txt")};
  // The command carries the trimmed text, without the leading spaces and the final line feed, and
  // the log choice as it was set.
  const Draft sent{ReportKind::Bug, "Fish stuck", true, false, {file("notes.txt")}};
  EXPECT_EQ(press(menu, K::Send), MaybeCommand(command::Report{sent}));
  EXPECT_FALSE(menu.report.open);
  // Sending a bug answers the crash prompt, so the flag goes; sending an idea leaves it, as the
  // next test shows.
  EXPECT_FALSE(menu.report.bug_prompt);
  EXPECT_TRUE(menu.report.form.draft.text.empty());
  EXPECT_TRUE(menu.report.form.draft.files.empty());
  EXPECT_FALSE(menu.report.form.draft.shot);
  EXPECT_FALSE(menu.report.form.draft.log);
}

TEST(ReportAction, SendingAnIdeaKeepsTheCrashFlag) {
  MenuState menu;
  menu.report.bug_prompt = true;
  menu.report.form.draft.kind = ReportKind::Idea;
  menu.report.form.draft.text = "more fish";
  press(menu, K::Send);
  EXPECT_TRUE(menu.report.bug_prompt);
  // The reset puts the kind back to Bug, whatever was sent.
  EXPECT_EQ(menu.report.form.draft.kind, ReportKind::Bug);
}

// Five files picked at once into an empty draft: the first three join, the rest are refused and the
// last refusal is the notice; a refused path between accepted ones does not stop the later ones.
TEST(AddPickedFiles, FivePickedFilesGiveThreeAndTheNotice) {
  TempFolder folder;
  std::vector<std::filesystem::path> paths;
  for (const char* name : {"a.png", "b.txt", "c.log", "d.json", "e.mp4"}) {
    paths.push_back(folder.path() / name);
    // Writes the name as content, so the files exist and are not empty when they are checked.
    std::ofstream(paths.back()) << name;
  }
  MenuState menu;
  add_picked_files(menu, paths);
  ASSERT_EQ(menu.report.form.draft.files.size(), 3u);
  EXPECT_EQ(menu.report.form.draft.files[2].name, "c.log");
  EXPECT_EQ(menu.report.form.notice, attachment_message(AttachmentRefusal::TooMany));

  MenuState mixed;
  // The refused path stands in the middle: the file after it must still join, and its success must
  // not clear the notice.
  add_picked_files(mixed, std::vector{paths[0], folder.path() / "notes.bak", paths[1]});
  EXPECT_EQ(mixed.report.form.draft.files.size(), 2u);
  EXPECT_EQ(mixed.report.form.notice, attachment_message(AttachmentRefusal::WrongKind));
  // The next form action drops the notice.
  press(mixed, K::Kind, 1);
  EXPECT_FALSE(mixed.report.form.notice);
}

TEST(AttachFromList, ShotsAndMadeUpFiles) {
  struct Case {
    std::vector<std::string> list;
    bool thumbnail;
    bool shot;
    std::vector<std::pair<std::string, std::uint64_t>> files;
  } cases[] = {
      {{"frame", "shot"}, true, true, {}},
      {{"shot", "frame"}, true, false, {}},
      {{"notes.txt:1200"}, false, false, {{"notes.txt", 1200}}},
      {{"notes.txt"}, false, false, {{"notes.txt", 0}}},
      {{"notes.txt:12kb"}, false, false, {{"notes.txt", 0}}},
      {{"a:b:3"}, false, false, {{"a", 0}}},
      {{"x.png:+7", "y.log:+", "z.txt:99999999999999999999"}, false, false, {{"x.png", 7}, {"y.log", 0}, {"z.txt", 0}}},
  };
  for (const Case& c : cases) {
    MenuState menu;
    attach_from_list(menu, c.list);
    EXPECT_EQ(menu.report.form.thumbnail.has_value(), c.thumbnail);
    if (menu.report.form.thumbnail) {
      EXPECT_EQ(menu.report.form.thumbnail->size(), 22u * 14u * 3u);
    }
    EXPECT_EQ(menu.report.form.draft.shot, c.shot);
    std::vector<std::pair<std::string, std::uint64_t>> files;
    for (const Attachment& f : menu.report.form.draft.files) files.emplace_back(f.name, f.size);
    EXPECT_EQ(files, c.files) << c.list.front();
  }
}

}  // namespace
}  // namespace kelvane
