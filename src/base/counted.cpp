/*
 * Joins a count to one of two nouns the caller supplies; no plural is derived.
 */
#include "base/counted.h"

#include <fmt/format.h>

namespace kelvane {

std::string counted(std::uint64_t count, std::string_view one, std::string_view many) {
  return fmt::format("{} {}", count, count == 1 ? one : many);
}

}  // namespace kelvane
