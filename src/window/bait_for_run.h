#pragma once
// The bait as the start-up read it for the run, handed to the window.

#include <filesystem>
#include <optional>
#include <string>

#include "visitors/bait.h"

namespace kelvane {

struct BaitForRun {
  std::optional<BaitState> state;             // none: bait is off for the run
  std::optional<std::filesystem::path> path;  // where the run saves it
  std::optional<std::string> notice;          // a whole "kelvane: ..." line
};

}  // namespace kelvane
