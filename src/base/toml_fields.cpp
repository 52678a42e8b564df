/*
 * Builds the refusal sentences and reads tree values into C++ values and records. read_record
 * picks the way by the value's kind: tables go through match_field key by key, arrays go by
 * position, and both hand each value to the caller's `read` with the field's index. That index
 * ties together the field list, the returned TomlSeen and the callback. The first fault comes back
 * as a TomlError holding a sentence and a place, which still needs the text to be framed.
 */
#include "base/toml_record.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

#include "base/capped_value.h"

// The sentences, values and records of toml_record.h, apart from the parse (toml_record.cpp, and
// toml++'s own in toml_tree.cpp): together they were one of the slowest units to compile.

namespace kelvane {

// --- Sentences ---------------------------------------------------------------------------------

std::string expected_one_of(std::span<const std::string_view> names) {
  std::string out = "one of ";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += ", ";
    out += '`';
    out += names[i];
    out += '`';
  }
  return out;
}

// NaN and the infinities must leave first: their spelling has no point, so the last step would
// turn "inf" into "inf.0". A whole value such as 4 comes out of to_chars as "4" and becomes "4.0",
// which tells it apart from an integer in the message.
std::string float_found_text(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // Fixed notation is long at the extremes: the largest double has 309 digits before the point,
  // and the smallest ones need over 320 after it.
  char buffer[400];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  std::string out(buffer, ec == std::errc{} ? end : buffer);
  if (out.find('.') == std::string::npos) out += ".0";
  return out;
}

std::string quoted_found_text(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
          out += fmt::format("\\u{{{:x}}}", static_cast<unsigned>(static_cast<unsigned char>(c)));
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

std::string describe_found(const TomlValue& value) {
  switch (value.kind) {
    case TomlKind::Boolean: return fmt::format("boolean `{}`", value.boolean ? "true" : "false");
    case TomlKind::Integer:
      // Must come before the plain case, since `integer` then holds only i64's highest value.
      if (value.above_i64) return fmt::format("integer `{}`", *value.above_i64);
      return fmt::format("integer `{}`", value.integer);
    case TomlKind::Float: return fmt::format("floating point `{}`", float_found_text(value.floating));
    // Capped before quoting, so the limit applies to the string's own characters and no escape is
    // cut in half.
    case TomlKind::String: return "string " + quoted_found_text(capped_value(value.text));
    case TomlKind::Array: return "sequence";
    case TomlKind::Table:
    case TomlKind::DateTime: return "map";
  }
  return "map";
}

// The key comes from the text and may be of any length, hence the cap. missing_field needs none,
// as its key comes from the record's own list.
TomlError unknown_field(std::string_view key, std::span<const std::string_view> names, TomlPlace place) {
  return TomlError{fmt::format("unknown field `{}`, expected {}", capped_value(key), expected_one_of(names)), place};
}

TomlError duplicate_field(std::string_view key, TomlPlace place) {
  return TomlError{fmt::format("duplicate field `{}`", capped_value(key)), place};
}

TomlError missing_field(std::string_view key, TomlPlace place) {
  return TomlError{fmt::format("missing field `{}`", key), place};
}

// For a value of the wrong kind; invalid_value is for the right kind out of range. Both take the
// value's own place, while the key faults are given theirs by the caller.
TomlError invalid_type(const TomlValue& value, std::string_view what) {
  return TomlError{fmt::format("invalid type: {}, expected {}", describe_found(value), what), value.place};
}

TomlError invalid_value(const TomlValue& value, std::string_view what) {
  return TomlError{fmt::format("invalid value: {}, expected {}", describe_found(value), what), value.place};
}

TomlError invalid_length(std::size_t n, std::string_view what, TomlPlace place) {
  return TomlError{fmt::format("invalid length {}, expected {}", n, what), place};
}

// --- Values ------------------------------------------------------------------------------------

TomlResult<float> read_f32(const TomlValue& value) {
  // Conversions round to nearest, ties to even; doubles beyond float range become infinities.
  if (value.kind == TomlKind::Float) return static_cast<float>(value.floating);
  // Tested before `integer`, or 2^64 - 1 would read as about 9.2e18 instead of 1.8e19.
  if (value.above_i64) return static_cast<float>(*value.above_i64);
  if (value.kind == TomlKind::Integer) return static_cast<float>(value.integer);
  return std::unexpected(invalid_type(value, kF32Name));
}

// The kind is checked first, so 4.0 is an invalid type and -1 an invalid value. The above_i64 test
// precedes the use of `integer`, which would give 2^63 - 1 for every larger number.
TomlResult<std::uint64_t> read_u64(const TomlValue& value) {
  if (value.kind != TomlKind::Integer) return std::unexpected(invalid_type(value, kU64Name));
  if (value.above_i64) return *value.above_i64;
  if (value.integer < 0) return std::unexpected(invalid_value(value, kU64Name));
  return static_cast<std::uint64_t>(value.integer);
}

TomlResult<bool> read_bool(const TomlValue& value) {
  if (value.kind != TomlKind::Boolean) return std::unexpected(invalid_type(value, "a boolean"));
  return value.boolean;
}

TomlResult<std::string> read_string(const TomlValue& value) {
  // A date-time also fills `text`, but its kind is refused here.
  if (value.kind != TomlKind::String) return std::unexpected(invalid_type(value, "a string"));
  return value.text;
}

// --- Records -----------------------------------------------------------------------------------

namespace {

// The views point at the fields' own key characters, which must outlive the result.
std::vector<std::string_view> names_of(std::span<const TomlField> fields) {
  std::vector<std::string_view> names;
  names.reserve(fields.size());
  for (const TomlField& field : fields) names.push_back(field.key);
  return names;
}

}  // namespace

// A linear search where the first match wins. The list of names is built only on failure, for the
// sentence.
TomlResult<std::size_t> match_field(std::string_view key, std::span<const TomlField> fields,
                                    TomlPlace key_place) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].key == key) return i;
  }
  return std::unexpected(unknown_field(key, names_of(fields), key_place));
}

