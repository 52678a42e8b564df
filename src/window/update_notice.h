#pragma once
// The notice of a newer version: an answer of the update check is pending only when it is newer
// than the version the guide last told (or nothing told reads as a version).

#include <optional>
#include <string_view>

#include "base/version_number.h"

namespace kelvane {

std::optional<VersionNumber> pending_update(const VersionNumber& answer, std::string_view update_told);

}  // namespace kelvane
