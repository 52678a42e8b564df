/*
 * Exercises saving, setting aside and reading files in a fresh TempFolder per test, and checks the
 * outcome with read_file and the system's own stat calls. The save tests rest on one fact about
 * save_file: the contents go first to a sibling whose extension is "tmp-" and the process id. They
 * work out that name themselves, to plant something there beforehand or to see that nothing is
 * left. Several failures are compared by exact message, so rewording an error in the platform code
 * breaks tests here.
 */
#include "platform/files.h"
#include "platform/own_folder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "finishes_within.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// A failed read turns into a text that no test expects, so the comparison fails and prints it
// instead of the test dying on an empty result.
std::string slurp(const fs::path& p) { return read_file(p).value_or("<unreadable>"); }

TEST(WithExtension, ReplacesOrAdds) {
  EXPECT_EQ(with_extension("d/settings", "tmp-4242"), fs::path("d/settings.tmp-4242"));
  EXPECT_EQ(with_extension("d/mcp.json", "tmp-4242"), fs::path("d/mcp.tmp-4242"));
  // Just the part after the last dot gives way, so "a.b.c" keeps its "a.b".
  EXPECT_EQ(with_extension("d/a.b.c", "x"), fs::path("d/a.b.x"));
}

TEST(SaveFile, CreatesMissingFoldersPrivately) {
  TempFolder tmp;
  fs::path target = tmp.path() / "data" / "kelvane" / "settings";
  ASSERT_TRUE(save_file(target, "a=1\n"));
  EXPECT_EQ(slurp(target), "a=1\n");
  struct stat st;
  // "data" is the outermost folder the save had to make, so its mode shows that the parents are
  // private too. The mask drops the file type bits from st_mode.
  ASSERT_EQ(::stat((tmp.path() / "data").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Only the target is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()), 1);
}

// A folder another user made, or that others may write or swap, is never saved into, however the
// program came to name it.
TEST(SaveFile, NeverWritesInAFolderOthersOwnOrMayChange) {
  TempFolder tmp;
  const uid_t me = ::geteuid();
  struct Case {
    const char* folder;
    mode_t mode;
    bool foreign;
    // The folder that gets the mode or the owner, either the one saved into or its parent; the
    // error must name this one.
    const char* at_fault;
    std::string reason;
  };
  // One write bit is enough for a refusal: 0775 has only the group's, 0707 only the others'. In
  // the last row 0755 lets nobody else write, so the owner alone is the reason.
  const Case cases[] = {
      {"shared", 0775, false, "shared", "may be written by other users (mode 0775)"},
      {"open", 0707, false, "open", "may be written by other users (mode 0707)"},
      {"open-above/kelvane", 0777, false, "open-above", "may be written by every user and is not sticky (mode 0777)"},
      {"foreign", 0700, true, "foreign", "belongs to another user (uid 65534)"},
      {"foreign-above/kelvane", 0755, true, "foreign-above", "belongs to another user (uid 65534)"},
  };
  for (const Case& c : cases) {
    if (c.foreign && me != 0) continue;  // only root can give a folder away
    const fs::path folder = tmp.path() / c.folder;
    const fs::path at_fault = tmp.path() / c.at_fault;
    fs::create_directories(folder);
    // The mode given to a new folder is cut by the umask; chmod sets it exactly, which the mode in
    // the expected message needs.
    ASSERT_EQ(::chmod(at_fault.c_str(), c.mode), 0);
    if (c.foreign) {
      ASSERT_EQ(::chown(at_fault.c_str(), 65534, 65534), 0);
    }
    const Status saved = save_file(folder / "settings", "a=1\n");
    ASSERT_FALSE(saved) << c.folder;
    EXPECT_EQ(saved.error().message, at_fault.string() + " " + c.reason);
    // Empty means that the refused save left no temporary behind either.
    EXPECT_TRUE(fs::is_empty(folder)) << c.folder;
  }
  // A sticky folder every user may write, like /tmp, is fine above one's own.
  const fs::path sticky = tmp.path() / "sticky";
  fs::create_directories(sticky);
  ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
  // "kelvane" does not exist yet and is made by the save. In a sticky folder other ordinary users
  // cannot rename or delete it, which is why the parent's open mode does no harm.
  EXPECT_TRUE(save_file(sticky / "kelvane" / "settings", "a=1\n"));
  // The check also passes for a path whose last two folders are still to be made.
  EXPECT_TRUE(check_own_folder(tmp.path() / "not-yet" / "made"));
}

TEST(SaveFile, OverwritesALeftoverTemporaryFile) {
  TempFolder tmp;
  fs::path target = tmp.path() / "mcp.json";
  // The extension is replaced, not appended, so the name is "mcp.tmp-" and the id, without "json".
  fs::path temp = tmp.path() / ("mcp.tmp-" + std::to_string(process_id()));
  // The leftover is longer than "{}", so writing over it without truncating would leave its tail
  // in the target.
  std::ofstream(temp) << "leftover from a crashed run with a long tail";
  ASSERT_TRUE(save_file(target, "{}"));
  EXPECT_EQ(slurp(target), "{}");
  EXPECT_TRUE(path_is_missing(temp));
}

