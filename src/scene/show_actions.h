#pragma once
// The school's shows in a recording: how often each show kind comes (--murmurs, --shapes, --text)
// and the one-off murmuration, figure and show that fire at their scene times (--murmur,
// --arrange, --show), each once, with a line for a refusal; and the figures the lab shows in turn.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scene/scene_description.h"

namespace kelvane {

struct World;

// The scheduled shows, each in scene seconds (the option's S plus the warm-up); a fired slot is
// emptied.
struct ShowSlots {
  std::optional<double> murmur;
  std::optional<double> figure;
  std::string figure_json;  // read against the scene's tank when it fires
  std::optional<double> show;
  ShowName show_name = ShowName::Hello;
  std::uint64_t lab_shows = 0;  // the lab's figures shown so far: the next takes its turn in the cycle
};

ShowSlots schedule_shows(const SceneDescription& options);

// The world's `every` codes from the options (off when not given) and no clock: a recording
// never tells the time, so no show spells it and no hour chimes.
void set_show_every(World& world, const SceneDescription& options);

// Fires the slots due at scene time `clock`, in the order murmuration, figure, show. Answers the
// sentences of the refusals, each for a "kelvane: " line.
std::vector<std::string> fire_due_shows(ShowSlots& slots, World& world, double clock);

// The lab's next figure of its cycle, centred in the tank: Hello, Spiral, the time when the world
// tells it, Heart.
void show_next_figure(ShowSlots& slots, World& world);

}  // namespace kelvane
