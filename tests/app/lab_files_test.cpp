// The catch lab's files on a real disk, through the live tuning's host: the request beside the
// tuning file, its answer and the lab spot saved whole, and the KELVANE_LAB switch.

#include <sys/stat.h>

#include <algorithm>
#include <chrono>

#include <gtest/gtest.h>

#include "app/lab_switch.h"
#include "app/tuning_host.h"
#include "stderr_capture.h"
#include "temp_folder.h"
#include "visitors/lab_effects.h"
#include "visitors/lab_request.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

class LabFilesTest : public ::testing::Test {
 protected:
  TempFolder temp;
  // The paths are kept as strings because the ScopedEnv members below take their c_str(), so both
  // strings must be declared before them.
  std::string tune_file = (temp.path() / "tune.toml").string();
  std::string state_folder = (temp.path() / "state").string();
  ScopedEnv tune{"KELVANE_TUNE", tune_file.c_str()};
  ScopedEnv playtest{"KELVANE_PLAYTEST", "1"};
  ScopedEnv state{"KELVANE_STATE", state_folder.c_str()};
  ScopedEnv lab{"KELVANE_LAB", nullptr};
  ScopedEnv old_lab{"QUORL_LAB", nullptr};
  // Must come after the ScopedEnv members: the host is built from the environment as it is at this
  // moment, and declared higher up it would miss the test's folders.
  SystemTuningHost host{read_env_switches()};
  fs::path request = temp.path() / "lab_fish.toml";

  // Writes the request with a last-write time of its own, so every rewrite is seen.
  void write_request(std::string_view text, int second) {
    write_file_bytes(request, text);
    // Only the difference between two calls counts. The starting point of the file clock depends
    // on the library, so the number is not to be read as a calendar date. Calls with 1 and 2 give
    // times one second apart, however quickly they follow each other.
    fs::last_write_time(request, fs::file_time_type(std::chrono::seconds(1'700'000'000 + second)));
  }
  // Only the named files, no temporary file left behind.
  std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::ranges::sort(names);
    return names;
  }
};

TEST_F(LabFilesTest, ARequestIsReadAndAnsweredBesideTheTuningFile) {
  ASSERT_EQ(lab_fish_path(host), request);
  LabPoller poller;
  write_request("seq = 1\nspecies = \"trout\"\n", 1);
  // A request already there at the first poll is taken as old and not carried out; only the
  // rewrite with a new time and seq 2 is returned.
  EXPECT_FALSE(poll_lab_request(poller, host, 0.5f)) << "there at start";
  write_request("seq = 2\nspecies = \"trout\"\npattern = \"dive\"\n", 2);
  const auto asked = poll_lab_request(poller, host, 0.5f);
  ASSERT_TRUE(asked);
  EXPECT_EQ(*asked, (LabRequest{2, "trout", "dive"}));

  mark_lab_applied(host, *asked, {true, "trout darting in dive"});
  // The answer is the request's seq, then "ok" for true, then the result's text.
  EXPECT_EQ(file_bytes(temp.path() / "lab_fish.toml.applied"), "2 ok trout darting in dive");
  EXPECT_EQ(names_in(temp.path()), (std::vector<std::string>{"lab_fish.toml", "lab_fish.toml.applied"}));
}

// The first poll finds no file, so the FIFO appears as something new. A plain blocking open of a
// FIFO for reading waits until a writer comes, and none does here, so such an open would hang the
// test.
TEST_F(LabFilesTest, AFifoInPlaceOfTheRequestIsSilent) {
  LabPoller poller;
  EXPECT_FALSE(poll_lab_request(poller, host, 0.5f));
  ASSERT_EQ(::mkfifo(request.c_str(), 0600), 0);
  EXPECT_FALSE(poll_lab_request(poller, host, 0.5f));
}

// Standard error gets both lines, while the file is replaced at each call and holds only the last,
// with its number in front.
TEST_F(LabFilesTest, TheLabSpotKeepsTheLastLine) {
  StderrCapture capture;
  lab_spot(host, "first", 1);
  lab_spot(host, "second", 2);
  EXPECT_EQ(capture.text(), "kelvane lab: first\nkelvane lab: second\n");
  EXPECT_EQ(file_bytes(fs::path(state_folder) / "lab-spot.txt"), "2 second\n");
  EXPECT_EQ(names_in(state_folder), (std::vector<std::string>{"lab-spot.txt"}));
}

// One unknown id turns the whole list off, the good a1 included. The inner block ends the first
// capture before the second begins.
TEST_F(LabFilesTest, ABadLabSwitchLeavesTheLabOff) {
  {
    ScopedEnv set("KELVANE_LAB", "a1,x9");
    StderrCapture capture;
    EXPECT_FALSE(lab_from_environment(read_env_switches().lab).on);
    EXPECT_EQ(capture.text(),
              "kelvane: KELVANE_LAB: no lab idea x9: ids are a1 to c11, or a preset (off, shipped, subtle, "
              "default, firm, catch): running with the lab off\n");
  }
  ScopedEnv set("KELVANE_LAB", "a1, g3");
  StderrCapture capture;
  const LabState lab = lab_from_environment(read_env_switches().lab);
  EXPECT_TRUE(lab.on);
  // 0x801 is 0x800 + 0x001, so bits 11 and 0 are set for the two ids. The space after the comma
  // does no harm.
  EXPECT_EQ(lab.ideas, 0x801u);
  EXPECT_EQ(capture.text(), "");
}

}  // namespace
}  // namespace kelvane
