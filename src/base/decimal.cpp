/*
 * Converts numbers to text and back. Writing goes through digits_of, which splits a value into
 * digits and an exponent, and then shortest, which places the point among them. Reading checks the
 * grammar before it converts, so forms that the library would take but the grammar does not are
 * refused early. The templates do the work, and the public functions at the end fix the type and
 * the options.
 */
#include "base/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace kelvane {

namespace {

// Takes the scientific form apart: 1250 is written "1.25e+03", which gives the digits "125" and
// the exponent 3. The value must be finite, since the split relies on finding an 'e'.
template <class F>
DecimalDigits digits_of(F value) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string_view sci(buf, static_cast<std::size_t>(end - buf));
  DecimalDigits out;
  if (!sci.empty() && sci.front() == '-') {
    out.negative = true;
    sci.remove_prefix(1);
  }
  const std::size_t e = sci.find('e');
  for (char c : sci.substr(0, e))
    if (c != '.') out.digits.push_back(c);
  while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
  // atoi takes the sign and the leading zero of an exponent such as "+03" or "-02".
  out.exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
  return out;
}

// std::to_chars gives the shortest round-trip digits; we lay them out without an exponent.
template <class F>
std::string shortest(F value, bool keep_point) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  const DecimalDigits d = digits_of(value);
  std::string out = d.negative ? "-" : "";
  const std::string& digits = d.digits;
  // The point's place picks one of three layouts. 0.05 has digits "5" and exponent -2, so point is
  // -1 and one zero goes before the digit; 1e20 has point 21, so twenty zeros follow the "1"; 1.25
  // has point 1 and splits into "1" and "25".
  int point = d.exponent + 1;  // digits before the decimal point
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

bool is_digit(char c) { return c >= '0' && c <= '9'; }

template <class U>
std::optional<U> read_digits(std::string_view text) {
  if (!is_digits(text)) return std::nullopt;
  U value = 0;
  for (char c : text) {
    const U digit = static_cast<U>(c - '0');
    // Tested before the multiplication, because unsigned arithmetic would wrap silently. In 32
    // bits, 429496729 can still take a 5 (4294967295, the maximum) but not a 6.
    if (value > (std::numeric_limits<U>::max() - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

template <class U>
std::optional<U> read_whole(std::string_view text) {
  // One plus comes off; a second one, or a minus, then fails the digits check.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  return read_digits<U>(text);
}

// Checks the decimal grammar and returns the text without a leading "+", which from_chars
// does not take.
std::optional<std::string_view> decimal_body(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t digits_start = i;
  std::size_t digits = 0;
  while (i < text.size() && is_digit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && is_digit(text[i])) ++i, ++digits;
  }
  // Digits on both sides of the point count together, so "5." and ".5" pass while "." and "-" do
  // not.
  if (digits == 0 || i == digits_start) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    while (i < text.size() && is_digit(text[i])) ++i, ++exponent_digits;
    if (exponent_digits == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  // At least one digit was found, so the text is not empty and front() is valid. A minus stays, as
  // from_chars takes it.
  if (text.front() == '+') text.remove_prefix(1);
  return text;
}

template <class F>
std::optional<F> read_decimal(std::string_view text) {
  const std::optional<std::string_view> body = decimal_body(text);
  if (!body) return std::nullopt;
  F value{};
  const char* first = body->data();
  const char* last = first + body->size();
  const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // Too small to hold rounds to zero; too large is refused. Tell them apart by a wider read.
    long double wide = std::strtold(std::string(*body).c_str(), nullptr);
    // A size below 1 means the value was too small, and its sign is kept: "-1e-400" read as a
    // double becomes -0.0. "1e400" is refused whether the wider type holds it or gives infinity.
    if (std::isfinite(wide) && std::fabs(wide) < 1) return std::signbit(wide) ? F(-0.0) : F(0);
    return std::nullopt;
  }
  if (ec != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

// The float overloads must not widen first: 0.1f gives "0.1" as a float, but "0.10000000149011612"
// once it is a double.
std::string shortest_decimal(float value) { return shortest(value, false); }
std::string shortest_decimal(double value) { return shortest(value, false); }
std::string shortest_decimal_point(float value) { return shortest(value, true); }
std::string shortest_decimal_point(double value) { return shortest(value, true); }

std::optional<std::uint32_t> read_whole_u32(std::string_view text) {
  return read_whole<std::uint32_t>(text);
}

std::optional<std::uint64_t> read_whole_u64(std::string_view text) {
  return read_whole<std::uint64_t>(text);
}

std::optional<std::uint64_t> read_digits_u64(std::string_view text) {
  return read_digits<std::uint64_t>(text);
}

bool is_digits(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), is_digit); }

// Runs the grammar alone, so "1e999" counts as decimal text although read_decimal_f64 gives
// nothing for it.
bool is_decimal_text(std::string_view text) { return decimal_body(text).has_value(); }

DecimalDigits shortest_digits(float value) { return digits_of(value); }
DecimalDigits shortest_digits(double value) { return digits_of(value); }

std::optional<float> read_decimal_f32(std::string_view text) { return read_decimal<float>(text); }

std::optional<double> read_decimal_f64(std::string_view text) {
  return read_decimal<double>(text);
}

}  // namespace kelvane
