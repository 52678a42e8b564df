/*
 * Tests each table idea's own bit, so bits no idea owns are passed over: mask 65 gives "a1,a4".
 */
#include "visitors/lab_idea_codes.h"

#include "visitors/lab_ideas.h"

namespace kelvane {

std::string lab_idea_codes(std::uint32_t bits) {
  std::string out;
  for (const LabIdea& idea : lab_idea_table()) {
    if ((bits >> idea.bit & 1u) == 0) continue;
    if (!out.empty()) out += ',';
    out += idea.code;
  }
  return out.empty() ? "none" : out;
}

}  // namespace kelvane
