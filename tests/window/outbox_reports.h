#pragma once
// The reports a run left in the data folder's feedback outbox, each read through the tests' JSON
// reader (json_fields.h): a test reads their fields and needs no nlohmann header of its own.

#include <filesystem>
#include <vector>

#include "json_fields.h"

namespace kelvane::test {

// Each report file in `data`/feedback/outbox (none when the folder is not there).
std::vector<JsonFields> outbox_reports(const std::filesystem::path& data);

}  // namespace kelvane::test
