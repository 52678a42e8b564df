/*
 * Checks how the player's files are loaded and how a start-over closes a run, on real files in a
 * temporary folder. The loaders return the data together with a notice and a sign of whether the
 * run may write: an empty path for the collection, start_over for the prestige record. A
 * start-over saves the new prestige record and an empty collection and keeps the old collection as
 * a copy; start_over_command also resets the catch log and brings PlayerFiles in line with the
 * disk. Most failures are forced by putting a folder where a file has to go.
 */
#include "app/player_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/catch_log_file.h"
#include "app/launch_line.h"
#include "platform/files.h"
#include "stderr_capture.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// Counts the entries directly in the folder, folders included, so a test can show that no copy or
// temporary file was added.
std::size_t files_in(const fs::path& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

class PlayerFilesTest : public ::testing::Test {
 protected:
  fs::path collection() const { return temp.path() / "collection"; }
  fs::path prestige() const { return temp.path() / "prestige"; }
  // GoogleTest builds a new fixture for each test, so no test sees another's files.
  TempFolder temp;
};

TEST_F(PlayerFilesTest, ACollectionIsReadOrANewOneBegins) {
  // Without a path the status is still Read. It is the empty path, not the status, that tells the
  // caller there is nowhere to save.
  CollectionForRun none = load_collection(std::nullopt, 1);
  EXPECT_EQ(none.collection, Collection{});
  EXPECT_FALSE(none.path);
  EXPECT_EQ(none.status, CollectionStatus::Read);

  // A missing file is no fault: the path is kept, so the run can save there, and no notice is
  // given.
  CollectionForRun missing = load_collection(collection(), 1);
  EXPECT_EQ(missing.path, collection());
  EXPECT_FALSE(missing.notice);
  // The order differs between memory and file: {"koi", 5, 2} holds the time before the count,
  // while the line "caught koi 2 5" has the count first.
  ASSERT_TRUE(write_collection(collection(), Collection{{{"koi", 5, 2}}, {{"tuna", 1}}}));
  EXPECT_EQ(file_bytes(collection()), "quorl collection 2\ncaught koi 2 5\nseen tuna 1\n");
  CollectionForRun good = load_collection(collection(), 1);
  EXPECT_EQ(good.collection, (Collection{{{"koi", 5, 2}}, {{"tuna", 1}}}));
  EXPECT_EQ(good.status, CollectionStatus::Read);
  EXPECT_FALSE(good.notice);
}

TEST_F(PlayerFilesTest, ADamagedCollectionIsKeptAside) {
  const std::string damaged = "quorl collection 2\n\ncaught koi 0 5\n";
  write_file_bytes(collection(), damaged);
  CollectionForRun run = load_collection(collection(), 1765500000);
  // The number is load_collection's second argument, which makes the expected name exact.
  const fs::path kept = temp.path() / "collection.unreadable-1765500000";
  EXPECT_EQ(file_bytes(kept), damaged);
  // The damaged file is moved, not copied. Its old name is free, and since run.path still points
  // there, the new collection can be saved without covering the damaged one.
  EXPECT_FALSE(fs::exists(collection()));
  EXPECT_EQ(run.collection, Collection{});
  EXPECT_EQ(run.path, collection());
  EXPECT_EQ(run.status, CollectionStatus::SetAsideNew);
  EXPECT_EQ(run.notice, "kelvane: " + collection().string() + ": line 3: a bad or repeated species: kept as " +
                            kept.string() + ", starting a new collection\n");
}

TEST_F(PlayerFilesTest, ACollectionThatCannotBeSetAsideIsNeverSavedOver) {
  // A name so long that the set-aside name no longer fits the folder.
  const fs::path path = temp.path() / std::string(250, 'c');
  // A folder in the file's place makes the read fail. Its own name of 250 characters fits the
  // usual limit of 255, but with ".unreadable-77" added it comes to 264, so the rename fails as
  // well.
  fs::create_directories(path);
  CollectionForRun run = load_collection(path, 77);
  // With no path the run has nothing to save to, which is what protects data that could not be
  // moved away.
  EXPECT_FALSE(run.path);
  EXPECT_EQ(run.status, CollectionStatus::NotSaved);
  EXPECT_EQ(run.notice, "kelvane: " + path.string() +
                            ": Is a directory: could not set it aside (File name too long): this run's catches are "
                            "not saved\n");
  EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(PlayerFilesTest, ALaterCollectionIsLeftAsItIs) {
  // The second line is not in the form that version 2 uses. The notice speaks only of the version,
  // so a later format isn't mistaken for damage and set aside.
  const std::string later = "quorl collection 3\nkept koi whatever\n";
  write_file_bytes(collection(), later);
  CollectionForRun run = load_collection(collection(), 77);
  EXPECT_FALSE(run.path);
  EXPECT_EQ(run.status, CollectionStatus::LaterVersion);
  EXPECT_EQ(run.notice, "kelvane: " + collection().string() +
                            ": version 3, from a later Kelvane: this run's catches are not saved\n");
  EXPECT_EQ(file_bytes(collection()), later);
  EXPECT_EQ(files_in(temp.path()), 1u);
}

TEST_F(PlayerFilesTest, ThePrestigeRecord) {
  PrestigeForRun none = read_prestige(std::nullopt, 1);
  EXPECT_EQ(none.record, PrestigeRecord{});
  EXPECT_TRUE(none.start_over);
  // This reader takes the folder and finds the prestige file in it, unlike load_collection, which
  // takes the file's own path.
  PrestigeForRun missing = read_prestige(temp.path(), 1);
  EXPECT_EQ(missing.record, PrestigeRecord{});
  EXPECT_FALSE(missing.notice);
  write_file_bytes(prestige(), "quorl prestige 1\ncount 4\nrun 9 8 7\n");
  PrestigeForRun good = read_prestige(temp.path(), 1);
  // A count of 4 with a single run line is accepted: the count is read from its own line, not
  // worked out from the runs.
  EXPECT_EQ(good.record, (PrestigeRecord{{{9, 8, 7}}, 4}));
  EXPECT_TRUE(good.start_over);
  EXPECT_FALSE(good.notice);
}

TEST_F(PlayerFilesTest, ADamagedPrestigeRecordStartsAtZero) {
  write_file_bytes(prestige(), "quorl prestige 1\ncount x\n");
  PrestigeForRun run = read_prestige(temp.path(), 42);
  const fs::path kept = temp.path() / "prestige.unreadable-42";
  EXPECT_EQ(run.record, PrestigeRecord{});
  // The damaged record has been moved aside, so a start-over can write a new one without losing
  // it.
  EXPECT_TRUE(run.start_over);
  EXPECT_EQ(run.notice, "kelvane: " + prestige().string() + ": line 2: not `count N`: kept as " + kept.string() +
                            ", starting at prestige 0\n");
  EXPECT_EQ(file_bytes(kept), "quorl prestige 1\ncount x\n");
}

TEST_F(PlayerFilesTest, ALaterPrestigeRecordTurnsStartOverOff) {
  write_file_bytes(prestige(), "quorl prestige 2\ncount 9\n");
  PrestigeForRun run = read_prestige(temp.path(), 42);
  // The flag keeps a later start-over from writing this version's format over the newer file.
  EXPECT_FALSE(run.start_over);
  EXPECT_EQ(run.notice, "kelvane: " + prestige().string() +
                            ": version 2, from a later Kelvane: start-over is off for this run\n");
  EXPECT_EQ(file_bytes(prestige()), "quorl prestige 2\ncount 9\n");
  EXPECT_EQ(files_in(temp.path()), 1u);
}

TEST_F(PlayerFilesTest, AStartOverClosesTheRun) {
  const std::string full = "quorl collection 2\ncaught koi 3 5\n";
  write_file_bytes(collection(), full);
  // The record goes from count 0 to 1, and the copy of the old collection is named after the new
  // count. The collection file itself stays, cut down to its header line.
  auto next = start_over(temp.path(), PrestigeRecord{}, {100, 1, 0});
  ASSERT_TRUE(next) << next.error().message;
  EXPECT_EQ(*next, (PrestigeRecord{{{100, 1, 0}}, 1}));
  EXPECT_EQ(file_bytes(prestige()), "quorl prestige 1\ncount 1\nrun 100 1 0\n");
  EXPECT_EQ(file_bytes(collection()), "quorl collection 2\n");
  EXPECT_EQ(file_bytes(temp.path() / "collection.before-prestige-1"), full);

  // Two start-overs in one second give two runs of the same time.
  auto again = start_over(temp.path(), *next, {100, 0, 0});
  ASSERT_TRUE(again);
  // Equal times are not taken for a repeat: both runs are kept, in the order they were closed.
  EXPECT_EQ(again->runs, (std::vector<kelvane::Run>{{100, 1, 0}, {100, 0, 0}}));
}

TEST_F(PlayerFilesTest, ACopyNeverReplacesAnEarlierOne) {
  write_file_bytes(collection(), "quorl collection 2\ncaught koi 1 5\n");
  write_file_bytes(temp.path() / "collection.before-prestige-1", "earlier");
  write_file_bytes(temp.path() / "collection.before-prestige-1-1", "earlier still");
  // The plain name and the one ending in -1 are taken, so the copy gets the next free ending, -2.
  ASSERT_TRUE(start_over(temp.path(), PrestigeRecord{}, {}));
  EXPECT_EQ(file_bytes(temp.path() / "collection.before-prestige-1"), "earlier");
  EXPECT_EQ(file_bytes(temp.path() / "collection.before-prestige-1-1"), "earlier still");
  EXPECT_EQ(file_bytes(temp.path() / "collection.before-prestige-1-2"), "quorl collection 2\ncaught koi 1 5\n");
}

// The empty collection cannot be saved (its temporary name is taken by a folder): the prestige
// file goes back to what it was, so the record still matches the collection the game keeps.
TEST_F(PlayerFilesTest, AFailedStartOverPutsThePrestigeRecordBack) {
  // The name holds this process's id because start_over runs inside the test, so its writer uses
  // the same one. The inner folder keeps the blocking folder from being empty, so a simple remove
  // can't clear it away.
  const fs::path blocked = temp.path() / ("collection.tmp-" + std::to_string(process_id()));
  fs::create_directories(blocked / "in-the-way");
  const std::string old = "quorl prestige 1\ncount 3\n";
  write_file_bytes(prestige(), old);
  auto failed = start_over(temp.path(), PrestigeRecord{{}, 3}, {5, 1, 1});
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().message, collection().string() + ": Is a directory");
  EXPECT_EQ(file_bytes(prestige()), old);

  // With no record beforehand, putting things back means leaving no file, not a record with count
  // 0.
  fs::remove(prestige());
  ASSERT_FALSE(start_over(temp.path(), PrestigeRecord{}, {5, 1, 1}));
  EXPECT_FALSE(fs::exists(prestige()));
}

// A file far larger than the game writes is not read whole to be copied: the start-over stops.
TEST_F(PlayerFilesTest, AStartOverStopsAtAFileTooLargeToBeTheGames) {
  write_file_bytes(collection(), "quorl collection 2\ncaught koi 1 5\n");
  // One byte over the limit, 65537 in all. Growing a file this way fills it with zero bytes, so no
  // large text has to be written.
  fs::resize_file(collection(), collection_max_bytes + 1);
  auto refused = start_over(temp.path(), PrestigeRecord{}, {5, 1, 1});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message, collection().string() + ": over 65536 bytes");
  EXPECT_FALSE(fs::exists(prestige()));

  // Brings the collection back under its limit, so that the prestige record is now the file
  // refused. The text is 34 bytes long, which leaves 6 zero bytes after it.
  fs::resize_file(collection(), 40);
  write_file_bytes(prestige(), "quorl prestige 1\ncount 3\n");
  fs::resize_file(prestige(), prestige_max_bytes + 1);
  refused = start_over(temp.path(), PrestigeRecord{{}, 3}, {5, 1, 1});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message, prestige().string() + ": over 65536 bytes");
  // Still 40 bytes: an emptied collection would be the 19 bytes of its header line.
  EXPECT_EQ(fs::file_size(collection()), 40u);
}

