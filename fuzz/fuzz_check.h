// What a fuzz target checks beyond "does not crash": a broken promise stops the run loudly, so
// libFuzzer keeps the input that showed it.
#pragma once

#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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

// An input that feeds several readers: its parts between the lines "%%" (the separator's line feeds
// belong to it). Always `count` parts: missing ones are empty, the last takes the rest.
inline std::vector<std::string_view> parts(std::string_view input, std::size_t count) {
  constexpr std::string_view separator = "\n%%\n";
  std::vector<std::string_view> found;
  while (found.size() + 1 < count) {
    const std::size_t at = input.find(separator);
    if (at == std::string_view::npos) break;
    found.push_back(input.substr(0, at));
    input.remove_prefix(at + separator.size());
  }
  found.push_back(input);
  found.resize(count);
  return found;
}

// A folder of the run's own, in memory where the system has one, for readers that take files.
inline const std::filesystem::path& scratch_folder() {
  static const std::filesystem::path folder = [] {
    namespace fs = std::filesystem;
    std::string pattern =
        ((fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) / "kelvane-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) broken("no scratch folder");
    return fs::path(pattern);
  }();
  return folder;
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
