#pragma once
// The command line's option table, shared by the two units that fill it: each option's row and the
// builders of the common kinds of handler. The table is split only so that neither unit takes long
// to compile; the rows keep one order, the help's.

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/decimal.h"
#include "base/error.h"
#include "base/text_line.h"
#include "cli/options.h"

namespace kelvane::option_rows {

enum class OptionKind : std::uint8_t { Help, Flag, Value };

// A flag's handler is given an empty value; only --aquarium looks at the tables.
using Handler = std::function<Status(Options& o, std::string_view value, OptionTablesSource tables)>;

// One option: its name, whether it takes a value, and what reading it does to the record.
struct OptionSpec {
  std::string_view name;
  OptionKind kind;
  Handler handle;  // none for -h and --help
};

// The number type a field holds, optional or not.
template <class T>
struct NumberOf {
  using type = T;
};
template <class T>
struct NumberOf<std::optional<T>> {
  using type = T;
};

// A decimal that must read and then lie within [low, high]. Text written as a number that the
// type cannot hold (1e999) is out of range rather than "not a number".
template <class F>
Result<F> decimal_in_range(std::string_view text, F low, F high, std::string_view takes,
                           std::string_view range) {
  std::optional<F> read;
  if constexpr (std::is_same_v<F, float>) {
    read = read_decimal_f32(text);
  } else {
    read = read_decimal_f64(text);
  }
  if (!read) return fail(std::string(is_decimal_text(text) ? range : takes));
  if (!(*read >= low && *read <= high)) return fail(std::string(range));
  return *read;
}

// A piece that did not read and is not even written as a number: the "takes" refusal, where a
// number too large for a float gets the range one.
inline bool unreadable(std::optional<float> read, std::string_view text) {
  return !read && !is_decimal_text(text);
}

// The row builders: each makes the handler of one common kind of option. A field may be declared
// in Options itself or in the scene's choices it holds.
template <class Owner>
concept OptionsPart = std::derived_from<Options, Owner>;

inline Handler flag(bool Options::*field) {
  return [field](Options& o, std::string_view, OptionTablesSource) -> Status {
    o.*field = true;
    return {};
  };
}

// A text or a path, kept as given.
template <class Field, OptionsPart Owner>
Handler text_value(Field Owner::*field) {
  return [field](Options& o, std::string_view value, OptionTablesSource) -> Status {
    o.*field = std::string(value);
    return {};
  };
}

// The value's pieces split at every ",", kept as texts.
inline Handler list_value(std::vector<std::string> Options::*field) {
  return [field](Options& o, std::string_view value, OptionTablesSource) -> Status {
    std::vector<std::string> pieces;
    for (std::string_view piece : split_at(value, ',')) pieces.emplace_back(piece);
    o.*field = std::move(pieces);
    return {};
  };
}

// A whole number as wide as the field, from `low` to `high`: `takes` when the text is not a whole
// number, `range` when it is one outside.
template <class Field, OptionsPart Owner>
Handler whole_in(Field Owner::*field, std::uint64_t low, std::uint64_t high, std::string takes,
                 std::string range) {
  return [=](Options& o, std::string_view value, OptionTablesSource) -> Status {
    std::optional<std::uint64_t> n;
    if constexpr (sizeof(typename NumberOf<Field>::type) == sizeof(std::uint32_t)) {
      n = read_whole_u32(value);
    } else {
      n = read_whole_u64(value);
    }
    if (!n) return fail(takes);
    if (*n < low || *n > high) return fail(range);
    o.*field = static_cast<typename NumberOf<Field>::type>(*n);
    return {};
  };
}

// One sentence for both refusals.
template <class Field, OptionsPart Owner>
Handler whole_in(Field Owner::*field, std::uint64_t low, std::uint64_t high, std::string message) {
  return whole_in(field, low, high, message, message);
}

template <class Field, OptionsPart Owner>
Handler whole_value(Field Owner::*field, std::string message) {
  return whole_in(field, 0, std::numeric_limits<std::uint64_t>::max(), message);
}

// A place counted from 1 (up to `high`), kept counted from 0.
template <class Field, OptionsPart Owner>
Handler place_from_one(Field Owner::*field, std::uint64_t high, std::string message) {
  return [=](Options& o, std::string_view value, OptionTablesSource) -> Status {
    const std::optional<std::uint64_t> n = read_whole_u64(value);
    if (!n || *n < 1 || *n > high) return fail(message);
    o.*field = *n - 1;
    return {};
  };
}

// A decimal as wide as the field, from `low` to `high`.
template <class Field, OptionsPart Owner>
Handler decimal_in(Field Owner::*field, double low, double high, std::string takes, std::string range) {
  using Number = typename NumberOf<Field>::type;
  return [=](Options& o, std::string_view value, OptionTablesSource) -> Status {
    Result<Number> n =
        decimal_in_range(value, static_cast<Number>(low), static_cast<Number>(high), takes, range);
    if (!n) return std::unexpected(n.error());
    o.*field = *n;
    return {};
  };
}

template <class Field, OptionsPart Owner>
Handler decimal_in(Field Owner::*field, double low, double high, std::string message) {
  return decimal_in(field, low, high, message, message);
}

// A word of a word family, refused with the option's sentence.
template <class Field, class W, OptionsPart Owner>
Handler word_value(Field Owner::*field, std::optional<W> (*parse)(std::string_view), std::string message) {
  return [=](Options& o, std::string_view value, OptionTablesSource) -> Status {
    const std::optional<W> word = parse(value);
    if (!word) return fail(message);
    o.*field = *word;
    return {};
  };
}

// A value read by a reader that refuses in its own words.
template <class Field, class T, OptionsPart Owner>
Handler read_with(Field Owner::*field, Result<T> (*reader)(std::string_view)) {
  return [=](Options& o, std::string_view value, OptionTablesSource) -> Status {
    Result<T> read = reader(value);
    if (!read) return std::unexpected(read.error());
    o.*field = std::move(*read);
    return {};
  };
}

// A member list, read leniently (it never refuses).
inline Handler members(std::vector<SchoolMember> Options::*field) {
  return [field](Options& o, std::string_view value, OptionTablesSource) -> Status {
    o.*field = read_member_list(value);
    return {};
  };
}

inline constexpr std::uint64_t no_limit = std::numeric_limits<std::uint64_t>::max();
inline constexpr double any_float = std::numeric_limits<float>::max();

// The rows from "Look and glass" to the end, appended in order.
void add_scene_rows(std::vector<OptionSpec>& table);

}  // namespace kelvane::option_rows
