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
// `read_tune_seq` and `read_fight_value` read the same way, the first only the array of a whole
// tuning, the second one fight table.

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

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
// The value `to_json(tune)` writes, before it is written: its numbers are the ones the text reads
// back as, so a reader of the numbers needs no round trip through the text.
nlohmann::json to_json_value(const Tune& tune);

// A whole tuning from JSON text: an object (read by keys) or an array (by position).
Result<Tune> read_tune_json(std::string_view json_text);
// The same from the value the text reads as (a value holds no key twice).
Result<Tune> read_tune_value(const nlohmann::json& value);

// A whole tuning from the JSON array of its 27 values in key order. Any other value is refused as
// "invalid type: {found}, expected struct Tune with 27 elements".
Result<Tune> read_tune_seq(std::string_view json_text);

// One fight table from JSON text: an object by keys (the eight phase keys may be left out), or an
// array of 34 to 42 values by position. Any other value: "invalid type: {found}, expected struct Fight".
Result<Fight> read_fight_value(std::string_view json_text);

}  // namespace kelvane
