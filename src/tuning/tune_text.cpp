#include "tuning/tune_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "tuning/members.h"

namespace kelvane {

using namespace tuning_detail;

std::string dump_float(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  std::string sign = std::signbit(value) ? "-" : "";
  float magnitude = std::fabs(value);
  if (magnitude == 0.0f) return sign + "0.0";
  // The shortest round-trip digits and their exponent, then laid out by hand.
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
  std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  std::size_t e_at = text.find('e');
  std::string digits;
  for (char c : text.substr(0, e_at)) {
    if (c != '.') digits += c;
  }
  int exponent = std::atoi(std::string(text.substr(e_at + 1)).c_str());
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  if (magnitude >= 1e-4f && magnitude < 1e16f) {
    std::string out;
    if (exponent >= 0) {
      std::size_t whole = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() <= whole) {
        out = digits + std::string(whole - digits.size(), '0') + ".0";
      } else {
        out = digits.substr(0, whole) + "." + digits.substr(whole);
      }
    } else {
      out = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return sign + out;
  }
  std::string mantissa = digits.size() > 1 ? digits.substr(0, 1) + "." + digits.substr(1) : digits;
  return sign + mantissa + "e" + std::to_string(exponent);
}

namespace {

template <class R>
std::string table_dump(const R& record) {
  std::string out = std::string(Record<R>::name) + " { ";
  bool first = true;
  for (const Member<R>& member : Record<R>::members) {
    if (!first) out += ", ";
    first = false;
    out += member.key;
    out += ": ";
    out += member.kind == NumberKind::F32 ? dump_float(record.*member.f32) : std::to_string(record.*member.u64);
  }
  return out + " }";
}

template <class R>
bool table_equal(const R& a, const R& b) {
  for (const Member<R>& member : Record<R>::members) {
    if (member.kind == NumberKind::F32) {
      if (!(a.*member.f32 == b.*member.f32)) return false;
    } else if (a.*member.u64 != b.*member.u64) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string dump_text(const Tune& tune) {
  std::string out = "Tune { ";
  bool first = true;
  for (const Member<Tune>& member : tune_numbers) {
    if (!first) out += ", ";
    first = false;
    out += member.key;
    out += ": ";
    out += member.kind == NumberKind::F32 ? dump_float(tune.*member.f32) : std::to_string(tune.*member.u64);
  }
  for_each_tune_table(tune, [&](std::string_view key, const auto& table) {
    out += ", ";
    out += key;
    out += ": ";
    out += table_dump(table);
  });
  return out + " }";
}

std::string dump_text(const Fight& fight) { return table_dump(fight); }
std::string dump_text(const Moves& moves) { return table_dump(moves); }
std::string dump_text(const Landing& landing) { return table_dump(landing); }
std::string dump_text(const Focus& focus) { return table_dump(focus); }
std::string dump_text(const Effects& effects) { return table_dump(effects); }
std::string dump_text(const Far& far) { return table_dump(far); }

bool compare_tunes(const Tune& a, const Tune& b) {
  for (const Member<Tune>& member : tune_numbers) {
    if (member.kind == NumberKind::F32) {
      if (!(a.*member.f32 == b.*member.f32)) return false;
    } else if (a.*member.u64 != b.*member.u64) {
      return false;
    }
  }
  bool equal = true;
  for (std::size_t i = first_tune_table; i < tune_keys.size() && equal; ++i) {
    with_tune_table(a, i, [&](const auto& table) {
      with_tune_table(b, i, [&](const auto& other) {
        if constexpr (std::is_same_v<decltype(table), decltype(other)>) equal = table_equal(table, other);
      });
    });
  }
  return equal;
}

bool compare_tunes(const Result<Tune>& a, const Tune& b) {
  return a.has_value() && compare_tunes(*a, b);
}

}  // namespace kelvane
