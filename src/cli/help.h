#pragma once
// The help text: the title, the usage line, every option by section with its description, and
// the window's keys. The test-mode sections show only when test mode is on.

#include <cstdio>
#include <string>
#include <string_view>

#include "base/error.h"

namespace kelvane {

// The help as -h and --help print it, for this machine: test mode from the environment and the
// real path of the settings file.
std::string usage_text();

// The same, with test mode and the settings file's path given.
std::string usage_text(bool test_mode, std::string_view settings_path);

// Writes usage_text() to `out` as it is (standard output for -h and --help). Help that cannot be
// written, to a full disk or a closed pipe, is the error "could not write the help: {reason}".
Status write_help(std::FILE* out);

// Where the settings file lives, as the help names it.
std::string settings_path_text();

}  // namespace kelvane
