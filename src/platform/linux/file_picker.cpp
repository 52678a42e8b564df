/*
 * Asks the user for files by running zenity, or kdialog when zenity cannot be started, and reading
 * the chosen paths from its output. AttachmentPicker does this on a thread of its own: start
 * launches it, the thread stores the result and clears running_ under mutex_, then calls closed.
 * take hands the stored result over once and leaves nothing behind.
 */
#include "platform/file_picker.h"

#include <array>
#include <chrono>
#include <span>
#include <utility>

#include "platform/child_process.h"

namespace kelvane {
namespace {

// The twelve kinds a report takes, in the order of the attachment kinds.
constexpr const char* patterns = "*.png *.jpg *.jpeg *.gif *.webp *.mp4 *.mov *.webm *.txt *.log *.json *.jsonl";

// The dialog's output: one path a line, read until the dialog closes; none when it was not
// there, was cancelled or was stopped.
std::optional<std::vector<std::filesystem::path>> run_dialog(std::span<const std::string> argv,
                                                             const std::stop_token& stop) {
  auto child = PipedChild::start(argv);
  // Only a dialog that could not be started gives nullopt, which makes pick_attachment try the
  // next one. A cancel or a stop gives an empty list, so the user is not asked a second time.
  if (!child) return std::nullopt;
  std::string out;
  std::array<char, 4096> buffer;
  for (;;) {
    if (stop.stop_requested()) {
      child->kill_group();
      (void)child->poll_end();
      return std::vector<std::filesystem::path>{};
    }
    std::size_t count = 0;
    std::string error;
    // The 100 ms limit bounds how long a stop request can go unseen while the dialog stays open
    // and silent.
    const OutputRead read = child->read_output(buffer, std::chrono::milliseconds(100), count, error);
    if (read == OutputRead::Data) out.append(buffer.data(), count);
    if (read == OutputRead::Ended || read == OutputRead::Failed) break;
  }
  child->close_output();
  std::optional<ChildEnd> end;
  while (!stop.stop_requested()) {
    auto polled = child->poll_end();
    if (!polled) break;
    // An empty inner value means the child has not ended yet, so the loop sleeps and asks again.
    if ((end = *polled)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!end || end->by_signal || end->number != 0) return std::vector<std::filesystem::path>{};
  return picked_paths(out);
}

}  // namespace

std::vector<std::string> zenity_picker_argv() {
  return {"zenity",
          "--file-selection",
          "--multiple",
          "--separator",
          "\n",
          "--title",
          "Add files to your report",
          "--file-filter",
          std::string("Pictures, video and text | ") + patterns};
}

std::vector<std::string> kdialog_picker_argv() {
  return {"kdialog", "--title", "Add files to your report", "--getopenfilename", ".", patterns, "--multiple",
          "--separate-output"};
}

std::vector<std::filesystem::path> pick_attachment(const std::stop_token& stop) {
  for (const auto& argv : {zenity_picker_argv(), kdialog_picker_argv()})
    if (auto paths = run_dialog(argv, stop)) return std::move(*paths);
  return {};
}

bool AttachmentPicker::start(std::function<void()> closed) {
  std::lock_guard lock(mutex_);
  if (running_) return false;
  running_ = true;
  done_.reset();
  // The last dialog's thread has ended (running_ was clear): joining it here does not wait.
  if (thread_.joinable()) thread_.join();
  thread_ = std::jthread([this, closed = std::move(closed)](std::stop_token stop) {
    auto paths = pick_attachment(stop);
    {
      // The result and the flag change under one lock, so nobody sees the picker closed without
      // its result. The lock is released before closed runs, so that callback may call open or
      // take.
      std::lock_guard inner(mutex_);
      done_ = std::move(paths);
      running_ = false;
    }
    if (closed) closed();
  });
  return true;
}

bool AttachmentPicker::open() const {
  std::lock_guard lock(mutex_);
  return running_;
}

std::optional<std::vector<std::filesystem::path>> AttachmentPicker::take() {
  std::lock_guard lock(mutex_);
  return std::exchange(done_, std::nullopt);
}

}  // namespace kelvane
