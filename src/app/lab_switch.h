#pragma once
// The window's catch lab from KELVANE_LAB, read once at start-up; a switch that does not read is
// said on standard error and leaves the lab off.

#include "visitors/lab_ideas.h"

namespace kelvane {

LabState lab_from_environment();

}  // namespace kelvane