// A link planted at the temporary name (by anyone who can write the folder) is removed, never
// followed: the secret goes to the target alone, 0600.
TEST(SaveFile, ALinkPlantedAtTheTemporaryNameGetsNothing) {
  TempFolder tmp;
  const fs::path target = tmp.path() / "mcp.json";
  const fs::path elsewhere = tmp.path() / "elsewhere";
  std::ofstream(elsewhere) << "theirs";
  fs::create_symlink(elsewhere, tmp.path() / ("mcp.tmp-" + std::to_string(process_id())));
  ASSERT_TRUE(save_file(target, "token"));
  EXPECT_EQ(slurp(target), "token");
  EXPECT_EQ(slurp(elsewhere), "theirs");
  struct stat st;
  // lstat looks at the name itself; stat would follow a link and report the regular file behind
  // it.
  ASSERT_EQ(::lstat(target.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(SaveFile, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
  TempFolder tmp;
  fs::path target = tmp.path() / "settings";
  ASSERT_TRUE(save_file(target, "old"));
  // A file size limit makes the write fail part-way, as a full disk would.
  auto old_handler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit saved;
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // Only the soft limit is lowered, since a process without privileges could not raise the hard
  // one again.
  small.rlim_cur = 16;
  ::setrlimit(RLIMIT_FSIZE, &small);
  // With SIGXFSZ ignored, going past the limit fails with EFBIG instead of killing the process.
  // The first 16 of the 4096 bytes still fit, so the temporary exists when the error comes.
  Status result = save_file(target, std::string(4096, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, old_handler);
  // The checks wait until the limit and the handler are restored: a failing ASSERT returns at once
  // and would leave both in place for later tests.
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().message, "File too large");
  EXPECT_EQ(slurp(target), "old");
  EXPECT_TRUE(path_is_missing(tmp.path() / ("settings.tmp-" + std::to_string(process_id()))));
}

TEST(SaveFile, FailedRenameKeepsTheTarget) {
  TempFolder tmp;
  fs::path target = tmp.path() / "collection";
  // A file cannot be renamed over a folder, so the write itself can succeed and the last step
  // still fails.
  fs::create_directories(target / "inside");
  Status result = save_file(target, "new");
  ASSERT_FALSE(result);
  EXPECT_TRUE(fs::is_directory(target / "inside"));
  EXPECT_TRUE(path_is_missing(tmp.path() / ("collection.tmp-" + std::to_string(process_id()))));
}

TEST(SetAside, TakesTheFirstFreeName) {
  TempFolder tmp;
  fs::path target = tmp.path() / "collection";
  std::ofstream(target) << "first";
  // The time is an argument, so repeating it forces the names to collide: the plain one first,
  // then "-1", then "-2". Each call moves the target away, and the next ofstream makes a new one.
  auto first = set_aside_unreadable(target, 1765500000);
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, tmp.path() / "collection.unreadable-1765500000");
  std::ofstream(target) << "second";
  auto second = set_aside_unreadable(target, 1765500000);
  ASSERT_TRUE(second);
  EXPECT_EQ(*second, tmp.path() / "collection.unreadable-1765500000-1");
  std::ofstream(target) << "third";
  EXPECT_EQ(*set_aside_unreadable(target, 1765500000), tmp.path() / "collection.unreadable-1765500000-2");
  EXPECT_EQ(slurp(*first), "first");
  EXPECT_EQ(slurp(*second), "second");
  EXPECT_TRUE(path_is_missing(target));

  std::ofstream(tmp.path() / "catches.txt") << "x";
  // The old extension is lost, as "catches.txt" becomes "catches.unreadable-0".
  EXPECT_EQ(*set_aside_unreadable(tmp.path() / "catches.txt", 0), tmp.path() / "catches.unreadable-0");
  auto missing = set_aside_unreadable(tmp.path() / "prestige", 5);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message, "No such file or directory");
}

TEST(ReadFile, OnlyARegularFileIsRead) {
  using namespace std::chrono_literals;
  TempFolder tmp;
  fs::path fifo = tmp.path() / "catches";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A FIFO with nobody at its other end once blocked the start-up for good; a device is no file either.
  for (const fs::path& path : {fifo, fs::path("/dev/null")}) {
    // The path is captured by value because a blocked call lives on in its detached thread after
    // this loop has ended.
    auto whole = finishes_within(5s, [path] { return read_file(path); });
    auto capped = finishes_within(5s, [path] { return read_file_capped(path, 16); });
    // The outer optional says whether the call came back in time, the inner result whether it
    // could read.
    ASSERT_TRUE(whole && capped) << path << " blocked";
    ASSERT_FALSE(*whole) << path;
    EXPECT_EQ(whole->error().message, "not a regular file");
    ASSERT_FALSE(*capped) << path;
    EXPECT_EQ(capped->error().message, "not a regular file");
  }
  // A folder keeps the system's own text, and a missing file is still no error for the capped read.
  EXPECT_EQ(read_file(tmp.path()).error().message, "Is a directory");
  // Success with an empty optional gives nullopt here, while a failed read would give "error".
  EXPECT_EQ(read_file_capped(tmp.path() / "missing", 2).value_or("error"), std::nullopt);
}

TEST(PathIsMissing, UnreadableFileIsNotMissing) {
  TempFolder tmp;
  fs::path f = tmp.path() / "locked";
  std::ofstream(f) << "x";
  fs::permissions(f, fs::perms::none);
  // Finding a name needs permission on the folder, not on the file, so a file with no permissions
  // still counts as present.
  EXPECT_FALSE(path_is_missing(f));
  EXPECT_TRUE(path_is_missing(tmp.path() / "nothing"));
}

}  // namespace
}  // namespace kelvane
