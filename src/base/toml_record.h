#pragma once
// Strict reading of records from TOML text.
//
// `parse_toml` turns a text into a plain tree of `TomlValue`s (toml++ stays inside the .cpp), every
// value and key keeping its place in the text. The record helpers then read a table field by field,
// strictly: a key outside the record's list, a key handed over twice, a value of the wrong kind and
// a required key that is absent each end the reading with one sentence, in these words:
//
//   unknown field `{key}`, expected one of `a`, `b`, `c`
//   duplicate field `{key}`
//   missing field `{key}`
//   invalid type: {found}, expected {what}
//   invalid value: {found}, expected {what}
//   invalid length {n}, expected {what}
//
// {found} describes the value given: boolean `true`, integer `5`, floating point `4.0`,
// string "text", sequence, map. A table's entries are read in byte order of their keys, so the
// first fault in that order is the one reported, whatever order the text wrote them in; missing
// keys are looked for only after every present key was read, in declaration order.
//
// A reader returns `TomlResult<T>`: the value, or a `TomlError` (sentence plus place). The caller
// that holds the text turns the error into an `Error` with `frame_toml_error`, whose message reads
//
//   TOML parse error at line 3, column 1
//     |
//   3 | Zone = 30
//     | ^^^^
//   unknown field `Zone`, expected one of ...
//
// Typical use:
//
//   constexpr TomlField kFields[] = {{"name"}, {"size"}, {"note", false}};
//   TomlResult<Thing> read_thing(const TomlValue& value) {
//     Thing t;
//     auto seen = read_record(value, {"struct Thing", "struct Thing with 3 elements", kFields},
//         [&](std::size_t i, const TomlValue& v) -> TomlStatus {
//           switch (i) {
//             case 0: return assign(t.name, read_string(v));
//             case 1: return assign(t.size, read_u64(v));
//             default: return assign(t.note, read_string(v));
//           }
//         });
//     if (!seen) return std::unexpected(seen.error());
//     return t;
//   }
//
// or, with the record described once as a member table (see "Member tables" below):
//
//   constexpr TomlMember<Thing> kThing[] = {{"name", true, read_into<&Thing::name, read_string>},
//                                           {"size", true, read_into<&Thing::size, read_u64>},
//                                           {"note", false, read_into<&Thing::note, read_string>}};
//   TomlResult<Thing> t = read_member_record<Thing>(value, {"struct Thing", "struct Thing with 3 elements", kThing});

#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/error.h"
#include "base/toml_fwd.h"

namespace kelvane {

// A place in the text, 1-based; line 0 means "no place of its own".
struct TomlPlace {
  std::uint32_t line = 0;
  std::uint32_t column = 0;
  std::uint32_t end_line = 0;    // where the thing ends (exclusive column), for the carets
  std::uint32_t end_column = 0;
};

enum class TomlKind : std::uint8_t { String, Integer, Float, Boolean, DateTime, Array, Table };

struct TomlEntry;

struct TomlValue {
  TomlKind kind = TomlKind::Table;
  TomlPlace place;
  std::string text;                // String: its content; DateTime: its TOML spelling
  std::int64_t integer = 0;        // Integer; i64's highest when the value is above i64 (below)
  // An Integer from 2^63 to 2^64 - 1, which toml++ cannot hold: its value. Counts are unsigned
  // 64-bit numbers, and the JSON form of the same record takes them whole.
  std::optional<std::uint64_t> above_i64;
  double floating = 0.0;           // Float (infinities and NaN included)
  bool boolean = false;            // Boolean
  std::vector<TomlValue> items;    // Array, in order
  std::vector<TomlEntry> entries;  // Table, in ascending byte order of key

