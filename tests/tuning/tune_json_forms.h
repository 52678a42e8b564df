#pragma once
// The tuning's JSON forms the tune_json tests start from, as nlohmann values.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "tuning/tune_json.h"
#include "tuning_test_support.h"

namespace kelvane::test {

using nlohmann::json;

inline json shipped_json() { return parse_json(to_json(shipped_tune())); }

// The whole Tune as an array of its 27 values in declaration order.
inline json in_key_order(const json& form) {
  json seq = json::array();
  for (std::string_view key : {"zone", "ring_size", "ring", "near", "fill", "rearm", "attempt", "albino", "profiles",
                               "profiles_calm_trial", "beginner", "easy", "medium", "hard", "epic", "fierce", "dart",
                               "double", "zigzag", "dive", "glide", "reverse", "tailflip", "landing", "focus",
                               "effects", "far"}) {
    seq.push_back(form[std::string(key)]);
  }
  return seq;
}

}  // namespace kelvane::test
