#pragma once
// The school's pace and fish sizes, and their words.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kelvane {

// The school's liveliness (the `pace` setting and `--frenzy`): auto, calm, lively, frantic.
enum class Pace : std::uint8_t { Auto, Calm, Lively, Frantic };
// consistent draws every fish alike, default makes big species somewhat bigger, true is true to
// each species' real length. "even" is an older word for consistent.
enum class Sizes : std::uint8_t { Consistent, Default, True };

std::optional<Pace> parse_pace(std::string_view text);
std::optional<Sizes> parse_sizes(std::string_view text);
// What the world's crowd factor aims at for a pace: none for auto (the school's own count decides),
// else 0 (calm), 0.5 (lively) or 1 (frantic). The caller sets it as the world's `crowd_override`.
std::optional<float> pace_crowd(Pace pace);

// The word written for each value.
std::string_view word(Pace value);
std::string_view word(Sizes value);

}  // namespace kelvane
