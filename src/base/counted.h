#pragma once
// A count and its noun in the number the count takes: "1 event", "2 events", "0 events".

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvane {

std::string counted(std::uint64_t count, std::string_view one, std::string_view many);

}  // namespace kelvane
