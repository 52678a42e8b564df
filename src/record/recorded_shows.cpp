#include "record/recorded_shows.h"

#include "scene/scene_pointer.h"
#include "school/figure_args.h"
#include "school/figures.h"
#include "school/show_starts.h"
#include "school/world.h"

namespace kelvane {

namespace {

ShowFigureKind figure_kind(ShowName name) {
  switch (name) {
    case ShowName::Hello: return ShowFigureKind::Hello;
    case ShowName::Spiral: return ShowFigureKind::Spiral;
    case ShowName::Heart: return ShowFigureKind::Heart;
  }
  return ShowFigureKind::Hello;
}

// Empties the slot and answers true when its time has come.
bool take_due(std::optional<double>& slot, double clock) {
  if (!slot || !clock_reached(clock, *slot)) return false;
  slot.reset();
  return true;
}

// The option kept its JSON only after reading it once; anything unreadable all the same goes to
// the reader as null, so its own message names the refusal.
std::optional<std::string> arrange_refusal(World& world, const std::string& json) {
  Result<FigureRequest> request = parse_figure_args_text(json, world.width, world.height);
  if (!request) return "--arrange: " + request.error().message;
  if (start_arrangement(world, std::move(*request)) == 0) {
    return "--arrange: no fish to arrange, or around a fish that does not swim";
  }
  return std::nullopt;
}

}  // namespace

ShowSlots schedule_shows(const Options& options) {
  ShowSlots slots;
  if (options.murmur) slots.murmur = *options.murmur + options.warmup;
  if (options.arrange) {
    slots.figure = options.arrange->seconds + options.warmup;
    slots.figure_json = options.arrange->json;
  }
  if (options.show) {
    slots.show = options.show->seconds + options.warmup;
    slots.show_name = options.show->show;
  }
  return slots;
}

std::vector<std::string> fire_due_shows(ShowSlots& slots, World& world, double clock) {
  std::vector<std::string> lines;
  if (take_due(slots.murmur, clock) && !start_murmuration(world)) {
    lines.emplace_back("--murmur: too few school fish to murmurate");
  }
  if (take_due(slots.figure, clock)) {
    if (auto refusal = arrange_refusal(world, slots.figure_json)) lines.push_back(std::move(*refusal));
  }
  if (take_due(slots.show, clock)) {
    const Vec2 centre{world.width / 2.0f, world.height / 2.0f};
    start_arrangement(world, show_figure_points(figure_kind(slots.show_name), 0, centre, world.width, world.height));
  }
  return lines;
}

}  // namespace kelvane
