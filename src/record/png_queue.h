#pragma once
// The recording's folder, and its PNG frames, encoded on worker threads while the next frames are
// drawn. The queue is bounded, so a slow disk holds the frame loop back instead of filling memory,
// and the files are written in frame order. Encoding does not depend on the thread, so the bytes are
// the same whatever the number of workers.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "base/error.h"

namespace kelvane {

struct PngJob {
  std::uint64_t index = 0;  // frames are handed in with consecutive indexes from 0
  std::filesystem::path path;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> rgba;
};

// A recording's folder DIR must be new or empty: a missing folder is made with its parents. An empty
// name, a folder with entries, or one that cannot be read or made is refused with its name. --record,
// --check-species and --check-perf each prepare their folder before the GPU starts.
Status prepare_record_folder(const std::filesystem::path& folder);

// The number of encoding threads for this machine: one fewer than its cores, at least 1, at most 16.
unsigned png_worker_count();

class PngQueue {
 public:
  explicit PngQueue(unsigned workers);
  PngQueue(const PngQueue&) = delete;
  PngQueue& operator=(const PngQueue&) = delete;
  ~PngQueue();

  // Waits while the queue is full; fails at once with the first error a frame met.
  Status push(PngJob job);

  // A pixel buffer to fill for the next frame: one a finished frame gave back, or a new one.
  std::vector<std::uint8_t> spare_pixels(std::size_t bytes);

  // Waits until every frame handed in is written; the first error a frame met, if any.
  Status finish();

 private:
  void work(std::stop_token stop);

  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::deque<PngJob> waiting_;
  std::map<std::uint64_t, std::pair<std::filesystem::path, Result<std::vector<std::uint8_t>>>> encoded_;
  std::vector<std::vector<std::uint8_t>> spares_;
  std::uint64_t next_to_write_ = 0;
  std::uint64_t handed_in_ = 0;
  bool writing_ = false;
  std::optional<Error> error_;
  std::size_t capacity_ = 0;
  std::vector<std::jthread> workers_;  // last: stopped and joined before the state above goes
};

}  // namespace kelvane
