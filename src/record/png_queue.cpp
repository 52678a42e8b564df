/*
 * Readies the output folder and turns raw RGBA frames into PNG files on several threads. push()
 * numbers a job and queues it, a worker encodes it outside the lock and parks the result in
 * encoded_, and a worker that finds no writer active writes whatever is next in line. The gap
 * between handed_in_ and next_to_write_ is the backlog: push() waits for it to shrink, finish()
 * for it to close. The first error stays in error_, and both return it.
 */
#include "record/png_queue.h"

#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "base/capped_value.h"
#include "platform/files.h"
#include "platform/process.h"
#include "render/png_frame.h"

namespace kelvane {

Status prepare_record_folder(const std::filesystem::path& folder) {
  if (folder.empty()) return fail("--record \"\": no folder has an empty name");
  // The folder comes from the command line: a huge one must not make a huge message.
  const std::string shown = capped_value(folder.string());
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (!error) {
    if (entries != std::filesystem::directory_iterator())
      return fail("{} is not empty: record into a new or empty directory", shown);
    return {};
  }
  // Only a missing folder goes on to be made; a plain file of that name or an unreadable folder is
  // refused here.
  if (error != std::errc::no_such_file_or_directory) return fail("{}: {}", shown, error.message());
  std::filesystem::create_directories(folder, error);
  if (error) return fail("{}: {}", shown, error.message());
  return {};
}

namespace {

// A frame's file; errors read "{path}: {message}".
Status write_frame_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  if (auto saved = save_file(path, bytes, SaveKind::Output); !saved)
    return fail("{}: {}", path.string(), saved.error().message);
  return {};
}

}  // namespace

unsigned png_worker_count() {
  // The library may answer 0 for an unknown count, which gives one worker; 32 cores give 16.
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 16u);
}

PngQueue::PngQueue(unsigned workers) : capacity_(std::size_t{std::max(workers, 1u)} * 2) {
  for (unsigned i = 0; i < std::max(workers, 1u); ++i)
    workers_.emplace_back([this](std::stop_token stop) { work(stop); });
}

PngQueue::~PngQueue() {
  for (std::jthread& worker : workers_) worker.request_stop();
  changed_.notify_all();
  workers_.clear();
}

Status PngQueue::push(PngJob job) {
  std::unique_lock lock(mutex_);
  // The backlog includes frames being encoded or written: with 4 workers the ninth frame waits
  // until the first is written.
  changed_.wait(lock, [&] { return error_ || handed_in_ - next_to_write_ < capacity_; });
  if (error_) return std::unexpected(*error_);
  job.index = handed_in_++;
  waiting_.push_back(std::move(job));
  changed_.notify_all();
  return {};
}

std::vector<std::uint8_t> PngQueue::spare_pixels(std::size_t bytes) {
  std::vector<std::uint8_t> pixels;
  {
    std::scoped_lock lock(mutex_);
    if (!spares_.empty()) {
      pixels = std::move(spares_.back());
      spares_.pop_back();
    }
  }
  pixels.resize(bytes);
  return pixels;
}

Status PngQueue::finish() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return next_to_write_ == handed_in_; });
  if (error_) return std::unexpected(*error_);
  return {};
}

void PngQueue::work(std::stop_token stop) {
  set_thread_name("kelvane-png");
  std::unique_lock lock(mutex_);
  while (true) {
    // After a stop request this still returns true while jobs are waiting, so the destructor's
    // join lets the workers drain the queue first.
    if (!changed_.wait(lock, stop, [&] { return !waiting_.empty(); })) return;
    PngJob job = std::move(waiting_.front());
    waiting_.pop_front();
    lock.unlock();
    auto bytes = encode_png(job.width, job.height, job.rgba);
    if (!bytes) bytes = fail("{}: {}", job.path.string(), bytes.error().message);
    lock.lock();
    encoded_.emplace(job.index, std::pair{std::move(job.path), std::move(bytes)});
    if (spares_.size() < capacity_) spares_.push_back(std::move(job.rgba));
    // One thread at a time writes, always the next frame in order.
    if (!writing_) {
      writing_ = true;
      // A gap ends the loop: with frames 0 and 2 encoded only 0 is written, and 2 follows once 1
      // is there.
      for (auto next = encoded_.find(next_to_write_); next != encoded_.end(); next = encoded_.find(next_to_write_)) {
        auto [path, encoded] = std::move(next->second);
        encoded_.erase(next);
        // After an error the later frames are not written but still counted, or finish() would
        // wait forever.
        const bool skip = error_.has_value();
        lock.unlock();
        Status written = skip ? Status{} : !encoded ? std::unexpected(encoded.error()) : write_frame_file(path, *encoded);
        lock.lock();
        if (!written && !error_) error_ = written.error();
        ++next_to_write_;
        changed_.notify_all();
      }
      writing_ = false;
    }
    changed_.notify_all();
  }
}

}  // namespace kelvane
