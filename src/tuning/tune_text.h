#pragma once
// The one-line text dump of the tuning records and their equality.
//
// A dump reads "Far { tell: 0.0, long: 1.0, shed: 1.0, drain: 1.0, grace: 1.0, linger: 0.0 }":
// the record's name, then its members in declaration order, tables nested inline, no line break.
// Floats take the fewest digits that read back as the same 32-bit value: plain from 0.0001 up to
// (not including) 1e16 with at least one digit after the point (24.0, 0.2, -0.0), exponent form
// elsewhere (5e-5, 1.5e20), and NaN, inf, -inf.

#include <string>

#include "base/error.h"
#include "tuning/tune.h"

namespace kelvane {

std::string dump_text(const Tune& tune);
std::string dump_text(const Fight& fight);
std::string dump_text(const Moves& moves);
std::string dump_text(const Landing& landing);
std::string dump_text(const Focus& focus);
std::string dump_text(const Effects& effects);
std::string dump_text(const Far& far);

// One float as the dump writes it.
std::string dump_float(float value);

// Member-by-member equality of all 312 numbers: floats as IEEE numbers (NaN unequal to itself,
// 0.0 equal to -0.0), counts exactly.
bool compare_tunes(const Tune& a, const Tune& b);
// The outcome of reading a tuning text against a record: an error is unequal to every record.
bool compare_tunes(const Result<Tune>& a, const Tune& b);

}  // namespace kelvane
