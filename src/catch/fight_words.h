#pragma once
// The words of a fight: which `Fight` table a fish fights by (`Difficulty`) and what kind of dart
// it makes (`DartPattern`), with their words and each pattern's dart length.

#include <cstdint>
#include <optional>
#include <string_view>

namespace kelvane {

// The `Fight` table of the tuning a fish fights by. First is the beginner's fight built over the
// top-level fill, for a new player's very first visitor.
enum class Difficulty : std::uint8_t { First = 0, Beginner = 1, Easy = 2, Medium = 3, Hard = 4, Epic = 5, Fierce = 6 };

inline constexpr std::uint8_t difficulty_count = 7;

// The kind of dart a species makes; it also names the `Moves` table of the tuning.
enum class DartPattern : std::uint8_t { Dart = 0, Double = 1, Zigzag = 2, Dive = 3, Glide = 4, Reverse = 5, Tailflip = 6 };

// "first", "beginner", "easy", "medium", "hard", "epic", "fierce".
std::string_view difficulty_word(Difficulty difficulty);

// "dart", "double", "zigzag", "dive", "glide", "reverse", "tailflip".
std::string_view pattern_word(DartPattern pattern);

// A pattern word as the catch lab and its tools take it: trimmed of white space, any letter case.
std::optional<DartPattern> parse_personality(std::string_view text);

// Seconds from the start of one of the pattern's darts to its end, before a fight's length factors.
float pattern_length(DartPattern pattern);

}  // namespace kelvane
