#include "app/tuning_host.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <future>

#include <gtest/gtest.h>

#include "stderr_capture.h"
#include "temp_folder.h"
#include "tuning/live_tune.h"
#include "tuning/tune_text.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// No tuning file named, test mode off, no older-name fallbacks, no test data folder.
class TuningHostTest : public ::testing::Test {
 protected:
  TempFolder temp;
  ScopedEnv tune{"KELVANE_TUNE", nullptr};
  ScopedEnv old_tune{"QUORL_TUNE", nullptr};
  ScopedEnv playtest{"KELVANE_PLAYTEST", nullptr};
  ScopedEnv old_playtest{"QUORL_PLAYTEST", nullptr};
  ScopedEnv state{"KELVANE_STATE", nullptr};
  ScopedEnv old_state{"QUORL_STATE", nullptr};
  SystemTuningHost host{read_env_switches()};
};

// Runs `work` on a thread of its own. When it has not finished after five seconds (an open waiting
// for a writer at the FIFO's other end), the FIFO is opened for writing so that it can finish, and
// the answer is false.
template <class F>
bool finishes_without_a_writer(const fs::path& fifo, F work) {
  auto running = std::async(std::launch::async, work);
  if (running.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return true;
  int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  if (fd >= 0) ::close(fd);
  running.wait();
  return false;
}

TEST_F(TuningHostTest, ReadsTheSwitchesFromTheEnvironment) {
  EXPECT_FALSE(host.tuning_file_variable().has_value());
  // The host keeps the switches the start-up read; these are read again for each case.
  const auto host_now = [] { return SystemTuningHost(read_env_switches()); };
  {
    ScopedEnv old("QUORL_TUNE", "/old.toml");
    EXPECT_EQ(host_now().tuning_file_variable(), "/old.toml");
    ScopedEnv empty("KELVANE_TUNE", "");
    EXPECT_EQ(host_now().tuning_file_variable(), "");
  }

  EXPECT_FALSE(host.test_mode());
  struct Case {
    const char* value;
    bool on;
  };
  for (Case c : {Case{"1", true}, Case{"true", true}, Case{"TRUE", true}, Case{"tRuE", true}, Case{" 1", false},
                 Case{"true ", false}, Case{"yes", false}, Case{"0", false}, Case{"tru", false}, Case{"", false}}) {
    ScopedEnv on("KELVANE_PLAYTEST", c.value);
    EXPECT_EQ(host_now().test_mode(), c.on) << '"' << c.value << '"';
  }

  ScopedEnv on("KELVANE_PLAYTEST", "1");
  ScopedEnv folder("KELVANE_STATE", temp.path().c_str());
  EXPECT_EQ(host_now().data_folder(), temp.path());
}

TEST_F(TuningHostTest, ReadsUpToTheCapAndNamesAMissingFile) {
  fs::path file = temp.path() / "x.toml";
  write_file_bytes(file, "zone = 30\n");
  EXPECT_EQ(host.read_file(file, 4).value(), "zone");
  EXPECT_EQ(host.read_file(file, 100).value(), "zone = 30\n");
  EXPECT_EQ(host.read_file(temp.path() / "none.toml", 100).error().message, "No such file or directory");
}

TEST_F(TuningHostTest, LastWriteTimeFollowsTheFile) {
  fs::path file = temp.path() / "x.toml";
  EXPECT_FALSE(host.last_write_time(file).has_value());
  write_file_bytes(file, "");
  auto later = fs::last_write_time(file) + std::chrono::seconds(2);
  fs::last_write_time(file, later);
  EXPECT_EQ(host.last_write_time(file), later);
}

TEST_F(TuningHostTest, AFifoIsRefusedWithoutWaitingForAWriter) {
  fs::path fifo = temp.path() / "tune.toml";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  Result<std::string> read = std::string("unread");
  EXPECT_TRUE(finishes_without_a_writer(fifo, [&] { read = host.read_file(fifo, 1024); }));
  EXPECT_FALSE(read.has_value());

  // The same through a live tuning named at it: the refusal, and the shipped tuning.
  ScopedEnv named("KELVANE_TUNE", fifo.c_str());
  SystemTuningHost named_host{read_env_switches()};  // with the switches just set
  StderrCapture cap;
  std::optional<Tune> tune;
  EXPECT_TRUE(finishes_without_a_writer(fifo, [&] { tune = LiveTune(named_host, live_tune_setup(named_host)).get(); }));
  EXPECT_TRUE(cap.text().starts_with(fmt::format("kelvane: catch tuning {} not used: ", fifo.string())));
  ASSERT_TRUE(tune.has_value());
  EXPECT_TRUE(compare_tunes(*tune, shipped_tune()));
}

TEST_F(TuningHostTest, AnEndlessDeviceIsRefusedNotReadWhole) {
  ScopedEnv named("KELVANE_TUNE", "/dev/zero");
  SystemTuningHost named_host{read_env_switches()};  // with the switches just set
  StderrCapture cap;
  LiveTune live(named_host, live_tune_setup(named_host));
  std::string said = cap.text();
  EXPECT_TRUE(said.starts_with("kelvane: catch tuning /dev/zero not used: ")) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_TRUE(compare_tunes(live.get(), shipped_tune()));
}

TEST_F(TuningHostTest, TestModeTakesThePlaytestFileAndMarksItWholly) {
  ScopedEnv on("KELVANE_PLAYTEST", "1");
  ScopedEnv folder("KELVANE_STATE", temp.path().c_str());
  fs::path file = temp.path() / "playtest" / "tune.toml";
  fs::create_directories(file.parent_path());
  write_file_bytes(file, "zone = 30\n");

  SystemTuningHost named_host{read_env_switches()};  // with the switches just set
  StderrCapture cap;
  LiveTune live(named_host, live_tune_setup(named_host));
  EXPECT_EQ(live.get().zone, 30.0f);
  EXPECT_EQ(cap.text(), fmt::format("kelvane: catch tuning from {}: {}\n", file.string(), dump_text(live.get())));
  EXPECT_EQ(file_bytes(temp.path() / "playtest" / "tune.toml.applied"), applied_marker_text("zone = 30\n"));
  // No temporary file is left beside the marker.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(file.parent_path())) ++files;
  EXPECT_EQ(files, 2);
}

}  // namespace
}  // namespace kelvane
