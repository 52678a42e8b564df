/*
 * Ends the program in a fixed order: the line, then the hook if one is set, then abort.
 */
#include "base/error.h"

#include <atomic>
#include <cstdlib>

#include "base/program_line.h"

namespace kelvane {

namespace {
// Atomic because fatal may run on another thread than the one that sets it.
std::atomic<FatalHook> fatal_hook{nullptr};
}  // namespace

void set_fatal_hook(FatalHook hook) { fatal_hook.store(hook); }

void fatal(std::string_view message, std::source_location where) {
  write_program_line(message);
  if (FatalHook hook = fatal_hook.load()) hook(message, where);
  std::abort();
}

}  // namespace kelvane
