#pragma once
// The App's restart plan: how the run would start again, and the plan it keeps once asked.

#include <functional>
#include <optional>

#include "base/error.h"
#include "platform/restart.h"

namespace kelvane {

struct RestartPlan {
  std::function<Result<RestartRequest>()> find;  // none: the run cannot start again
  std::optional<RestartRequest> plan;  // the run ends to start again (once the lock is given up)
};

// The way to start again looked up and kept as the plan (the last one asked for wins); the lookup's
// failure leaves the plan as it was.
Status plan_restart(RestartPlan& restart);

}  // namespace kelvane
