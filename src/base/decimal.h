#pragma once
// Number text: the shortest decimal that reads back as the same value, never in exponent form.

#include <string>

namespace kelvane {

// 3.2f gives "3.2", 8.0f gives "8", 1e20f gives "100000000000000000000".
// Non-finite values give "NaN", "inf" and "-inf".
std::string shortest_decimal(float value);
std::string shortest_decimal(double value);

// As above, but a whole number keeps ".0" ("8.0", "1.25").
std::string shortest_decimal_point(float value);
std::string shortest_decimal_point(double value);

}  // namespace kelvane
