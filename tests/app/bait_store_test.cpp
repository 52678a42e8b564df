/*
 * Calls the bait file's reader and writer directly on a temporary folder. Each load is checked
 * twice: by which alternative the BaitLoad holds (fresh, loaded, set aside or off) and by the
 * bytes left on disk. The time passed in becomes the stamp in a set-aside file's name, so the
 * tests can predict that name exactly.
 */
#include "app/bait_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "temp_folder.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// `temp` has to stay above `bait`, whose path is built from it. The seed is a member because a
// load may change it, and a test can then look at the new value.
struct Folder {
  TempFolder temp;
  fs::path bait = temp.path() / "bait";
  std::uint64_t seed = 99;
  BaitLoad load(std::uint64_t now = 1700000000) { return read_bait_file(bait, now, seed); }
};

TEST(BaitStore, NoFileStartsWithOnePlainWormAndWritesIt) {
  Folder folder;
  const BaitLoad load = folder.load();
  ASSERT_TRUE(std::holds_alternative<BaitFresh>(load));
  const BaitState& state = std::get<BaitFresh>(load).state;
  EXPECT_EQ(state.held[0], 1u);
  // The clock starts at a drawn value from 7,200,000 up to but not including 10,800,000, so the
  // test checks the range first and then that the file holds the same number.
  EXPECT_GE(state.chest_clock, 7200000u);
  EXPECT_LT(state.chest_clock, 10800000u);
  EXPECT_EQ(file_bytes(folder.bait), "quorl bait 2\nheld plain 1\nclock " + std::to_string(state.chest_clock) + "\n");
  EXPECT_NE(folder.seed, 99u);
  // The second load finds the file that the first one wrote, so it is loaded and no longer fresh.
  EXPECT_TRUE(std::holds_alternative<BaitLoaded>(folder.load()));
}

TEST(BaitStore, ADamagedFileIsKeptAndTheBaitStartsAgain) {
  Folder folder;
  // The two good lines take 21 bytes and the blank ones 4096, 4117 in all, so only the size can be
  // the reason for the refusal.
  const std::string damaged = "quorl bait 2\nclock 1\n" + std::string(4096, '\n');
  // All three passes use the stamp 1234 in the same folder, so the kept names would collide. The
  // suffixes -1 and -2 keep an earlier set-aside file from being replaced.
  for (const std::string suffix : {"", "-1", "-2"}) {
    write_file_bytes(folder.bait, damaged);
    const BaitLoad load = folder.load(1234);
    ASSERT_TRUE(std::holds_alternative<BaitSetAside>(load));
    const auto& aside = std::get<BaitSetAside>(load);
    EXPECT_EQ(aside.kept, folder.temp.path() / ("bait.unreadable-1234" + suffix));
    EXPECT_EQ(aside.message, folder.bait.string() + ": over 4096 bytes");
    EXPECT_EQ(file_bytes(aside.kept), damaged);
    // All seven counts are zero after a restart, and a zero count gets no held line, which leaves
    // only the header and the clock in the file.
    EXPECT_EQ(aside.state.held, (std::array<std::uint32_t, 7>{}));
    EXPECT_EQ(file_bytes(folder.bait), "quorl bait 2\nclock " + std::to_string(aside.state.chest_clock) + "\n");
  }
}

TEST(BaitStore, ALaterFileTurnsBaitOffAndStays) {
  Folder folder;
  write_file_bytes(folder.bait, "quorl bait 3\nheld plain 5\n");
  const BaitLoad load = folder.load();
  ASSERT_TRUE(std::holds_alternative<BaitOff>(load));
  EXPECT_EQ(std::get<BaitOff>(load).message, folder.bait.string() + ": version 3, from a later Kelvane: bait is off this run");
  EXPECT_EQ(file_bytes(folder.bait), "quorl bait 3\nheld plain 5\n");
}

TEST(BaitStore, WhatCannotBeWrittenOrKeptTurnsBaitOff) {
  // A path under a regular file can be neither read, set aside nor written, for root too.
  Folder folder;
  write_file_bytes(folder.temp.path() / "file", "not a folder\n");
  folder.bait = folder.temp.path() / "file" / "bait";
  const BaitLoad kept = folder.load();
  ASSERT_TRUE(std::holds_alternative<BaitOff>(kept));
  const std::string& message = std::get<BaitOff>(kept).message;
  // The message carries two failures, the read's and then the set-aside's in brackets. The second
  // one's wording is left open.
  EXPECT_TRUE(message.starts_with(folder.bait.string() + ": Not a directory, and it could not be kept (")) << message;
  EXPECT_TRUE(message.ends_with("): bait is off this run")) << message;
  EXPECT_EQ(file_bytes(folder.temp.path() / "file"), "not a folder\n");
}

TEST(BaitStore, AFreshFileThatCannotBeWrittenTurnsBaitOff) {
  Folder folder;
  // The whole-file save's temporary name taken by a folder: the save fails, for root too.
  fs::create_directory(folder.temp.path() / ("bait.tmp-" + std::to_string(::getpid())));
  // The load runs in this test's own process, so the process id in the folder's name matches the
  // one the save will use.
  const BaitLoad load = folder.load();
  ASSERT_TRUE(std::holds_alternative<BaitOff>(load));
  EXPECT_TRUE(std::get<BaitOff>(load).message.starts_with(folder.bait.string() + ": ")) << std::get<BaitOff>(load).message;
  EXPECT_FALSE(fs::exists(folder.bait));
}

TEST(BaitStore, TheRunsReadingSaysWhatItDid) {
  Folder folder;
  write_file_bytes(folder.bait, "\xff");
  // 55 is the stamp that ends up in the kept file's name below.
  const BaitForRun run = load_bait_for_run(folder.temp.path(), 7, 55);
  ASSERT_TRUE(run.state);
  EXPECT_EQ(run.path, folder.bait);
  EXPECT_EQ(run.notice, "kelvane: " + folder.bait.string() + ": stream did not contain valid UTF-8: kept as " +
                            folder.bait.string() + ".unreadable-55, starting the bait again\n");

  BaitState state;
  // Index 3 is written as `coast`. The clock is written even at 0, unlike a zero count.
  state.held[3] = 4;
  ASSERT_TRUE(write_bait(folder.bait, state));
  EXPECT_EQ(file_bytes(folder.bait), "quorl bait 2\nheld coast 4\nclock 0\n");
  EXPECT_EQ(load_bait_for_run(folder.temp.path(), 7, 56).state, state);
}

}  // namespace
}  // namespace kelvane
