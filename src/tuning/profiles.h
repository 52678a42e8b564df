#pragma once
// Dart personalities: per-species darts for the visitors of test mode (or under a tuning file),
// from the built-in "tools/catch-profiles.toml". One `DartProfile` per row, in byte order of slug.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace kelvane {

// The pattern the break points make; a label the catch lab shows.
enum class Shape : std::uint8_t { Early = 0, Spaced = 1, DartSwimDart = 2, LateFlurry = 3, None = 4 };

// "early", "spaced", "dart-swim-dart", "late flurry", "none".
std::string_view shape_word(Shape shape);

inline constexpr std::size_t max_profile_darts = 12;

struct DartProfile {
  std::string_view slug;  // the species table's own text
  std::string rarity;     // the row's tier word, unchecked
  Shape shape = Shape::None;
  std::array<float, max_profile_darts> at{};  // first `darts` slots used, the rest 0
  std::uint64_t darts = 0;
  bool calm = false;  // applies only with the calm trial
  bool far = false;   // takes the live tuning's far numbers
};

// Reads and checks a whole profile text. Reading faults are the TOML reader's message (line and
// column); a row that fails a check gives "{slug}: no such species", "{slug}: {n} break points,
// at most 12" or "{slug}: [0.4, 0.4]: break points must rise strictly inside 0 to 1", rows being
// checked in slug order.
Result<std::vector<DartProfile>> load_dart_profiles(std::string_view text);

// The built-in list, loaded once on first use; a built-in text that fails stops the program.
std::span<const DartProfile> dart_profiles();

// The first entry for the slug (exact bytes), or nullptr. An entry with 0 darts gives no
// personality either; the caller treats it as none.
const DartProfile* find_dart_profile(std::span<const DartProfile> profiles, std::string_view slug);

}  // namespace kelvane
