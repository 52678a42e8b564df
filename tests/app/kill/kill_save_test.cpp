// Saves that survive a kill at any point: a child saves a player file in a loop and is killed with
// SIGKILL at random moments; after every kill the file reads whole as the old or the new content,
// and the temporary files the dead children leave are cleared by the next save.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "build_paths.h"
#include "kill_cases.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// Starts the child and returns once its first save is done (it writes one byte then).
pid_t start_child(const char* kind, const fs::path& file) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(ready[1], STDOUT_FILENO);
    ::close(ready[0]);
    ::close(ready[1]);
    const char* save_loop = kelvane::test::helper_binary();
    ::execl(save_loop, save_loop, kind, file.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(ready[1]);
  char byte = 0;
  while (pid > 0 && ::read(ready[0], &byte, 1) < 0 && errno == EINTR) {
  }
  ::close(ready[0]);
  return pid;
}

std::string file_text(const fs::path& file) { return kill_file_text(file); }

class KillSave : public ::testing::TestWithParam<KillCase> {};

TEST_P(KillSave, EveryKillLeavesTheOldOrTheNewFileWhole) {
  const KillCase& c = GetParam();
  TempFolder folder;
  const fs::path file = folder.path() / c.name;
  ASSERT_TRUE(c.save_first(file));
  const std::string first = c.text(false);
  const std::string second = c.text(true);
  ASSERT_NE(first, second);

  // The kills must also land after a second save: on a slow build (the sanitizers') one save may
  // take longer than the 3 ms a plain one waits, so the window follows how long a save takes here.
  int save_us = 0;
  {
    const pid_t pid = start_child(c.kind, file);
    ASSERT_GT(pid, 0);
    const auto began = std::chrono::steady_clock::now();
    while (file_text(file) != second && std::chrono::steady_clock::now() - began < std::chrono::seconds(10))
      std::this_thread::yield();
    save_us = int(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began).count());
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(c.save_first(file));
  }
  std::mt19937 random(20261213);
  std::uniform_int_distribution<int> wait_us(0, std::clamp(3 * save_us, 3000, 100000));
  constexpr int kills = 200;
  int saw_second = 0;
  for (int i = 0; i < kills; ++i) {
    pid_t pid = start_child(c.kind, file);
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(wait_us(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself at kill " << i;
    const std::string now = file_text(file);
    ASSERT_TRUE(now == first || now == second) << "kill " << i << " left:\n" << now;
    ASSERT_TRUE(c.reads(file)) << "kill " << i;
    saw_second += now == second;
    // Only the file and the temporary files of dead children are in the folder.
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      const std::string name = entry.path().filename().string();
      ASSERT_TRUE(name == c.name || name.find(".tmp-") != std::string::npos) << name;
    }
  }
  EXPECT_GT(saw_second, 0) << "no kill came after a save";

  // A later run's save clears what the dead children left.
  ASSERT_TRUE(c.save_first(file));
  int left = 0;
  for (const auto& entry : fs::directory_iterator(folder.path())) left += entry.path().filename() != c.name;
  EXPECT_EQ(left, 0);
  EXPECT_EQ(file_text(file), first);
}

INSTANTIATE_TEST_SUITE_P(PlayerFiles, KillSave, ::testing::ValuesIn(kill_cases()), [](const auto& info) {
  std::string name = info.param.kind;
  std::erase(name, '-');
  return name;
});

}  // namespace
}  // namespace kelvane
