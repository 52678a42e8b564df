#pragma once
// The catch log's format. It accepts exactly what the catch log's writer produces and never
// repairs a file:
//
//   quorl catches 1
//   catch KEY CM AT        (KEY a collection key, CM centimetres with one decimal, AT seconds)

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

inline constexpr std::size_t catch_log_max_bytes = 1048576;
inline constexpr std::uint32_t catch_log_version = 1;

struct CatchEntry {
  std::string key;
  std::uint64_t at = 0;
  std::uint32_t tenths = 0;  // the length in tenths of a centimetre
  friend bool operator==(const CatchEntry&, const CatchEntry&) = default;
};

struct CatchLogRefusal {
  // A file of a later version is whole and ours to leave alone; anything else is damaged.
  enum class Kind : std::uint8_t { Damaged, LaterVersion };
  Kind kind = Kind::Damaged;
  std::string message;  // "{path}: {reason}"
};

// The entries of a catch log's bytes in file order; the first fault ends the reading. `path` only
// names the file in the refusal.
std::expected<std::vector<CatchEntry>, CatchLogRefusal> parse_catch_log(std::string_view bytes,
                                                                       std::string_view path);

}  // namespace kelvane
