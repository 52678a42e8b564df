#pragma once
// Holding every number of a tuning in the range the catch works with. Used on every tuning that
// comes from outside (a tuning file, a tool); the shipped tuning already lies inside every range.

#include "tuning/tune.h"

namespace kelvane {

// Returns the tuning with every number held; a number already in range comes back bit for bit.
// Bounds worked out from other keys use those keys' held values. Infinities go to the bound on
// their side. A value that is not a number is held at its range's lowest (0, off, for the keys that
// 0 switches off), and a non-finite phase number of the five fights without phases becomes 0, so
// nothing non-finite ever comes out. Never fails.
Tune clamp_tune(Tune tune);

}  // namespace kelvane
