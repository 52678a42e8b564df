#include "base/decimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace kelvane {

namespace {

// std::to_chars gives the shortest round-trip digits; we lay them out without an exponent.
template <class F>
std::string shortest(F value, bool keep_point) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string sci(buf, end);
  std::string out;
  std::size_t pos = 0;
  if (sci[0] == '-') {
    out.push_back('-');
    pos = 1;
  }
  std::size_t e = sci.find('e');
  std::string digits;
  for (std::size_t i = pos; i < e; ++i)
    if (sci[i] != '.') digits.push_back(sci[i]);
  int exponent = std::atoi(sci.c_str() + e + 1);
  // digits d0 d1 d2 ... mean d0.d1d2... x 10^exponent
  int point = exponent + 1;  // digits before the decimal point
  std::string whole, frac;
  if (point <= 0) {
    whole = "0";
    frac = std::string(static_cast<std::size_t>(-point), '0') + digits;
  } else if (static_cast<std::size_t>(point) >= digits.size()) {
    whole = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
  } else {
    whole = digits.substr(0, static_cast<std::size_t>(point));
    frac = digits.substr(static_cast<std::size_t>(point));
  }
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  out += whole;
  if (!frac.empty()) {
    out += '.';
    out += frac;
  } else if (keep_point) {
    out += ".0";
  }
  return out;
}

}  // namespace

std::string shortest_decimal(float value) { return shortest(value, false); }
std::string shortest_decimal(double value) { return shortest(value, false); }
std::string shortest_decimal_point(float value) { return shortest(value, true); }
std::string shortest_decimal_point(double value) { return shortest(value, true); }

}  // namespace kelvane
