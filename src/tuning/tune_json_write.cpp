/*
 * Builds the JSON form of any tuning record by walking its member table, with nested records
 * becoming nested objects. The to_json functions write that value as text, while to_json_value
 * returns it as it is, so text and value come from one builder.
 */
#include "tuning/tune_json.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "tuning/members.h"

// The writing half of tune_json.h, apart from the reading half: together they made the slowest unit
// of the build. The serializer itself is built once, in base/json_io.cpp.

namespace kelvane {

using namespace tuning_detail;
using nlohmann::json;

namespace {

json float_value(float value) {
  // Made null in the value itself, so users of to_json_value see it too. The reading half refuses
  // null, so such a tuning does not read back.
  if (!std::isfinite(value)) return json(nullptr);
  // Widening is exact: 0.1f is held as about 0.100000001490116, and narrowing that gives the same
  // float again.
  return json(static_cast<double>(value));
}

template <class R>
json record_json(const R& record) {
  json out = json::object();
  for_each_member(record, [&](std::string_view key, const auto& value) {
    using Member = std::remove_cvref_t<decltype(value)>;
    if constexpr (std::is_same_v<Member, float>) {
      out[std::string(key)] = float_value(value);
    } else if constexpr (std::is_same_v<Member, std::uint64_t>) {
      out[std::string(key)] = value;
    } else {
      out[std::string(key)] = record_json(value);
    }
  });
  return out;
}

}  // namespace

std::string to_json(const Tune& tune) { return json_dump(record_json(tune)); }
json to_json_value(const Tune& tune) { return record_json(tune); }
std::string to_json(const Fight& fight) { return json_dump(record_json(fight)); }
std::string to_json(const Moves& moves) { return json_dump(record_json(moves)); }
std::string to_json(const Landing& landing) { return json_dump(record_json(landing)); }
std::string to_json(const Focus& focus) { return json_dump(record_json(focus)); }
std::string to_json(const Effects& effects) { return json_dump(record_json(effects)); }
std::string to_json(const Far& far) { return json_dump(record_json(far)); }

}  // namespace kelvane
