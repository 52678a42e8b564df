/*
 * Drives the live tuning against a host held in memory. live_tune_setup picks a file, the LiveTune
 * constructor loads it, and poll adds up step times until a look at the file is due, about once a
 * second; a changed write time then leads to a reload through read_file, while get and current
 * hand out the latest good tuning. The host's files and switches must be set before the LiveTune
 * is built if the first load is to see them, and take_lines empties the messages, so each later
 * check sees only the new ones.
 */
#include "tuning/live_tune.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "fake_tuning_host.h"
#include "tuning/tune_text.h"
#include "tuning_test_support.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using testing_support::FakeTuningHost;

// Moves on by one character after a hit, so overlapping hits count: "aa" in "aaa" gives 2.
int count_of(const std::string& text, std::string_view needle) {
  int n = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

// With the default step of 0.1, ten calls make one look at the file fall due.
void poll_times(LiveTune& live, int steps, float step = 0.1f) {
  for (int i = 0; i < steps; ++i) live.poll(step);
}

TEST(LiveTuneSetup, ChoosesTheFileFromTheHost) {
  FakeTuningHost host;
  EXPECT_FALSE(live_tune_setup(host).path.has_value());
  host.tune_variable = "";
  EXPECT_FALSE(live_tune_setup(host).path.has_value());
  host.tune_variable = "/some/x.toml";
  LiveTuneSetup named = live_tune_setup(host);
  EXPECT_EQ(named.path, fs::path("/some/x.toml"));
  EXPECT_FALSE(named.test_mode);

  // Test mode: the data folder's playtest/tune.toml, unless a file is named.
  host.playtest = true;
  host.folder = "/data";
  EXPECT_EQ(live_tune_setup(host).path, fs::path("/some/x.toml"));
  host.tune_variable = "";
  LiveTuneSetup playtest = live_tune_setup(host);
  EXPECT_EQ(playtest.path, fs::path("/data/playtest/tune.toml"));
  EXPECT_TRUE(playtest.test_mode);
  EXPECT_EQ(find_playtest_tune_path(host), fs::path("/data/playtest/tune.toml"));

  // Test mode without a data folder and without a named file: no file at all.
  host.folder.reset();
  LiveTuneSetup bare = live_tune_setup(host);
  EXPECT_FALSE(bare.path.has_value());
  EXPECT_TRUE(bare.test_mode);
  EXPECT_FALSE(find_playtest_tune_path(host).has_value());
}

TEST(LiveTune, WithoutAFileStaysShippedAndSilent) {
  FakeTuningHost host;
  LiveTune live(host, live_tune_setup(host));
  poll_times(live, 50);
  EXPECT_TRUE(compare_tunes(live.get(), shipped_tune()));
  EXPECT_EQ(host.take_lines(), "");
  EXPECT_EQ(host.reads(), 0);
  EXPECT_EQ(live.get_profiles_mode(), 0u);
}

TEST(LiveTune, AnnouncesANamedFileOnceAndSeesEditsOnTheTenthStep) {
  FakeTuningHost host;
  host.put("x.toml", "zone = 30\n");
  host.tune_variable = "x.toml";
  LiveTune live(host, live_tune_setup(host));
  EXPECT_EQ(live.get().zone, 30.0f);
  poll_times(live, 30);
  // Three looks fall due in these 30 steps, but only a load prints, so the constructor's line
  // stays the only one.
  EXPECT_EQ(host.take_lines(), fmt::format("kelvane: catch tuning from x.toml: {}\n", dump_text(live.get())));
  EXPECT_FALSE(host.file("x.toml.applied"));  // test mode is off

  host.put("x.toml", "zone = 40\n");
  // The last look fell on the 30th step, so nine more stop one short of the next.
  poll_times(live, 9);
  EXPECT_EQ(live.get().zone, 30.0f);
  // A reload must put a new Tune in place rather than write into this one, which the pointer keeps
  // alive.
  const std::shared_ptr<const Tune> before = live.current();
  live.poll(0.1f);
  EXPECT_EQ(live.get().zone, 40.0f);
  EXPECT_EQ(live.current()->zone, 40.0f);
  EXPECT_EQ(before->zone, 30.0f);  // a reader's tuning stays whole through the reload
  EXPECT_EQ(count_of(host.take_lines(), "kelvane: catch tuning from "), 1);
}

TEST(LiveTune, SixtyFrameStepsLookOnTheSixtyFirst) {
  FakeTuningHost host;
  host.put("t.toml", "zone = 30\n");
  LiveTune live(host, LiveTuneSetup{"t.toml", false});
  host.put("t.toml", "zone = 50\n");
  // Ten steps of 0.1 are enough for a look but sixty of 1/60 are not: the sum of the float steps
  // decides, not the nominal second.
  poll_times(live, 60, 1.0f / 60.0f);
  EXPECT_EQ(live.get().zone, 30.0f);
  live.poll(1.0f / 60.0f);
  EXPECT_EQ(live.get().zone, 50.0f);
}

TEST(LiveTune, ARewriteWithTheSameWriteTimeIsNotNoticed) {
  FakeTuningHost host;
  host.put("x.toml", "zone = 30\n");
  LiveTune live(host, LiveTuneSetup{"x.toml", false});
  host.put_keeping_time("x.toml", "zone = 50\n");
  poll_times(live, 30);
  EXPECT_EQ(live.get().zone, 30.0f);
  // The constructor's read only: the three looks compare write times and do not open the file.
  EXPECT_EQ(host.reads(), 1);
}

TEST(LiveTune, KeepsTheLastGoodTuningThroughFaultsAndDeletion) {
  FakeTuningHost host;
  host.put("x.toml", "zone = 30\n");
  LiveTune live(host, LiveTuneSetup{"x.toml", true});
  EXPECT_EQ(host.file("x.toml.applied"), applied_marker_text("zone = 30\n"));

  // Edited into text that does not read: refused, the tuning and the marker stay.
  host.put("x.toml", "zone = 30\nZone = 31\n");
  poll_times(live, 10);
  EXPECT_EQ(live.get().zone, 30.0f);
  EXPECT_EQ(host.file("x.toml.applied"), applied_marker_text("zone = 30\n"));
  // Not read again until it changes again.
  poll_times(live, 30);
  // One read by the constructor and one for the refused edit; the write time of a refused file is
  // remembered too, so later looks do not repeat the refusal.
  EXPECT_EQ(host.reads(), 2);

  // Deleted: one refusal, the tuning stays.
  host.remove("x.toml");
  poll_times(live, 30);
  EXPECT_EQ(live.get().zone, 30.0f);

  // Put back: read again.
  host.put("x.toml", "zone = 44\n");
  poll_times(live, 10);
  EXPECT_EQ(live.get().zone, 44.0f);
  EXPECT_EQ(host.file("x.toml.applied"), applied_marker_text("zone = 44\n"));

  std::string said = host.take_lines();
  // The bad edit and the deletion. The text counted next is a longer form of this one, so the
  // deletion is counted in both.
  EXPECT_EQ(count_of(said, "kelvane: catch tuning x.toml not used: "), 2) << said;
  EXPECT_EQ(count_of(said, "kelvane: catch tuning x.toml not used: No such file or directory\n"), 1) << said;
  EXPECT_EQ(count_of(said, "kelvane: catch tuning from "), 2) << said;
}

TEST(LiveTune, TestModeWaitsForTheDefaultFileAndMarksIt) {
  FakeTuningHost host;
  host.playtest = true;
  host.folder = "/data";
  fs::path file = "/data/playtest/tune.toml";

  LiveTune live(host, live_tune_setup(host));
  poll_times(live, 25);
  EXPECT_TRUE(compare_tunes(live.get(), shipped_tune()));
  // Two looks fall due in 25 steps, yet the missing file is reported once.
  EXPECT_EQ(host.take_lines(), "kelvane: catch tuning /data/playtest/tune.toml not used: No such file or directory\n");

  host.put(file, "");
  poll_times(live, 10);
  EXPECT_EQ(host.file("/data/playtest/tune.toml.applied"), "cbf29ce484222325");
  EXPECT_EQ(count_of(host.take_lines(), "kelvane: catch tuning from "), 1);
}

TEST(LiveTune, ReadersDoNotWaitForTheFileRead) {
  FakeTuningHost host;
  host.put("x.toml", "zone = 30\n");
  LiveTune live(host, LiveTuneSetup{"x.toml", false});
  host.put("x.toml", "zone = 40\n");

  // While the reload reads the file, another thread asks for the tuning.
  std::future<Tune> reader;
  bool answered = false;
  // Set after the constructor, so only the reload runs it, on the polling thread and in the middle
  // of read_file.
  host.during_read = [&] {
    // The future is declared outside the hook because the destructor of one from std::async waits
    // for its thread.
    reader = std::async(std::launch::async, [&] { return live.get(); });
    // If poll kept readers out during the read, this thread and the reader would wait for each
    // other; the time limit turns that into a failed check.
    answered = reader.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  };
  poll_times(live, 10);
  EXPECT_TRUE(answered) << "a reader waited for the file";
  // The reader got the tuning from before the reload, as the new one is put in place only after
  // the read.
  EXPECT_EQ(reader.get().zone, 30.0f);
  EXPECT_EQ(live.get().zone, 40.0f);
}

TEST(LoadTuningFile, PrintsTheNoticeThenTheValuesThenMarks) {
  FakeTuningHost host;
  host.put("x.toml", "type = \"dart\"\nzone = 30\n");
  auto tune = load_tuning_file(host, "x.toml", true);
  ASSERT_TRUE(tune.has_value());
  EXPECT_EQ(host.take_lines(),
            fmt::format("kelvane: catch tuning: ignored type (the tracking fight is retired; dart is the only "
                        "catch)\nkelvane: catch tuning from x.toml: {}\n",
                        dump_text(*tune)));
  EXPECT_EQ(host.file("x.toml.applied"), applied_marker_text("type = \"dart\"\nzone = 30\n"));
  // The marker is made from the file's bytes but is no copy: these 24 bytes give 16 characters.
  EXPECT_EQ(applied_marker_text("type = \"dart\"\nzone = 30\n").size(), 16u);

  // A marker that cannot be saved changes nothing and says nothing.
  host.refuse_saves = true;
  host.put("y.toml", "zone = 31\n");
  ASSERT_TRUE(load_tuning_file(host, "y.toml", true).has_value());
  EXPECT_EQ(count_of(host.take_lines(), "\n"), 1);

  host.put("x.toml", "zone = \"\xff\"\n");
  EXPECT_FALSE(load_tuning_file(host, "x.toml", true).has_value());
  EXPECT_EQ(host.take_lines(), "kelvane: catch tuning x.toml not used: the file is not valid UTF-8 text\n");

  EXPECT_FALSE(load_tuning_file(host, "none.toml", false).has_value());
  EXPECT_EQ(host.take_lines(), "kelvane: catch tuning none.toml not used: No such file or directory\n");
}

TEST(LoadTuningFile, RefusesAFileOverTheCap) {
  FakeTuningHost host;
  // A comment that fills the file to exactly the cap reads; one byte more does not.
  std::string full = "#" + std::string(tuning_file_max_bytes - 2, 'x') + "\n";
  // One hash, the cap less 2 and one line feed make exactly the cap.
  host.put("x.toml", full);
  EXPECT_TRUE(load_tuning_file(host, "x.toml", false).has_value());
  host.take_lines();
  host.put("x.toml", full + " ");
  EXPECT_FALSE(load_tuning_file(host, "x.toml", false).has_value());
  EXPECT_EQ(host.take_lines(), "kelvane: catch tuning x.toml not used: the file is over 1048576 bytes\n");
  // The host is never asked for more than one byte past the cap.
  EXPECT_EQ(host.last_cap(), tuning_file_max_bytes + 1);
}

TEST(LoadTuningFile, WritesAPathThatIsNotUtf8WithReplacementCharacters) {
  FakeTuningHost host;
  fs::path file = "bad\xff.toml";
  host.put(file, "zone = 30\n");
  ASSERT_TRUE(load_tuning_file(host, file, false).has_value());
  EXPECT_NE(host.take_lines().find("bad\xEF\xBF\xBD.toml: Tune { zone: 30.0"), std::string::npos);
  // The marker's path comes from the real path, not from the printed form, so it keeps the FF
  // byte.
  EXPECT_EQ(applied_marker_path(file), fs::path("bad\xff.toml.applied"));
}

TEST(ProfilesMode, NeedsProfilesAndTestModeOrAFile) {
  Tune tune = shipped_tune();
  EXPECT_EQ(profiles_mode(tune, true, true), 0u);
  tune.profiles = 2;
  EXPECT_EQ(profiles_mode(tune, false, false), 0u);
  EXPECT_EQ(profiles_mode(tune, true, false), 1u);
  EXPECT_EQ(profiles_mode(tune, false, true), 1u);
  // A 2 set straight into the Tune leaves mode 1, while a 2 read from a file is held to 1 and so
  // gives mode 2.
  tune.profiles_calm_trial = 2;
  EXPECT_EQ(profiles_mode(tune, true, false), 1u);
  tune.profiles_calm_trial = 1;
  EXPECT_EQ(profiles_mode(tune, true, false), 2u);
}

TEST(ProfilesMode, ALiveTuningAsksForTestModeAndTheNamedFileOnEveryCall) {
  FakeTuningHost host;
  host.put("x.toml", "profiles = 1\nprofiles_calm_trial = 2\n");
  host.tune_variable = "x.toml";
  LiveTune live(host, live_tune_setup(host));
  // A named file is enough without test mode; the file's 2 reaches the live tuning as 1.
  EXPECT_EQ(live.get_profiles_mode(), 2u);
  // Neither test mode nor a named file any more: off, whatever the tuning says.
  host.tune_variable = "";
  EXPECT_EQ(live.get_profiles_mode(), 0u);
  host.playtest = true;
  // No poll has run, so the tuning is still the loaded one; the change of mode comes from the
  // host's switches alone.
  EXPECT_EQ(live.get_profiles_mode(), 2u);
  // A named file counts whether or not it exists.
  host.playtest = false;
  host.tune_variable = "gone.toml";
  EXPECT_EQ(live.get_profiles_mode(), 2u);
}

}  // namespace
}  // namespace kelvane
