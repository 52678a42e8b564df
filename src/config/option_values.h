#pragma once
// The number readers (from base/decimal.h) and text cutters shared by the command line, the
// settings words and the dials.

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/decimal.h"

namespace kelvane {

// Every piece between separators, empty pieces included ("a,,b," gives four pieces).
std::vector<std::string_view> split_all(std::string_view text, char separator);

// The text before and after the first (or last) separator; nothing when there is none.
std::optional<std::pair<std::string_view, std::string_view>> cut_first(std::string_view text,
                                                                       char separator);
std::optional<std::pair<std::string_view, std::string_view>> cut_last(std::string_view text,
                                                                      char separator);

}  // namespace kelvane
