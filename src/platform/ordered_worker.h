#pragma once
// Work handed off the caller's thread, run in order: one owned thread takes the jobs one at a time in
// the order they were handed over, so two jobs on one file never overtake each other, and the
// caller never waits on a job under way. A job handed over with a key takes the place of one with the
// same key that still waits (only the newest matters, and it keeps the older one's turn). Ending
// the worker runs everything handed over first. The player's saver and the window's worker run on it.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace kelvane {

class OrderedWorker {
 public:
  using Job = std::function<void()>;

  // `name`: the thread's, under 16 bytes.
  explicit OrderedWorker(std::string name);
  ~OrderedWorker();  // runs what waits, then ends the thread
  OrderedWorker(const OrderedWorker&) = delete;
  OrderedWorker& operator=(const OrderedWorker&) = delete;

  // Hands a job over; a non-empty `key` replaces a waiting job of that key.
  void run(Job job, std::string key = {});
  // Returns once every job handed over before the call has run or been replaced.
  void drain();

 private:
  struct Waiting {
    std::string key;
    Job job;
  };
  void work(std::stop_token stop);

  std::string name_;
  std::mutex mutex_;
  std::condition_variable_any work_;  // a job came, or the end
  std::condition_variable settled_;   // a job finished
  std::deque<Waiting> waiting_;       // at most one per key
  std::uint64_t handed_ = 0;          // jobs handed over, replaced ones included
  std::uint64_t done_ = 0;            // of those, run or replaced by a newer one
  std::jthread thread_;               // last: joined before the state above goes
};

}  // namespace kelvane
