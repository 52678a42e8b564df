/*
 * Reads JSON into tuning records and stops at the first fault. Text goes through
 * parse_tuning_json, which also refuses repeated keys; read_json_record then walks the record's
 * member table and calls itself for nested tables. The matching of keys and positions sits in
 * read_json_fields, which knows no record type and hands each value back through a callback.
 * Faults travel as plain sentences until as_result turns them into the public Result.
 */
#include "tuning/tune_json.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "base/toml_record.h"
#include "tuning/members.h"

namespace kelvane {

using namespace tuning_detail;
using nlohmann::json;

namespace {

// The writing half is tune_json_write.cpp.

template <class T>
using Read = std::expected<T, std::string>;

// The "found" half of an error sentence. Scalars are shown with their value, so -3 gives "integer
// `-3`", while arrays and objects are named by kind alone.
std::string describe(const json& value) {
  switch (value.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return fmt::format("boolean `{}`", value.get<bool>() ? "true" : "false");
    case json::value_t::number_unsigned: return fmt::format("integer `{}`", value.get<std::uint64_t>());
    case json::value_t::number_integer: return fmt::format("integer `{}`", value.get<std::int64_t>());
    case json::value_t::number_float: return fmt::format("floating point `{}`", float_found_text(value.get<double>()));
    case json::value_t::string: return "string " + quoted_found_text(value.get_ref<const std::string&>());
    case json::value_t::array: return "sequence";
    default: return "map";
  }
}

std::string invalid_type_sentence(const json& value, std::string_view what) {
  return fmt::format("invalid type: {}, expected {}", describe(value), what);
}

// Takes whole numbers as well as floating ones, so 24 and 24.0 read the same. A whole number too
// long for a float's 24-bit significand is rounded, not refused: 16777217 reads as 16777216.
Read<float> json_f32(const json& value) {
  switch (value.type()) {
    case json::value_t::number_unsigned: return static_cast<float>(value.get<std::uint64_t>());
    case json::value_t::number_integer: return static_cast<float>(value.get<std::int64_t>());
    case json::value_t::number_float: {
      // A number past single precision would read as an infinity that JSON cannot write back
      // (it writes null, which is refused): refuse it here instead.
      const float near = static_cast<float>(value.get<double>());
      // The test comes after the narrowing because 1e39 is finite as a double and turns infinite
      // only as a float. A value too small for a float, such as 1e-50, becomes 0 and is accepted.
      if (!std::isfinite(near)) return std::unexpected(fmt::format("invalid value: {}, expected {}", describe(value), kF32Name));
      return near;
    }
    default: return std::unexpected(invalid_type_sentence(value, kF32Name));
  }
}

// Takes whole numbers from 0 up. A negative one is an invalid value, while a floating number is an
// invalid type even when it is whole, so 3.0 is refused.
Read<std::uint64_t> json_u64(const json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>();
  // is_number_integer is also true for unsigned numbers, which have returned above. What is left
  // is stored as signed, and can still be 0 or more when the value was built in code and not
  // parsed from text.
  if (value.is_number_integer()) {
    std::int64_t whole = value.get<std::int64_t>();
    if (whole >= 0) return static_cast<std::uint64_t>(whole);
    return std::unexpected(fmt::format("invalid value: {}, expected {}", describe(value), kU64Name));
  }
  return std::unexpected(invalid_type_sentence(value, kU64Name));
}

// Reads a record of `keys.size()` fields. `read_field(i, value)` reads one; `required(i)` says
// whether a missing one is a fault. An object is read by keys in byte order, an array by position.
// Not a template: one copy serves every record.
using FieldReader = std::function<Read<void>(std::size_t index, const json& value)>;
using FieldRequired = std::function<bool(std::size_t index)>;

Read<void> read_json_fields(const json& value, std::span<const std::string_view> keys, std::string_view name,
                            std::string_view positional, const FieldReader& read_field, const FieldRequired& required) {
  const std::size_t n = keys.size();
  if (value.is_object()) {
    std::vector<bool> seen(n, false);
    // nlohmann keeps an object's members ordered by key bytes.
    for (const auto& [key, item] : value.items()) {
      // A failed find gives the end of the list, so an index equal to n means that the key is
      // unknown.
      const std::size_t index = static_cast<std::size_t>(std::ranges::find(keys, std::string_view(key)) - keys.begin());
      if (index == n) return std::unexpected(fmt::format("unknown field `{}`, expected {}", key, expected_one_of(keys)));
      if (seen[index]) return std::unexpected(fmt::format("duplicate field `{}`", key));
      if (auto read = read_field(index, item); !read) return read;
      seen[index] = true;
    }
    // Runs after the given keys have been read, so a bad value is reported ahead of a missing key.
    // Of several missing keys, the first in the order of keys is named.
    for (std::size_t i = 0; i < n; ++i) {
      if (!seen[i] && required(i)) return std::unexpected(fmt::format("missing field `{}`", keys[i]));
    }
    return {};
  }
  if (value.is_array()) {
    // Elements are read before the length is judged, so a bad element is reported ahead of a wrong
    // count. An array of 28 for a Tune has its first 27 read and is then refused as too long.
    std::size_t given = std::min(value.size(), n);
    for (std::size_t i = 0; i < given; ++i) {
      if (auto read = read_field(i, value[i]); !read) return read;
    }
    // A short array passes if the keys it leaves out are optional. A Fight has 42 fields, the last
    // eight optional, so 34 values are enough and 33 fail on the required field at index 33.
    for (std::size_t i = given; i < n; ++i) {
      if (required(i)) return std::unexpected(fmt::format("invalid length {}, expected {}", value.size(), positional));
    }
    if (value.size() > n) {
      return std::unexpected(fmt::format("invalid length {}, expected fewer elements in array", value.size()));
    }
    return {};
  }
  return std::unexpected(invalid_type_sentence(value, name));
}

// Any tuning record, the whole `Tune` included.
template <class R>
Read<R> read_json_record(const json& value) {
  static constexpr auto keys = member_keys<R>();
  static const std::string name = record_name<R>();
  static const std::string positional = positional_name<R>();
  // Starts at zero, which is the value that an optional key keeps when it is left out.
  R record{};
  auto read = read_json_fields(
      value, keys, name, positional,
      [&](std::size_t index, const json& item) -> Read<void> {
        return visit_member(record, Record<R>::members[index], [&](auto& member) -> Read<void> {
          using Member = std::remove_cvref_t<decltype(member)>;
          Read<Member> number_or_table;
          if constexpr (std::is_same_v<Member, float>) {
            number_or_table = json_f32(item);
          } else if constexpr (std::is_same_v<Member, std::uint64_t>) {
            number_or_table = json_u64(item);
          } else {
            number_or_table = read_json_record<Member>(item);
          }
          // The sentence is passed up unchanged, so a fault inside a nested table names the key
          // but not the table: `darts` missing from `easy` reads "missing field `darts`".
          if (!number_or_table) return std::unexpected(number_or_table.error());
          member = *number_or_table;
          return {};
        });
      },
      [](std::size_t index) { return Record<R>::members[index].required; });
  if (!read) return std::unexpected(read.error());
  return record;
}

// Repeats have to be caught during the parse, because the finished object holds one value a key
// and shows no trace of them. A syntax error wins over a repeat, since the exception returns
// first.
Result<json> parse_tuning_json(std::string_view json_text) {
  std::optional<std::string> duplicate;
  json value;
  try {
    value = parse_json_watching_keys(json_text, duplicate);
  } catch (const json::exception& error) {
    return fail("the tuning is not JSON: {}", error.what());
  }
  if (duplicate) return fail("duplicate field `{}`", *duplicate);
  return value;
}

template <class R>
Result<R> as_result(Read<R> read) {
  if (!read) return fail(std::move(read.error()));
  return std::move(*read);
}

}  // namespace

Result<Tune> read_tune_json(std::string_view json_text) {
  auto value = parse_tuning_json(json_text);
  if (!value) return std::unexpected(std::move(value.error()));
  return as_result(read_json_record<Tune>(*value));
}

Result<Tune> read_tune_value(const json& value) { return as_result(read_json_record<Tune>(value)); }

Result<Tune> read_tune_seq(std::string_view json_text) {
  auto value = parse_tuning_json(json_text);
  if (!value) return std::unexpected(std::move(value.error()));
  // Checked here because read_json_record would accept an object too.
  if (!value->is_array()) return fail(invalid_type_sentence(*value, positional_name<Tune>()));
  return as_result(read_json_record<Tune>(*value));
}

Result<Fight> read_fight_value(std::string_view json_text) {
  auto value = parse_tuning_json(json_text);
  if (!value) return std::unexpected(std::move(value.error()));
  return as_result(read_json_record<Fight>(*value));
}

}  // namespace kelvane
