// catch_bench: how long one catch step takes, the fight refreshed from the tuning as every step
// does. The steps are those of whole fierce fights held steadily, so darts, braces, the final run
// and the flash all count in their share; a caught fish starts over outside the timing.

#include <benchmark/benchmark.h>

#include "catch/catch_step.h"
#include "catch/fight_numbers.h"

namespace {

using namespace kelvane;

void step_catch_once(benchmark::State& state) {
  const Tune& tune = shipped_tune();
  const FightNumbers fight =
      evaluate_fight(tune, Difficulty::Fierce, CatchLevel::Normal, DartPattern::Dart, false, Phases::Off);
  const DartAim aim{{400.0f, 300.0f}, 0.0f, 1.5707964f, 0.0f};
  const Catch start = new_catch("\x1fwild/bench", fight);
  Catch c = start;
  for (auto _ : state) {
    if (step_catch(c, tune, 1.0f / 60.0f, PointerRelation::OnZone, 1.0f, aim) == StepResult::Caught) {
      state.PauseTiming();
      c = start;
      state.ResumeTiming();
    }
    benchmark::ClobberMemory();
  }
}

BENCHMARK(step_catch_once);

}  // namespace
