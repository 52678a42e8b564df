#pragma once
// The seeded school (seeded_school.h) traced for tests, the benchmark and the trace tool: stepped
// with a pointer that sweeps through it now and then, each fish's state written as one JSON line,
// so a run can be plotted and two runs compared byte for byte.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>

#include "base/decimal.h"
#include "base/hash.h"
#include "base/json_text.h"
#include "fish_maker.h"
#include "seeded_school.h"
#include "school/step.h"
#include "school/world.h"
#include "species/species_table.h"
#include "tuning/live_tune.h"

namespace kelvane::test {

inline void add_fish_line(std::string& out, const World& w, std::uint64_t step, const Fish& f) {
  const auto number = [&](std::string_view name, auto value) {
    out += ",\"";
    out += name;
    out += "\":";
    out += shortest_decimal(value);
  };
  out += "{\"step\":" + std::to_string(step);
  number("time", w.time);
  out += ",\"key\":";
  json_escape(out, f.key);  // a key's group and name are printable: no short escapes to tell apart
  out += ",\"id\":" + std::to_string(f.id) + ",\"species\":" + std::to_string(f.species) +
         ",\"group\":" + std::to_string(f.group);
  number("x", f.pos.x);
  number("y", f.pos.y);
  number("heading", f.heading);
  number("speed", f.speed);
  number("turn_rate", f.turn_rate);
  number("presence", f.presence);
  number("alert", f.alert);
  number("depth", f.depth);
  number("yaw", f.motion.yaw);
  number("pitch", f.motion.pitch);
  out += std::string(",\"leaving\":") + (f.leaving ? "true" : "false");
  if (w.pointer) {
    number("pointer_x", w.pointer->x);
    number("pointer_y", w.pointer->y);
  }
  out += "}\n";
}

struct TraceSetup {
  SchoolSetup school;
  std::uint64_t steps = 600;
  float dt = 1.0f / 60.0f;
  std::uint64_t every = 1;  // write every so many steps
  // The pointer sweeps during the second quarter of the run and is gone for the rest, so the
  // school can be seen to scatter and settle again.
  bool pointer = true;
};

// Steps the school and hands `sink` the JSON lines of every fish after every `every`-th step.
template <class Sink>
void trace_school(const TraceSetup& setup, LiveTune& tuning, Sink&& sink) {
  World w = seeded_school(setup.school);
  std::string lines;
  for (std::uint64_t step = 1; step <= setup.steps; ++step) {
    const bool sweeping = setup.pointer && step > setup.steps / 4 && step <= setup.steps / 2;
    move_pointer(w, sweeping ? std::optional(sweeping_pointer(w.time, w.width, w.height)) : std::nullopt);
    step_simulation(w, setup.dt, tuning);
    if (step % setup.every != 0) continue;
    lines.clear();
    for (const Fish& f : w.fish) add_fish_line(lines, w, step, f);
    sink(std::string_view(lines));
  }
}

}  // namespace kelvane::test
