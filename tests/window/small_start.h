#pragma once
// The App's start for a small headless tank of the built-in packs, as the App tests begin from.

#include "school/cast.h"
#include "school/school_source.h"
#include "species/packs.h"
#include "tuning/tuning_host.h"
#include "window/app.h"
#include "window/window_start.h"

namespace kelvane::test {

// A 320 × 240 headless start with no warm-up, the built-in cast and its demo school.
inline WindowStart small_window_start(TuningHost& host, std::uint64_t demo = 0) {
  WindowStart start;
  start.run.headless = true;
  start.run.size = {320.0f, 240.0f};
  start.run.warmup = 0.0;
  if (demo) start.run.demo = demo;
  start.cast = build_cast(load_builtin_packs(), {}, {});
  start.school = make_school_source(start.run.demo, start.run.seed, start.cast, AquariumKind{});
  start.tuning_host = &host;
  return start;
}

}  // namespace kelvane::test
