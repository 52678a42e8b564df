#pragma once
// The JSON form of the catch tuning, as the catch-tuning tools handle it.
//
// `to_json` gives an object with one member per field (members in ascending byte order of key):
// floats as floating numbers holding the exact 32-bit value (24 as 24.0, never the integer 24),
// counts as unsigned integers, tables as nested objects, a NaN or infinite float as null. The text
// is compact; its number spelling reads back to the same 32-bit values.
//
// `read_tune_json` reads a tuning back strictly: an object by keys, an array by position (exactly
// 27 elements), anything else refused. Errors are the bare sentence, with no position:
// "missing field `far`", "invalid type: null, expected f32", "invalid length 28, expected fewer
// elements in array", and so on. A key written twice in one object is refused as a duplicate.

#include <string>
#include <string_view>

#include "base/error.h"
#include "tuning/tune.h"

namespace kelvane {

std::string to_json(const Tune& tune);
std::string to_json(const Fight& fight);
std::string to_json(const Moves& moves);
std::string to_json(const Landing& landing);
std::string to_json(const Focus& focus);
std::string to_json(const Effects& effects);
std::string to_json(const Far& far);

// A whole tuning from JSON text: an object (read by keys) or an array (by position).
Result<Tune> read_tune_json(std::string_view json_text);

}  // namespace kelvane
