#pragma once
// What the program's entry needs of the window: the run, and the way Restart starts the program
// again. Apart from the App's header (window/app.h), whose parts it never touches.

#include <span>
#include <string>

#include "base/error.h"
#include "platform/restart.h"

namespace kelvane {

class Desktop;
struct WindowStart;

// The run: the App built from the start, the target made, the loop driven until the desktop ends it.
Status run_window(WindowStart start, Desktop& desktop);

// The way Restart starts the program again: the running program with `args` (this run's, after the
// program's own name) as a restart passes them on; the error is "could not find the program to
// start again: {system's text}".
Result<RestartRequest> restart_request(std::span<const std::string> args);

}  // namespace kelvane
