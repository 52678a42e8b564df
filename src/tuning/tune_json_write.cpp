#include "tuning/tune_json.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "tuning/members.h"

// The writing half of tune_json.h, apart from the reading half: each builds a large part of
// nlohmann's templates (the serializer here, the parser there), and together they made the slowest
// unit of the build.

namespace kelvane {

using namespace tuning_detail;
using nlohmann::json;

namespace {

json float_value(float value) {
  if (!std::isfinite(value)) return json(nullptr);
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

std::string to_json(const Tune& tune) { return record_json(tune).dump(); }
std::string to_json(const Fight& fight) { return record_json(fight).dump(); }
std::string to_json(const Moves& moves) { return record_json(moves).dump(); }
std::string to_json(const Landing& landing) { return record_json(landing).dump(); }
std::string to_json(const Focus& focus) { return record_json(focus).dump(); }
std::string to_json(const Effects& effects) { return record_json(effects).dump(); }
std::string to_json(const Far& far) { return record_json(far).dump(); }

}  // namespace kelvane
