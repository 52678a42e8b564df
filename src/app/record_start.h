#pragma once
// The start-up of a recording (--record DIR, with --bench or not): the caught and seen species,
// the cast and the school source made from the options alone. It takes no lock, moves no folder
// and reads none of the player's files.

#include <optional>
#include <span>
#include <string>

#include "base/error.h"
#include "cli/options.h"
#include "platform/env.h"
#include "record/record_run.h"
#include "school/school_source.h"

namespace kelvane {

// What a recording is built from: its arguments (the folder as given, none without --record; no
// tuning host yet) and its school source.
struct PreparedRecording {
  RecordArgs args;
  SchoolSource source;
};

// The recording's arguments and school source from the options, or the first refusal.
Result<PreparedRecording> prepare_recording(const Options& options, std::optional<std::string> admin_passcode,
                                             const EnvSwitches& env);

// Gathers the recording's arguments and runs it.
Status start_recording(const Options& options, std::optional<std::string> admin_passcode, const EnvSwitches& env);

}  // namespace kelvane
