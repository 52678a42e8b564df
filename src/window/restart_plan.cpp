/*
 * Runs the stored lookup and keeps a successful answer.
 */
#include "window/restart_plan.h"

#include <utility>

namespace kelvane {

Status plan_restart(RestartPlan& restart) {
  // Calling an empty std::function would throw, hence the test.
  Result<RestartRequest> found =
      restart.find ? restart.find() : fail("could not find the program to start again: this run has no program path");
  if (!found) return std::unexpected(found.error());
  restart.plan = std::move(*found);
  return {};
}

}  // namespace kelvane
