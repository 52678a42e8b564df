#include "config/option_values.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace kelvane {

namespace {

template <class U>
std::optional<U> read_whole(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  U value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const U digit = static_cast<U>(c - '0');
    if (value > (std::numeric_limits<U>::max() - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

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
  if (digits == 0 || i == digits_start) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    while (i < text.size() && is_digit(text[i])) ++i, ++exponent_digits;
    if (exponent_digits == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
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
    if (std::isfinite(wide) && std::fabs(wide) < 1) return std::signbit(wide) ? F(-0.0) : F(0);
    return std::nullopt;
  }
  if (ec != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::uint32_t> read_whole_u32(std::string_view text) {
  return read_whole<std::uint32_t>(text);
}

std::optional<std::uint64_t> read_whole_u64(std::string_view text) {
  return read_whole<std::uint64_t>(text);
}

std::optional<float> read_decimal_f32(std::string_view text) { return read_decimal<float>(text); }

std::optional<double> read_decimal_f64(std::string_view text) {
  return read_decimal<double>(text);
}

std::vector<std::string_view> split_all(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::optional<std::pair<std::string_view, std::string_view>> cut_first(std::string_view text,
                                                                       char separator) {
  const std::size_t at = text.find(separator);
  if (at == std::string_view::npos) return std::nullopt;
  return std::pair{text.substr(0, at), text.substr(at + 1)};
}

std::optional<std::pair<std::string_view, std::string_view>> cut_last(std::string_view text,
                                                                      char separator) {
  const std::size_t at = text.rfind(separator);
  if (at == std::string_view::npos) return std::nullopt;
  return std::pair{text.substr(0, at), text.substr(at + 1)};
}

}  // namespace kelvane
