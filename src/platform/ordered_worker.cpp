#include "platform/ordered_worker.h"

#include <algorithm>
#include <utility>

#include "platform/process.h"

namespace kelvane {

OrderedWorker::OrderedWorker(std::string name)
    : name_(std::move(name)), thread_([this](std::stop_token stop) { work(std::move(stop)); }) {}

OrderedWorker::~OrderedWorker() {
  // Nothing handed over is lost: the thread empties the queue before it ends.
  thread_.request_stop();
  work_.notify_all();
}

void OrderedWorker::run(Job job, std::string key) {
  {
    std::lock_guard lock(mutex_);
    ++handed_;
    const auto same = key.empty() ? waiting_.end()
                                  : std::find_if(waiting_.begin(), waiting_.end(),
                                                 [&](const Waiting& waiting) { return waiting.key == key; });
    if (same != waiting_.end()) {
      same->job = std::move(job);
      ++done_;  // the older job will never run: the newer one stands for it
    } else {
      waiting_.push_back({std::move(key), std::move(job)});
    }
  }
  work_.notify_one();
}

void OrderedWorker::drain() {
  std::unique_lock lock(mutex_);
  const std::uint64_t target = handed_;
  settled_.wait(lock, [&] { return done_ >= target; });
}

void OrderedWorker::work(std::stop_token stop) {
  set_thread_name(name_);
  std::unique_lock lock(mutex_);
  for (;;) {
    work_.wait(lock, stop, [&] { return !waiting_.empty(); });
    if (waiting_.empty()) return;  // stopped with nothing left
    Job next = std::move(waiting_.front().job);
    waiting_.pop_front();
    lock.unlock();
    next();
    next = nullptr;  // what the job held goes here, on this thread
    lock.lock();
    ++done_;
    settled_.notify_all();
  }
}

}  // namespace kelvane
