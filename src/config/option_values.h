#pragma once
// The number readers and text cutters shared by the command line, the settings words and the
// dials. Numbers are plain decimal text: no hex, no "inf" or "nan", nothing around them.

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvane {

// A whole number: an optional leading "+", then one or more decimal digits, nothing else, and it
// must fit the type.
std::optional<std::uint32_t> read_whole_u32(std::string_view text);
std::optional<std::uint64_t> read_whole_u64(std::string_view text);

// A decimal number: optional sign, digits with an optional decimal point, an optional exponent.
// Not-a-number and infinity are never read; a value too large for the type is not read either,
// and one too small to hold becomes zero.
std::optional<float> read_decimal_f32(std::string_view text);
std::optional<double> read_decimal_f64(std::string_view text);

// Every piece between separators, empty pieces included ("a,,b," gives four pieces).
std::vector<std::string_view> split_all(std::string_view text, char separator);

// The text before and after the first (or last) separator; nothing when there is none.
std::optional<std::pair<std::string_view, std::string_view>> cut_first(std::string_view text,
                                                                       char separator);
std::optional<std::pair<std::string_view, std::string_view>> cut_last(std::string_view text,
                                                                      char separator);

}  // namespace kelvane
