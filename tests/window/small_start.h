#pragma once
// The App's start for a small headless tank of the built-in packs, as the App tests begin from
// (app_harness.cpp, compiled once for the test programs that use it).

#include <cstdint>

#include "window/window_start.h"

namespace kelvane::test {

// A 320 × 240 headless start with no warm-up, the built-in cast and its demo school.
WindowStart small_window_start(TuningHost& host, std::uint64_t demo = 0);

}  // namespace kelvane::test