// With required `name` and `size`, a table holding `size` and `zone` has `size` read first, then
// fails on `zone`; the absent `name` goes unreported. Fields read before a fault stay written in
// the caller's record, so on an error that record is only partly filled.
TomlResult<TomlSeen> read_table_fields(const TomlValue& table, std::span<const TomlField> fields,
                                       const TomlFieldReader& read) {
  TomlSeen seen(fields.size(), false);
  for (const TomlEntry& entry : table.entries) {
    auto index = match_field(entry.key, fields, entry.key_place);
    if (!index) return std::unexpected(std::move(index.error()));
    // Checked before `read`, so a second value cannot overwrite the first.
    if (seen[*index]) return std::unexpected(duplicate_field(entry.key, entry.key_place));
    if (auto status = read(*index, entry.value); !status) return std::unexpected(std::move(status.error()));
    seen[*index] = true;
  }
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].required && !seen[i]) return std::unexpected(missing_field(fields[i].key, table.place));
  }
  return seen;
}

TomlResult<TomlSeen> read_array_fields(const TomlValue& array, const TomlRecordShape& shape,
                                       const TomlFieldReader& read) {
  TomlSeen seen(shape.fields.size(), false);
  // The smaller count keeps both lists in range: surplus elements are not read, and missing ones
  // are judged below.
  std::size_t given = std::min(array.items.size(), shape.fields.size());
  for (std::size_t i = 0; i < given; ++i) {
    if (auto status = read(i, array.items[i]); !status) return std::unexpected(std::move(status.error()));
    seen[i] = true;
  }
  // Only a required field makes a short array fail. With three fields, the last optional, two
  // elements give true, true, false; one element gives "invalid length 1", since the second field
  // is required.
  for (std::size_t i = given; i < shape.fields.size(); ++i) {
    if (shape.fields[i].required) {
      return std::unexpected(invalid_length(array.items.size(), shape.positional, array.place));
    }
  }
  return seen;
}

TomlResult<TomlSeen> read_record(const TomlValue& value, const TomlRecordShape& shape,
                                 const TomlFieldReader& read) {
  switch (value.kind) {
    case TomlKind::Table:
      return read_table_fields(value, shape.fields, read);
    case TomlKind::Array:
      return read_array_fields(value, shape, read);
    case TomlKind::DateTime:
      // A date-time reads as a table whose one key is its own spelling, never a record's key.
      return std::unexpected(unknown_field(value.text, names_of(shape.fields), value.place));
    default:
      // Scalars end here: strings, integers, floats and booleans cannot stand for a record.
      return std::unexpected(invalid_type(value, shape.name));
  }
}

}  // namespace kelvane
