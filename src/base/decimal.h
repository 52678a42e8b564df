#pragma once
// Number text: the shortest decimal that reads back as the same value, never in exponent form,
// and the strict readers of plain decimal text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

// 3.2f gives "3.2", 8.0f gives "8", 1e20f gives "100000000000000000000".
// Non-finite values give "NaN", "inf" and "-inf".
std::string shortest_decimal(float value);
std::string shortest_decimal(double value);

// The shortest round-trip digits of a finite value, for callers that lay them out another way:
// the value is (negative ? -1 : 1) * 0.d0d1d2... * 10^(exponent + 1), i.e. d0.d1d2... x 10^exponent.
// Trailing zeros are dropped (zero itself is the one digit "0"). Not for NaN or infinity.
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};
DecimalDigits shortest_digits(float value);
DecimalDigits shortest_digits(double value);

// As above, but a whole number keeps ".0" ("8.0", "1.25").
std::string shortest_decimal_point(float value);
std::string shortest_decimal_point(double value);

// A whole number: an optional leading "+", then one or more decimal digits, nothing else, and it
// must fit the type.
std::optional<std::uint32_t> read_whole_u32(std::string_view text);
std::optional<std::uint64_t> read_whole_u64(std::string_view text);

// Digits only: one or more ASCII decimal digits and nothing else (no sign), fitting the type.
std::optional<std::uint64_t> read_digits_u64(std::string_view text);

// One or more ASCII decimal digits and nothing else, of any length.
bool is_digits(std::string_view text);

// A decimal number: optional sign, digits with an optional decimal point, an optional exponent.
// Hex floats, not-a-number and infinity are never read (they would slip past every range check);
// a value too large for the type is not read either, and one too small to hold becomes zero.
std::optional<float> read_decimal_f32(std::string_view text);
std::optional<double> read_decimal_f64(std::string_view text);

// Whether the text is written as a decimal number (the grammar the readers above take), whatever
// its size: tells "not a number" apart from "a number out of range" when a read fails.
bool is_decimal_text(std::string_view text);

}  // namespace kelvane
