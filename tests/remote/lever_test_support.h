#pragma once
// Shared by the catch-lever tests: a lever state in a fresh folder, and a stand-in for the game
// that answers the files the levers write, as a game in test mode does.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "base/assets.h"
#include "remote/catch_lever_files.h"
#include "temp_folder.h"
#include "tuning/live_tune.h"

namespace kelvane::testing_support {

// playtest/tune.toml and playtest/presets in a temporary folder; no wait for the game unless a
// test asks for one.
struct LeverFolder {
  TempFolder temp;
  LeverState state;

  LeverFolder() {
    state.tune_path = temp.path() / "playtest" / "tune.toml";
    state.presets_folder = temp.path() / "playtest" / "presets";
    state.read_back_wait = std::chrono::nanoseconds(0);
  }
  std::string lever_text() const { return file_bytes(state.tune_path); }
};

inline std::string shipped_text() { return std::string(builtin_asset("tools/catch-tune.toml")); }

// Looks at a file every 20 ms and, when `answer` gives a text for what it holds, writes that text
// as "{file}.applied" (once per change of the file), until the stand-in goes.
class GameStandIn {
 public:
  GameStandIn(std::filesystem::path file, std::function<std::string(const std::string&)> answer)
      : thread_([file = std::move(file), answer = std::move(answer)](std::stop_token stop) {
          std::string answered;
          while (!stop.stop_requested()) {
            std::string bytes = file_bytes(file);
            if (!bytes.empty() && bytes != answered) {
              write_file_bytes(std::filesystem::path(file.native() + ".applied"), answer(bytes));
              answered = bytes;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
          }
        }) {}

  // The game that takes in every tuning file it is shown.
  static GameStandIn taking_tuning(const std::filesystem::path& file) {
    return GameStandIn(file, [](const std::string& bytes) { return applied_marker_text(bytes); });
  }

 private:
  std::jthread thread_;
};

}  // namespace kelvane::testing_support
