#include "platform/file_saver.h"

#include <algorithm>
#include <utility>

#include "platform/files.h"
#include "platform/process.h"

namespace kelvane {

FileSaver::FileSaver(SaveFunction save, std::function<void()> wake)
    : save_(save ? std::move(save)
                 : SaveFunction([](const std::filesystem::path& path, std::string_view bytes) {
                     return save_file(path, bytes);
                   })),
      wake_(std::move(wake)),
      thread_([this](std::stop_token stop) { run(std::move(stop)); }) {}

FileSaver::~FileSaver() {
  // Nothing handed over is lost: the thread empties the queue before it ends.
  thread_.request_stop();
  work_.notify_all();
}

void FileSaver::save(FileSnapshot snapshot) {
  {
    std::lock_guard lock(mutex_);
    ++handed_;
    const auto same = std::find_if(waiting_.begin(), waiting_.end(),
                                   [&](const FileSnapshot& waiting) { return waiting.path == snapshot.path; });
    if (same != waiting_.end()) {
      *same = std::move(snapshot);
      ++done_;  // the older bytes will never be written: the newer ones stand for them
    } else {
      waiting_.push_back(std::move(snapshot));
    }
  }
  work_.notify_one();
}

void FileSaver::drain() {
  std::unique_lock lock(mutex_);
  const std::uint64_t target = handed_;
  settled_.wait(lock, [&] { return done_ >= target; });
}

std::vector<FailedSave> FileSaver::take_failures() {
  std::lock_guard lock(mutex_);
  return std::exchange(failures_, {});
}

void FileSaver::run(std::stop_token stop) {
  set_thread_name("kelvane-saver");
  std::unique_lock lock(mutex_);
  for (;;) {
    work_.wait(lock, stop, [&] { return !waiting_.empty(); });
    if (waiting_.empty()) return;  // stopped with nothing left
    FileSnapshot next = std::move(waiting_.front());
    waiting_.pop_front();
    lock.unlock();
    const Status saved = save_(next.path, next.bytes);
    lock.lock();
    const bool failed = !saved;
    if (failed) failures_.push_back({std::move(next.path), next.kind, saved.error().message});
    // The owner is woken before the save counts as settled, so a drain returns only once the
    // owner has been told of every failure it finds.
    if (failed && wake_) {
      lock.unlock();
      wake_();
      lock.lock();
    }
    ++done_;
    settled_.notify_all();
  }
}

}  // namespace kelvane
