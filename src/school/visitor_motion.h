#pragma once
// How a wild visitor swims apart from the school: the release swim a landed visitor makes, the
// catch's view of the visitor with its escape heading, and the rings that keep the school clear of
// a visitor during its shows. (The course of one dart by pattern, `visitor_swim_path`, lives with
// the catch that paces it: catch/swim_path.h.)

#include <cstddef>
#include <optional>
#include <string_view>

#include "catch/catch_state.h"
#include "school/step_plan.h"
#include "tuning/tune.h"

namespace kelvane {

struct Fish;
struct World;

// Frees every fish still on a leg of a release swim (a visitor among them swims away), then starts
// the release swim of the first fish with the key: a circle round where it was caught, on the side
// its jitter gives, sized by its reach. A key no fish has starts nothing.
void start_release_swim(World& world, std::string_view key);

// The first leg ends: the fish turns out along `angle` (the circle's radius through its place) and
// breaks free from where it is on the second leg.
void begin_second_leg(Fish& fish, float angle);

// A popped landing bubble: every fish still circling on its first leg breaks out now.
void pop_release_bubbles(World& world);

// The aim a dart of the visitor takes: away from the pointer (along its heading without one),
// turned back from any wall within 120 points it heads into; the dive heading is down, or up near
// the bottom.
DartAim escape_aim(const World& world, const Fish& visitor);

namespace school {
// What the catch sees of the visitor it works on: the world's catch and the visitor's aim. (In the
// school's own namespace: the renderer has a record of the same name for the frame.)
struct CatchView {
  Catch& catch_;
  DartAim aim;
};
}  // namespace school

// For a catchable visitor, the world's catch made sure to be this visitor's (a new one from its
// fight numbers, or the calm default without any, replaces another's) with its aim; none for an
// index past the list or a fish that is not a catchable visitor.
std::optional<school::CatchView> visitor_heading(World& world, std::size_t index);

// A click on a wild visitor: the first fish with the key, when it is a catchable visitor, takes
// the catch (`visitor_heading`) and its next dart comes now (`skip_to_next_break`, in a chase
// only). Any other fish, or none with the key, is left alone.
void strike_visitor(World& world, std::string_view key);

// The visitor's near distance past the ring: its fight's grace, 0 without a record.
float visitor_near_distance(const World& world, std::string_view key);

// Round the visitor the running murmuration parts around; fades in over the first second, out
// over the four before 22 s, and with the murmuration's strength.
MurmurationRing murmuration_ring(const World& world, const Tune& tune);

// Round the visitor the running figure forms around, facing along its heading; reaches as far as
// the figure does and fades in over 1.5 s with the figure's strength.
LegendRing legend_ring(const World& world, const Tune& tune);

}  // namespace kelvane