  bool is_table() const { return kind == TomlKind::Table; }
  bool is_array() const { return kind == TomlKind::Array; }
  // The entry with this exact key, or nullptr.
  const TomlValue* find(std::string_view key) const;
};

struct TomlEntry {
  std::string key;
  TomlPlace key_place;
  TomlValue value;
};

// A record reader's refusal: the sentence and the place it concerns.
struct TomlError {
  std::string sentence;
  TomlPlace place;
};


// Parses a whole UTF-8 TOML document (a leading byte-order mark is skipped). A syntax fault, a key
// written twice and a number the reader cannot hold come back already framed with line and column.
// A whole number from 2^63 to 2^64 - 1 is held (`above_i64`); only one outside -2^63 to 2^64 - 1
// is a number the reader cannot hold.
Result<TomlValue> parse_toml(std::string_view text);

// The error as a whole message: "TOML parse error at line L, column C", the line of the text with
// its number, carets under the place, then the sentence. An error without a place is put at 1:1.
// Of a line longer than 80 characters, 80 around the place are shown, with "..." where it goes on.
Error frame_toml_error(std::string_view text, const TomlError& error);

// --- Sentences ---------------------------------------------------------------------------------

// "one of `a`, `b`, `c`"
std::string expected_one_of(std::span<const std::string_view> names);
// The {found} part for a value: boolean `true`, integer `5`, floating point `4.0`, string "a\"b",
// sequence, map (a table, and a date-time, which reads as a table). A string, like a key named in a
// sentence, is quoted to at most 80 characters (capped_value).
std::string describe_found(const TomlValue& value);
// A float written with at least one digit after the point ("4.0", "0.2", "NaN", "inf").
std::string float_found_text(double value);
// A string in double quotes with quotes, backslashes and control characters escaped.
std::string quoted_found_text(std::string_view text);

TomlError unknown_field(std::string_view key, std::span<const std::string_view> names, TomlPlace place);
TomlError duplicate_field(std::string_view key, TomlPlace place);
TomlError missing_field(std::string_view key, TomlPlace place);
TomlError invalid_type(const TomlValue& value, std::string_view what);
TomlError invalid_value(const TomlValue& value, std::string_view what);
TomlError invalid_length(std::size_t n, std::string_view what, TomlPlace place);

// --- Values ------------------------------------------------------------------------------------

// Expected-kind names used by the readers below.
inline constexpr std::string_view kF32Name = "f32";
inline constexpr std::string_view kU64Name = "usize";
inline constexpr std::string_view kI64Name = "i64";

// A float or an integer, as the nearest single-precision value (a magnitude beyond single
// precision becomes an infinity of its sign; inf and nan literals are kept).
TomlResult<float> read_f32(const TomlValue& value);
// A whole number from 0 to 2^64 - 1; a negative one is an invalid value, a float (even 4.0) the
// wrong kind.
TomlResult<std::uint64_t> read_u64(const TomlValue& value);
TomlResult<bool> read_bool(const TomlValue& value);               // expects "a boolean"
TomlResult<std::string> read_string(const TomlValue& value);      // expects "a string"

// A sequence, each item read with `Read` (a function like read_string); anything but an array is
// "invalid type: {found}, expected a sequence", and the first item that fails ends the reading.
template <auto Read>
auto read_sequence(const TomlValue& value)
    -> TomlResult<std::vector<typename std::invoke_result_t<decltype(Read), const TomlValue&>::value_type>>;

// Stores a read value, or passes its error on: `return assign(out.size, read_u64(v));`
template <class T, class U>
TomlStatus assign(T& target, TomlResult<U>&& read) {
  if (!read) return std::unexpected(std::move(read.error()));
  target = std::move(*read);
  return {};
}

// --- Records -----------------------------------------------------------------------------------

struct TomlField {
  std::string_view key;
  bool required = true;
};

struct TomlRecordShape {
  std::string_view name;        // "struct Fight": what a value of the wrong kind was expected to be
  std::string_view positional;  // "struct Fight with 42 elements": what a short array lacked
  std::span<const TomlField> fields;
};

// Reads one field's value; `index` is the field's position in the shape's list.
using TomlFieldReader = std::function<TomlStatus(std::size_t index, const TomlValue& value)>;

// Which fields were given (index = declaration position).
using TomlSeen = std::vector<bool>;

// Position of the key in the list (exact bytes, case counts), or the unknown-field error.
TomlResult<std::size_t> match_field(std::string_view key, std::span<const TomlField> fields,
                                    TomlPlace key_place);

// Reads a table by keys: entries in byte order of key, each matched (unknown field), refused when
// its field was already filled (duplicate field) and handed to `read`; the first fault ends the
// reading. Then the first required field not given, in declaration order, is a missing field at
// the table's place. Optional fields not given are left to the caller (see the returned set).
TomlResult<TomlSeen> read_table_fields(const TomlValue& table, std::span<const TomlField> fields,
                                       const TomlFieldReader& read);

// Reads an array by position: element i fills field i. When it ends before a required field:
// "invalid length {n}, expected {positional}". Elements past the last field are dropped unread.
TomlResult<TomlSeen> read_array_fields(const TomlValue& array, const TomlRecordShape& shape,
                                       const TomlFieldReader& read);

// A value where a record stands: a table by keys, an array by position, a date-time as a table
// holding one key outside the list, anything else "invalid type: {found}, expected {name}".
TomlResult<TomlSeen> read_record(const TomlValue& value, const TomlRecordShape& shape,
                                 const TomlFieldReader& read);

// --- Member tables -----------------------------------------------------------------------------
//
// A record described once: each member's key, whether it must be given, and how its value is read
// into the record. The field list the readers above walk and every message come from the table.

template <class R>
struct TomlMember {
  std::string_view key;
  bool required = true;
  TomlStatus (*read)(R& record, const TomlValue& value) = nullptr;
};

template <class R>
struct TomlMemberShape {
  std::string_view name;        // as TomlRecordShape
  std::string_view positional;  // as TomlRecordShape
  std::span<const TomlMember<R>> members;
};

// Reads the value with `Read` into the member `Field`: {"size", true, read_into<&Thing::size, read_u64>}.
template <auto Field, auto Read, class R>
TomlStatus read_into(R& record, const TomlValue& value) {
  return assign(record.*Field, Read(value));
}

// read_record over a member table, each given member read into `record`.
template <class R>
TomlResult<TomlSeen> read_members(const TomlValue& value, const TomlMemberShape<R>& shape, R& record);

// A fresh R read as above (members not given keep their defaults).
template <class R>
TomlResult<R> read_member_record(const TomlValue& value, const TomlMemberShape<R>& shape);

// The same for a record written only by position, a tuple: anything but an array is
// "invalid type: {found}, expected {name}".
template <class R>
TomlResult<R> read_member_tuple(const TomlValue& value, const TomlMemberShape<R>& shape);

// --- Template definitions ----------------------------------------------------------------------

template <auto Read>
auto read_sequence(const TomlValue& value)
    -> TomlResult<std::vector<typename std::invoke_result_t<decltype(Read), const TomlValue&>::value_type>> {
  using Item = typename std::invoke_result_t<decltype(Read), const TomlValue&>::value_type;
  if (!value.is_array()) return std::unexpected(invalid_type(value, "a sequence"));
  std::vector<Item> items;
  items.reserve(value.items.size());
  for (const TomlValue& item : value.items) {
    auto read = Read(item);
    if (!read) return std::unexpected(std::move(read.error()));
    items.push_back(std::move(*read));
  }
  return items;
}

namespace toml_detail {

template <class R>
std::vector<TomlField> fields_of(std::span<const TomlMember<R>> members) {
  std::vector<TomlField> fields;
  fields.reserve(members.size());
  for (const TomlMember<R>& member : members) fields.push_back(TomlField{member.key, member.required});
  return fields;
}

}  // namespace toml_detail

template <class R>
TomlResult<TomlSeen> read_members(const TomlValue& value, const TomlMemberShape<R>& shape, R& record) {
  const std::vector<TomlField> fields = toml_detail::fields_of(shape.members);
  return read_record(value, TomlRecordShape{shape.name, shape.positional, fields},
                     [&](std::size_t i, const TomlValue& v) { return shape.members[i].read(record, v); });
}

template <class R>
TomlResult<R> read_member_record(const TomlValue& value, const TomlMemberShape<R>& shape) {
  R record{};
  auto seen = read_members(value, shape, record);
  if (!seen) return std::unexpected(std::move(seen.error()));
  return record;
}

template <class R>
TomlResult<R> read_member_tuple(const TomlValue& value, const TomlMemberShape<R>& shape) {
  if (!value.is_array()) return std::unexpected(invalid_type(value, shape.name));
  return read_member_record(value, shape);
}

}  // namespace kelvane
