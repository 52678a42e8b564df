#pragma once
// The two store one-shot modes: --itemdefs APPID writes the item definitions and --odds the drop
// odds to standard output. Neither touches the data folder, the settings or the GPU.

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "base/error.h"

namespace kelvane {

Status write_itemdefs(std::FILE* out, std::uint32_t app_id);
Status write_odds(std::FILE* out);

}  // namespace kelvane
