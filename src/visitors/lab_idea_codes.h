#pragma once
// The catch lab's switched-on ideas as one short text, for the session record and reports.

#include <cstdint>
#include <string>

namespace kelvane {

// The codes of the ideas whose bit is set, in table order, joined with ","; "none" for no idea.
std::string lab_idea_codes(std::uint32_t bits);

}  // namespace kelvane
