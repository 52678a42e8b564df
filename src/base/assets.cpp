/*
 * Turns a failed lookup into a stop, so callers get a view they need not check.
 */
#include "base/assets.h"

#include <string>

#include "base/error.h"

namespace kelvane {

std::string_view builtin_asset(std::string_view path) {
  if (auto found = find_asset(path)) return *found;
  fatal(std::string(path) + ": not built into the program");
}

}  // namespace kelvane
