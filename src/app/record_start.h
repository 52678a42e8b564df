#pragma once
// The start-up of a recording (--record DIR, with --bench or not): the caught and seen species,
// the cast and the school source made from the options alone. It takes no lock, moves no folder
// and reads none of the player's files.

#include <optional>
#include <span>
#include <string>

#include "base/error.h"
#include "cli/options.h"

namespace kelvane {

// Gathers the recording's arguments and runs it.
Status start_recording(const Options& options, std::optional<std::string> admin_passcode);

}  // namespace kelvane
