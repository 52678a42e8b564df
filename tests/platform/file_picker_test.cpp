/*
 * Tests the file dialog by putting small shell scripts named zenity and kdialog on the PATH.
 * stand_in writes a script that records its arguments and prints a fixed answer, and args_of reads
 * the record back. The first tests call pick_attachment directly; the later ones go through
 * AttachmentPicker, which runs the dialog off the calling thread and hands its paths over once.
 */
#include "platform/file_picker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <fstream>
#include <thread>

#include "temp_folder.h"

namespace kelvane {
namespace {

using Paths = std::vector<std::filesystem::path>;

// A stand-in dialog that keeps its arguments (NUL-separated) and prints `out` with status `code`.
void stand_in(const std::filesystem::path& folder, const std::string& name, const std::string& out, int code) {
  const auto script = folder / name;
  // `out` becomes the format of the shell's printf, so a caller writes \\n in C++ to have the
  // script print a line feed. The script needs nothing from the PATH, which may hold its own
  // folder alone.
  std::ofstream(script) << "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"" << (folder / (name + ".args")).string()
                        << "\"\nprintf '" << out << "'\nexit " << code << "\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
}

// Starts with the program's name, so the result can be compared with a whole argv. Splitting at
// NUL keeps an argument that is itself a line feed in one piece.
std::vector<std::string> args_of(const std::filesystem::path& folder, const std::string& name) {
  const std::string all = file_bytes(folder / (name + ".args"));
  std::vector<std::string> args{name};
  std::size_t start = 0;
  for (std::size_t end; (end = all.find('\0', start)) != std::string::npos; start = end + 1)
    args.push_back(all.substr(start, end - start));
  return args;
}

TEST(PickAttachment, ZenityIsAskedForLineFeedSeparatedPathsAndAPipeInANameSurvives) {
  TempFolder folder;
  stand_in(folder.path(), "zenity", "/tmp/a|b.png\\n/tmp/notes.txt\\n", 0);
  stand_in(folder.path(), "kdialog", "/tmp/wrong.png\\n", 0);
  ScopedEnv path("PATH", folder.path().c_str());
  EXPECT_EQ(pick_attachment(), (Paths{"/tmp/a|b.png", "/tmp/notes.txt"}));
  EXPECT_EQ(args_of(folder.path(), "zenity"), zenity_picker_argv());
  EXPECT_EQ(zenity_picker_argv()[4], "\n");
  // No record of arguments means that kdialog was never run, as zenity had already answered.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "kdialog.args"));
}

TEST(PickAttachment, KdialogServesWithoutZenity) {
  TempFolder folder;
  stand_in(folder.path(), "kdialog", "/tmp/one.png\\n/tmp/two.log\\n", 0);
  ScopedEnv path("PATH", folder.path().c_str());
  EXPECT_EQ(pick_attachment(), (Paths{"/tmp/one.png", "/tmp/two.log"}));
  EXPECT_EQ(args_of(folder.path(), "kdialog"), kdialog_picker_argv());
}

TEST(PickAttachment, ACancelOrNoDialogGivesNoPaths) {
  TempFolder folder;
  ScopedEnv path("PATH", folder.path().c_str());
  // Neither dialog exists yet.
  EXPECT_EQ(pick_attachment(), Paths{});
  // Status 1 with no output plays a cancel. The kdialog beside it must not be tried next, or the
  // user would face a second dialog after closing the first.
  stand_in(folder.path(), "zenity", "", 1);
  stand_in(folder.path(), "kdialog", "/tmp/wrong.png\\n", 0);
  EXPECT_EQ(pick_attachment(), Paths{});
}

TEST(AttachmentPicker, PathsComeBackOnceOffTheCallingThread) {
  TempFolder folder;
  stand_in(folder.path(), "zenity", "/tmp/shot.png\\n", 0);
  ScopedEnv path("PATH", folder.path().c_str());
  AttachmentPicker picker;
  ASSERT_TRUE(picker.start());
  std::optional<Paths> paths;
  // Polls for about 10 seconds at most, 1000 rounds of 10 milliseconds.
  for (int i = 0; i < 1000 && !paths; ++i) {
    paths = picker.take();
    if (!paths) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(paths, Paths{"/tmp/shot.png"});
  EXPECT_FALSE(picker.take());
}

// The closing call wakes the taker once the paths are ready; a second dialog may follow.
TEST(AttachmentPicker, TheClosingCallComesWhenThePathsCanBeTaken) {
  TempFolder folder;
  stand_in(folder.path(), "zenity", "/tmp/a.png\\n", 0);
  ScopedEnv path("PATH", folder.path().c_str());
  AttachmentPicker picker;
  for (int round = 0; round < 2; ++round) {
    std::atomic<int> calls = 0;
    std::optional<Paths> seen;
    std::mutex mutex;
    ASSERT_TRUE(picker.start([&] {
      std::lock_guard lock(mutex);
      seen = picker.take();
      ++calls;
    }));
    for (int i = 0; i < 1000 && calls == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The count is raised while the callback holds the lock, so taking it here waits until the
    // callback has let go of `seen`.
    std::lock_guard lock(mutex);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, Paths{"/tmp/a.png"});
    // start() refuses while a dialog is open, so the next round has to wait for this one to close.
    for (int i = 0; i < 1000 && picker.open(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

TEST(AttachmentPicker, DroppingItClosesADialogStillOpen) {
  TempFolder folder;
  const auto script = folder.path() / "zenity";
  // With exec the shell becomes the sleep itself, so ending that one process leaves no child
  // behind.
  std::ofstream(script) << "#!/bin/sh\nexec sleep 30\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  // The system folders are added because this script has to find sleep.
  ScopedEnv path("PATH", (folder.path().string() + ":/usr/bin:/bin").c_str());
  const auto began = std::chrono::steady_clock::now();
  {
    AttachmentPicker picker;
    ASSERT_TRUE(picker.start());
    EXPECT_FALSE(picker.start());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // The script would sleep for 30 seconds, so finishing within 20 shows that the destructor ended
  // it rather than waited for it.
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(20));
}

}  // namespace
}  // namespace kelvane
