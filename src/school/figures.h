#pragma once
// The school's show figures: a heart, a two-armed spiral, the word HELLO or the time of day as
// figure places about a centre; where a place stands while the figure turns and breathes; and
// which waiting fish takes which free place, nearest first.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "school/figure_request.h"
#include "school/vec2.h"

namespace kelvane {

enum class ShowFigureKind : std::uint32_t { Hello = 0, Time = 1, Spiral = 2, Heart = 3 };

// The clock as a show spells it: the hour on a 12-hour dial without a leading zero, then the
// minutes: 0 gives "12:00", 785 gives "1:05".
std::string clock_text(std::uint32_t minutes);

// A figure filling `width` x `height` about `centre`, held 20 s; only the spiral spins. `minutes`
// is read by `Time` only.
FigureRequest show_figure_points(ShowFigureKind kind, std::uint32_t minutes, Vec2 centre, float width,
                                 float height);

// Three places per lit pixel of the text in the figure font, sized to fill the area.
std::vector<FigurePoint> text_figure_points(std::string_view text, float width, float height);

// Where place `index` stands at the figure's age `time`, about `centre`: turned by its spin and
// breathing on a phase of its own.
Vec2 figure_point_at_time(const FigureRequest& figure, std::size_t index, Vec2 centre, float time);

// The same at the figure's present age.
Vec2 figure_point_at(const FigureRequest& figure, std::size_t index, Vec2 centre);

// For each fish in order, the index of the place it takes, or none: closest pairs first, the
// earlier fish winning a tie. With fewer fish than places, the places taken are spread evenly
// over the list.
std::vector<std::optional<std::uint64_t>> assign_figure_points(std::span<const Vec2> fish,
                                                               std::span<const Vec2> points);

}  // namespace kelvane
