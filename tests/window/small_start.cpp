/*
 * Builds a window start in order: run settings and cast first, because the school is made from
 * both.
 */
#include "small_start.h"

#include "school/cast.h"
#include "school/school_source.h"
#include "species/packs.h"
#include "tuning/tuning_host.h"

namespace kelvane::test {

WindowStart small_window_start(TuningHost& host, std::uint64_t demo) {
  WindowStart start;
  start.run.headless = true;
  start.run.size = {320.0f, 240.0f};
  start.run.warmup = 0.0;
  // Zero keeps the run's default demo.
  if (demo) start.run.demo = demo;
  start.cast = build_cast(load_builtin_packs(), {}, {});
  start.school = make_school_source(start.run.demo, start.run.seed, start.cast, AquariumKind{});
  // Held by address, so the host must outlive its use here.
  start.tuning_host = &host;
  return start;
}

}  // namespace kelvane::test
