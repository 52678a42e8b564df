#include "platform/file_saver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "finishes_within.h"
#include "platform/files.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

// A save function that writes down what it was asked to save and holds the first save until the
// test lets it go.
struct HeldSaves {
  std::mutex mutex;
  std::vector<std::pair<std::string, std::string>> saved;  // (path, bytes) in the order saved
  std::promise<void> first_started;
  std::promise<void> let_go;
  std::shared_future<void> gate = let_go.get_future().share();
  bool first = true;

  SaveFunction function() {
    return [this](const fs::path& path, std::string_view bytes) -> Status {
      bool hold = false;
      {
        std::lock_guard lock(mutex);
        hold = std::exchange(first, false);
      }
      if (hold) {
        first_started.set_value();
        gate.wait();
      }
      std::lock_guard lock(mutex);
      saved.emplace_back(path.string(), std::string(bytes));
      return {};
    };
  }
};

TEST(FileSaver, ANewerSnapshotTakesTheWaitingOnesTurnAndNoCallerWaitsOnASave) {
  HeldSaves saves;
  FileSaver saver(saves.function());
  std::future<void> started = saves.first_started.get_future();
  saver.save({"a", "a1"});
  started.wait();  // a1 is being saved, and held there
  // Every hand-over returns while the disk is held: the frame never waits on a save.
  const auto handed = finishes_within(seconds(30), [&] {
    for (auto [path, bytes] : std::vector<std::pair<const char*, const char*>>{
             {"b", "b1"}, {"a", "a2"}, {"c", "c1"}, {"b", "b2"}, {"a", "a3"}})
      saver.save({path, bytes});
    return true;
  });
  ASSERT_TRUE(handed) << "a hand-over waited on the held save";
  saves.let_go.set_value();
  saver.drain();
  // The newest of each file, in the order the files were first handed over; a1 was already on
  // its way and a3 comes after it.
  const std::vector<std::pair<std::string, std::string>> expected{
      {"a", "a1"}, {"b", "b2"}, {"a", "a3"}, {"c", "c1"}};
  std::lock_guard lock(saves.mutex);
  EXPECT_EQ(saves.saved, expected);
}

TEST(FileSaver, AFailedSaveIsKeptForTheOwnerAndWakesIt) {
  std::atomic<int> wakes = 0;
  FileSaver saver([](const fs::path& path, std::string_view) -> Status {
    if (path.filename() == "refused") return fail("No space left on device");
    return {};
  }, [&] { ++wakes; });
  saver.save({"kept", "1", 3});
  saver.save({"d/refused", "2", 7});
  saver.drain();
  const std::vector<FailedSave> failed = saver.take_failures();
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].path, fs::path("d/refused"));
  EXPECT_EQ(failed[0].kind, 7);
  EXPECT_EQ(failed[0].reason, "No space left on device");
  EXPECT_EQ(wakes, 1);
  EXPECT_TRUE(saver.take_failures().empty());  // taken once
}

TEST(FileSaver, EndingTheSaverSavesEverythingHandedOverFirst) {
  TempFolder folder;
  {
    FileSaver saver;  // the whole-file save itself: each file is synced, so most still wait at the end
    for (int i = 0; i < 40; ++i) saver.save({folder.path() / std::to_string(i % 20), std::to_string(i)});
  }
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(read_file(folder.path() / std::to_string(i)).value_or(""), std::to_string(i + 20)) << i;
}

}  // namespace
}  // namespace kelvane
