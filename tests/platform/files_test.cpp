#include "platform/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "temp_folder.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) { return read_file(p).value_or("<unreadable>"); }

TEST(WithExtension, ReplacesOrAdds) {
  EXPECT_EQ(with_extension("d/settings", "tmp-4242"), fs::path("d/settings.tmp-4242"));
  EXPECT_EQ(with_extension("d/mcp.json", "tmp-4242"), fs::path("d/mcp.tmp-4242"));
  EXPECT_EQ(with_extension("d/a.b.c", "x"), fs::path("d/a.b.x"));
}

TEST(SaveFile, CreatesMissingFoldersPrivately) {
  TempFolder tmp;
  fs::path target = tmp.path() / "data" / "kelvane" / "settings";
  ASSERT_TRUE(save_file(target, "a=1\n"));
  EXPECT_EQ(slurp(target), "a=1\n");
  struct stat st;
  ASSERT_EQ(::stat((tmp.path() / "data").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Only the target is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()), 1);
}

TEST(SaveFile, OverwritesALeftoverTemporaryFile) {
  TempFolder tmp;
  fs::path target = tmp.path() / "mcp.json";
  fs::path temp = tmp.path() / ("mcp.tmp-" + std::to_string(process_id()));
  std::ofstream(temp) << "leftover from a crashed run with a long tail";
  ASSERT_TRUE(save_file(target, "{}"));
  EXPECT_EQ(slurp(target), "{}");
  EXPECT_TRUE(path_is_missing(temp));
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
  small.rlim_cur = 16;
  ::setrlimit(RLIMIT_FSIZE, &small);
  Status result = save_file(target, std::string(4096, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, old_handler);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().message, "File too large");
  EXPECT_EQ(slurp(target), "old");
  EXPECT_TRUE(path_is_missing(tmp.path() / ("settings.tmp-" + std::to_string(process_id()))));
}

TEST(SaveFile, FailedRenameKeepsTheTarget) {
  TempFolder tmp;
  fs::path target = tmp.path() / "collection";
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
  EXPECT_EQ(*set_aside_unreadable(tmp.path() / "catches.txt", 0), tmp.path() / "catches.unreadable-0");
  auto missing = set_aside_unreadable(tmp.path() / "prestige", 5);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message, "No such file or directory");
}

TEST(PathIsMissing, UnreadableFileIsNotMissing) {
  TempFolder tmp;
  fs::path f = tmp.path() / "locked";
  std::ofstream(f) << "x";
  fs::permissions(f, fs::perms::none);
  EXPECT_FALSE(path_is_missing(f));
  EXPECT_TRUE(path_is_missing(tmp.path() / "nothing"));
}

}  // namespace
}  // namespace kelvane