TEST_F(PlayerFilesTest, TheStartOverCommand) {
  write_file_bytes(collection(), "quorl collection 2\ncaught whale-shark 1 5\n");
  write_file_bytes(temp.path() / "catches", "quorl catches 1\ncatch whale-shark 900.0 5\n");
  PlayerFiles files;
  files.collection = Collection{{{"whale-shark", 5, 1}}, {}};
  // Memory holds the size in tenths: 9000 here is the 900.0 in the file.
  files.catch_log = {{"whale-shark", 5, 9000}};
  EXPECT_FALSE(start_over_command(files, builtin_wild_pool(), 1000));  // no folder: nothing at all

  files.folder = temp.path();
  StderrCapture captured;
  EXPECT_EQ(start_over_command(files, builtin_wild_pool(), 1000), "prestige 1");
  EXPECT_EQ(captured.text(), "");  // the note is the caller's to show, once
  // The run's first number is the time passed to the command.
  EXPECT_EQ(files.prestige, (PrestigeRecord{{{1000, 1, 1}}, 1}));
  // Memory must change along with the disk, or the next save would bring the closed run's catches
  // back.
  EXPECT_EQ(files.collection, Collection{});
  EXPECT_TRUE(files.catch_log.empty());
  EXPECT_EQ(file_bytes(temp.path() / "catches"), "quorl catches 1\n");
  EXPECT_EQ(file_bytes(temp.path() / "catches.before-prestige-1"), "quorl catches 1\ncatch whale-shark 900.0 5\n");
}

