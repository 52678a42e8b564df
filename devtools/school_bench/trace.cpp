// school_trace: steps a seeded school and writes every fish's state as JSON lines on standard
// output, for plotting a run or comparing two.
//
//   school_trace [--seed N] [--fish N] [--steps N] [--every N] [--no-pointer]

#include <cstdio>
#include <string_view>

#include "base/decimal.h"
#include "school/school_trace.h"
#include "tuning/fake_tuning_host.h"
#include "tuning/live_tune.h"

int main(int argc, char** argv) {
  using namespace kelvane;
  test::TraceSetup setup;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--no-pointer") {
      setup.pointer = false;
      continue;
    }
    const auto value = i + 1 < argc ? read_whole_u64(argv[i + 1]) : std::nullopt;
    if (!value || (option != "--seed" && option != "--fish" && option != "--steps" && option != "--every") ||
        (option == "--every" && *value == 0)) {
      std::fputs("usage: school_trace [--seed N] [--fish N] [--steps N] [--every N] [--no-pointer]\n", stderr);
      return 2;
    }
    ++i;
    if (option == "--seed") setup.school.seed = *value;
    if (option == "--fish") setup.school.fish = *value;
    if (option == "--steps") setup.steps = *value;
    if (option == "--every") setup.every = *value;
  }
  testing_support::FakeTuningHost host;
  LiveTune tuning(host, LiveTuneSetup{});
  test::trace_school(setup, tuning, [](std::string_view lines) { std::fwrite(lines.data(), 1, lines.size(), stdout); });
  return 0;
}
