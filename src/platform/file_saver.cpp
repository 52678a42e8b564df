#include "platform/file_saver.h"

#include <utility>

#include "platform/files.h"

namespace kelvane {

FileSaver::FileSaver(SaveFunction save, std::function<void()> wake)
    : save_(save ? std::move(save)
                 : SaveFunction([](const std::filesystem::path& path, std::string_view bytes) {
                     return save_file(path, bytes);
                   })),
      wake_(std::move(wake)),
      worker_("kelvane-saver") {}

void FileSaver::save(FileSnapshot snapshot) {
  std::string key = snapshot.path.string();
  worker_.run(
      [this, snapshot = std::move(snapshot)] {
        const Status saved = save_(snapshot.path, snapshot.bytes);
        if (saved) return;
        {
          std::lock_guard lock(failures_lock_);
          failures_.push_back({snapshot.path, snapshot.kind, saved.error().message});
        }
        // The owner is woken before the save counts as settled, so a drain returns only once the
        // owner has been told of every failure it finds.
        if (wake_) wake_();
      },
      std::move(key));
}

std::vector<FailedSave> FileSaver::take_failures() {
  std::lock_guard lock(failures_lock_);
  return std::exchange(failures_, {});
}

}  // namespace kelvane
