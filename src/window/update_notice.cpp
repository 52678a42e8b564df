/*
 * Passes an answer on unless the told version parses and is the same or newer.
 */
#include "window/update_notice.h"

namespace kelvane {

std::optional<VersionNumber> pending_update(const VersionNumber& answer, std::string_view update_told) {
  const std::optional<VersionNumber> told = parse_version(update_told);
  if (told && !(answer > *told)) return std::nullopt;
  return answer;
}

}  // namespace kelvane
