#pragma once
// The desktop's open-file dialog for the report form's files: zenity, else kdialog, run as a child
// on a thread of its own so the window keeps drawing while the player chooses.

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kelvane {

// The dialog's argument vectors, in the order they are tried.
std::vector<std::string> zenity_picker_argv();
std::vector<std::string> kdialog_picker_argv();

// The paths in a dialog's output: one a line, a carriage return before the line feed dropped, empty
// lines skipped.
std::vector<std::filesystem::path> picked_paths(std::string_view output);

// Shows the dialog and waits for the player: the chosen paths, none on a cancel or when neither
// dialog is installed. `stop` ends a dialog still open and gives none.
std::vector<std::filesystem::path> pick_attachment(const std::stop_token& stop = {});

// One dialog at a time off the UI thread; its paths are taken once it has closed. Dropping the
// picker closes a dialog still open and waits for its thread.
class AttachmentPicker {
 public:
  // False while a dialog is already open. `closed` runs on the picker's thread once the paths can be
  // taken: it wakes whoever takes them.
  bool start(std::function<void()> closed = {});
  bool open() const;
  // The paths of a dialog that has closed since the last take.
  std::optional<std::vector<std::filesystem::path>> take();

 private:
  mutable std::mutex mutex_;
  std::optional<std::vector<std::filesystem::path>> done_;
  bool running_ = false;
  std::jthread thread_;
};

}  // namespace kelvane