TEST_F(PlayerFilesTest, StartOverOffChangesNothing) {
  PlayerFiles files;
  files.folder = temp.path();
  files.start_over = false;
  files.collection = Collection{{{"koi", 5, 1}}, {}};
  StderrCapture captured;
  // The returned note is short and meant for the caller to show; the reason goes to standard
  // error.
  EXPECT_EQ(start_over_command(files, builtin_wild_pool(), 1000), "could not start over: nothing changed");
  EXPECT_EQ(captured.text(), "kelvane: could not start over: the prestige record is kept as it is for this run\n");
  EXPECT_EQ(files.collection, (Collection{{{"koi", 5, 1}}, {}}));
  // The folder is still empty, so not even a copy was made before the refusal.
  EXPECT_EQ(files_in(temp.path()), 0u);
}

// The catch log's copy cannot be written (its temporary name is taken by a folder, which stops
// root too): the run is closed all the same, and the old log stays whole under its own name.
TEST_F(PlayerFilesTest, AStartOverWhoseLogCannotBeSetAsideKeepsTheLog) {
  const std::string log = "quorl catches 1\ncatch whale-shark 900.0 5\n";
  write_file_bytes(collection(), "quorl collection 2\ncaught whale-shark 1 5\n");
  write_file_bytes(temp.path() / "catches", log);
  const fs::path copy = temp.path() / "catches.before-prestige-1";
  fs::create_directories(with_extension(copy, "tmp-" + std::to_string(process_id())) / "in-the-way");
  PlayerFiles files;
  files.folder = temp.path();
  files.collection = Collection{{{"whale-shark", 5, 1}}, {}};
  files.catch_log = {{"whale-shark", 5, 9000}};
  StderrCapture captured;
  EXPECT_EQ(start_over_command(files, builtin_wild_pool(), 1000), "prestige 1");
  EXPECT_EQ(captured.text(), "kelvane: could not set the catch log aside: " + copy.string() +
                                 ": Is a directory; it is kept as it is and this run's catches are not logged\n");
  EXPECT_EQ(file_bytes(temp.path() / "catches"), log);
  EXPECT_FALSE(fs::exists(copy));
  // The record and the empty collection are in place by now, and a failure with the log does not
  // undo them.
  EXPECT_EQ(files.prestige.count, 1u);
  EXPECT_EQ(file_bytes(collection()), "quorl collection 2\n");
  // The old log is still under its own name, so logging is turned off for this run: a save of the
  // new, empty log would wipe it out.
  EXPECT_FALSE(files.catch_log_saved);
  EXPECT_TRUE(files.catch_log.empty());
}

