// What a fuzz target checks beyond "does not crash": a broken promise stops the run loudly, so
// libFuzzer keeps the input that showed it.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace kelvane::fuzz {

[[noreturn]] inline void broken(std::string_view what) {
  std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

inline void check(bool ok, std::string_view what) {
  if (!ok) broken(what);
}

inline void check_finite(double value, std::string_view what) {
  if (!std::isfinite(value)) broken(what);
}

inline std::string_view as_text(const unsigned char* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// What reads writes back, and the written text reads again to the same text: a save never makes
// a file the next start would refuse or read differently.
template <class Read, class Write>
void check_round_trip(std::string_view input, Read read, Write write, std::string_view what) {
  auto value = read(input);
  if (!value) return;
  const std::string text = write(*value);
  auto again = read(text);
  if (!again) broken(std::string(what) + ": the written text is refused");
  if (write(*again) != text) broken(std::string(what) + ": the written text reads back different");
}

}  // namespace kelvane::fuzz
