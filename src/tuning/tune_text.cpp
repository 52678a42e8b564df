/*
 * Turns tuning records into one-line text and compares them field by field. Both jobs walk the
 * record's member table and go down into nested records, so a member missing from that table is
 * neither shown nor compared.
 */
#include "tuning/tune_text.h"

#include <cmath>

#include "base/decimal.h"
#include "tuning/members.h"

namespace kelvane {

using namespace tuning_detail;

std::string dump_float(float value) {
  float magnitude = std::fabs(value);
  // NaN and the infinities are the shortest decimal's own words; plain form from 1e-4 up to 1e16.
  if (!std::isfinite(value) || magnitude == 0.0f || (magnitude >= 1e-4f && magnitude < 1e16f)) {
    return shortest_decimal_point(value);
  }
  // The exponent form puts the point after the first digit: digits "15" with exponent -5 give
  // "1.5e-5". A single digit gets no point, as in "2e16".
  DecimalDigits d = shortest_digits(value);
  std::string out = d.negative ? "-" : "";
  out += d.digits.front();
  // Appended in place: g++ 12 takes "." + a temporary string for an overlapping copy (-Wrestrict).
  if (d.digits.size() > 1) {
    out += '.';
    out.append(d.digits, 1);
  }
  out += 'e';
  out += std::to_string(d.exponent);
  return out;
}

namespace {

// Declared ahead because record_dump and the record form of value_dump call each other.
template <class R>
std::string record_dump(const R& record);

std::string value_dump(float value) { return dump_float(value); }
std::string value_dump(std::uint64_t value) { return std::to_string(value); }
// Floats and counts match the plain overloads above exactly, which win over a template, so this
// one is left with the nested records.
template <class R>
std::string value_dump(const R& record) {
  return record_dump(record);
}

template <class R>
std::string record_dump(const R& record) {
  // Gives the form "Name { key: value, key: value }", with nested records written the same way in
  // the place of a value.
  std::string out = std::string(Record<R>::name) + " { ";
  bool first = true;
  for_each_member(record, [&](std::string_view key, const auto& value) {
    if (!first) out += ", ";
    first = false;
    out += key;
    out += ": ";
    out += value_dump(value);
  });
  return out + " }";
}

template <class R>
bool records_equal(const R& a, const R& b);

// Floats as IEEE numbers (NaN unequal to itself), counts exactly.
bool values_equal(float a, float b) { return a == b; }
bool values_equal(std::uint64_t a, std::uint64_t b) { return a == b; }
template <class R>
bool values_equal(const R& a, const R& b) {
  return records_equal(a, b);
}

template <class R>
bool records_equal(const R& a, const R& b) {
  for (const auto& member : Record<R>::members) {
    // The visited field is a member pointer, so one visit reads the same member from both records.
    // The first difference ends the walk.
    if (!std::visit([&](auto field) { return values_equal(a.*field, b.*field); }, member.field)) return false;
  }
  return true;
}

}  // namespace

std::string dump_text(const Tune& tune) { return record_dump(tune); }
std::string dump_text(const Fight& fight) { return record_dump(fight); }
std::string dump_text(const Moves& moves) { return record_dump(moves); }
std::string dump_text(const Landing& landing) { return record_dump(landing); }
std::string dump_text(const Focus& focus) { return record_dump(focus); }
std::string dump_text(const Effects& effects) { return record_dump(effects); }
std::string dump_text(const Far& far) { return record_dump(far); }

bool compare_tunes(const Tune& a, const Tune& b) { return records_equal(a, b); }

// A failed read equals no tuning; the has_value test must stay first, as it guards the
// dereference.
bool compare_tunes(const Result<Tune>& a, const Tune& b) { return a.has_value() && compare_tunes(*a, b); }

}  // namespace kelvane