// The prestige record cannot be written: nothing the game reads changes.
TEST_F(PlayerFilesTest, AStartOverWhoseRecordCannotBeWrittenChangesNothing) {
  const std::string log = "quorl catches 1\ncatch whale-shark 900.0 5\n";
  const std::string kept = "quorl collection 2\ncaught whale-shark 1 5\n";
  write_file_bytes(collection(), kept);
  write_file_bytes(temp.path() / "catches", log);
  // The same kind of block as above, now at the temporary name of the prestige record, the save
  // that the rest of the start-over depends on.
  fs::create_directories(with_extension(prestige(), "tmp-" + std::to_string(process_id())) / "in-the-way");
  PlayerFiles files;
  files.folder = temp.path();
  files.collection = Collection{{{"whale-shark", 5, 1}}, {}};
  files.catch_log = {{"whale-shark", 5, 9000}};
  // A copy taken before the command, to show that a failure leaves the state in memory alone as
  // well.
  const PlayerFiles before = files;
  StderrCapture captured;
  EXPECT_EQ(start_over_command(files, builtin_wild_pool(), 1000), "could not start over: nothing changed");
  // rfind with position 0 looks only at the start of the text, so this checks a prefix and leaves
  // the system's reason after it open.
  EXPECT_EQ(captured.text().rfind("kelvane: could not start over: " + prestige().string(), 0), 0u) << captured.text();
  EXPECT_EQ(file_bytes(temp.path() / "catches"), log);
  EXPECT_EQ(file_bytes(collection()), kept);
  EXPECT_FALSE(fs::exists(prestige()));
  // The log has no copy either: it is set aside only for a start-over whose record could be saved.
  EXPECT_FALSE(fs::exists(temp.path() / "catches.before-prestige-1"));
  EXPECT_EQ(files.collection, before.collection);
  EXPECT_EQ(files.catch_log, before.catch_log);
  EXPECT_EQ(files.prestige, before.prestige);
}

TEST(LaunchLineTest, FilledAndHeld) {
  // The line holds the school at 65535 for 70000 fish, the same limit that the launch event has.
  EXPECT_EQ(launch_line({AquariumMember::Saved, 2, 70000, 1, CollectionStatus::LaterVersion}),
            "kelvane: tank at launch: aquarium=saved, caught 2 species, school 65535 fish, prestige 1, collection "
            "from a later Kelvane, catches not saved\n");
  EXPECT_EQ(launch_line({AquariumMember::Caught, 0, 0, 0, CollectionStatus::SetAsideNew}),
            "kelvane: tank at launch: aquarium=caught, caught 0 species, school 0 fish, prestige 0, collection set "
            "aside, a new one started\n");
}

}  // namespace
}  // namespace kelvane
