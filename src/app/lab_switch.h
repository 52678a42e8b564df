#pragma once
// The window's catch lab from KELVANE_LAB, read once at start-up; a switch that does not read is
// said on standard error and leaves the lab off.

#include <optional>
#include <string>

#include "visitors/lab_ideas.h"

namespace kelvane {

LabState lab_from_environment(const std::optional<std::string>& lab_switch);

}  // namespace kelvane
