#pragma once
// The whole-file save off the caller's thread: an ordered worker, "kelvane-saver", takes snapshots
// (a path and its whole new bytes) and saves each with `save_file`, so a frame never waits on the
// disk. While a snapshot waits, a newer one of the same file takes its place (only the newest
// matters and it keeps the older one's turn); files are saved in the order they were first handed
// over, one at a time, so one file's saves never overtake each other. A failure is kept for the
// owner to take on its own thread. Ending the saver saves everything handed over first.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "platform/ordered_worker.h"

namespace kelvane {

// One file's new contents, taken by value: the caller may change its own copy at once.
struct FileSnapshot {
  std::filesystem::path path;
  std::string bytes;
  std::uint8_t kind = 0;  // the owner's word for what the file is, handed back with a failure
};

// A save that failed: the snapshot's path and kind, and the system's description of the failure.
struct FailedSave {
  std::filesystem::path path;
  std::uint8_t kind = 0;
  std::string reason;
};

// Saves one whole file; `save_file` outside tests.
using SaveFunction = std::function<Status(const std::filesystem::path& path, std::string_view bytes)>;

class FileSaver {
 public:
  // `wake` runs on the saver's thread after a failure is kept, so the owner can come and take it.
  explicit FileSaver(SaveFunction save = {}, std::function<void()> wake = {});
  ~FileSaver() = default;  // saves what waits, then ends the thread
  FileSaver(const FileSaver&) = delete;
  FileSaver& operator=(const FileSaver&) = delete;

  // Hands a snapshot over; never waits on a save in progress.
  void save(FileSnapshot snapshot);
  // Returns once everything handed over before the call has been saved or has failed.
  void drain() { worker_.drain(); }
  // The failures since the last take, oldest first.
  std::vector<FailedSave> take_failures();

 private:
  SaveFunction save_;
  std::function<void()> wake_;
  std::mutex failures_lock_;
  std::vector<FailedSave> failures_;
  OrderedWorker worker_;  // last: it ends, saving what waits, before the state above goes
};

}  // namespace kelvane
