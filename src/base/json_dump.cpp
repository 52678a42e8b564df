#include "base/json_io.h"

#include <nlohmann/json.hpp>

// The writing half of json_io.h, apart from the parsers in json_io.cpp.

namespace kelvane {

using nlohmann::json;

std::string json_dump(const json& value) { return value.dump(); }

std::string json_dump_indented(const json& value, int indent) { return value.dump(indent); }

std::string json_dump_replacing(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace kelvane
