#include "base/toml_record.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <sstream>

#include <toml++/toml.h>

#include "base/capped_value.h"
#include "base/decimal.h"
#include "base/text_line.h"
#include "base/utf8.h"

namespace kelvane {

namespace {

TomlPlace place_of(const toml::source_region& region) {
  return TomlPlace{region.begin.line, region.begin.column, region.end.line, region.end.column};
}

template <class T>
std::string spelled(const T& value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// A whole number from 2^63 to 2^64 - 1 that the text holds where the parsed copy has a stand-in.
struct AboveI64 {
  std::uint32_t line = 0;
  std::uint32_t column = 0;  // of its first character
  std::uint64_t value = 0;
};

TomlValue convert(const toml::node& node, std::span<const AboveI64> above);

TomlValue convert_table(const toml::table& table, std::span<const AboveI64> above) {
  TomlValue out;
  out.kind = TomlKind::Table;
  out.place = place_of(table.source());
  out.entries.reserve(table.size());
  for (auto&& [key, value] : table) {
    out.entries.push_back(TomlEntry{std::string(key.str()), place_of(key.source()), convert(value, above)});
  }
  // toml++ keeps its keys ordered already; sorting here makes the byte order a fact of this tree.
  std::sort(out.entries.begin(), out.entries.end(),
            [](const TomlEntry& a, const TomlEntry& b) { return a.key < b.key; });
  return out;
}

TomlValue convert(const toml::node& node, std::span<const AboveI64> above) {
  TomlValue out;
  out.place = place_of(node.source());
  switch (node.type()) {
    case toml::node_type::table:
      return convert_table(*node.as_table(), above);
    case toml::node_type::array:
      out.kind = TomlKind::Array;
      for (const toml::node& item : *node.as_array()) out.items.push_back(convert(item, above));
      break;
    case toml::node_type::string:
      out.kind = TomlKind::String;
      out.text = node.as_string()->get();
      break;
    case toml::node_type::integer:
      out.kind = TomlKind::Integer;
      out.integer = node.as_integer()->get();
      for (const AboveI64& held : above) {
        if (held.line == out.place.line && held.column == out.place.column) {
          out.above_i64 = held.value;
          out.integer = std::numeric_limits<std::int64_t>::max();
        }
      }
      break;
    case toml::node_type::floating_point:
      out.kind = TomlKind::Float;
      out.floating = node.as_floating_point()->get();
      break;
    case toml::node_type::boolean:
      out.kind = TomlKind::Boolean;
      out.boolean = node.as_boolean()->get();
      break;
    case toml::node_type::date:
      out.kind = TomlKind::DateTime;
      out.text = spelled(node.as_date()->get());
      break;
    case toml::node_type::time:
      out.kind = TomlKind::DateTime;
      out.text = spelled(node.as_time()->get());
      break;
    case toml::node_type::date_time:
      out.kind = TomlKind::DateTime;
      out.text = spelled(node.as_date_time()->get());
      break;
    case toml::node_type::none:
      break;
  }
  return out;
}

// The line of the text with this 1-based number, as next_line gives it.
std::optional<std::string_view> numbered_line(std::string_view text, std::uint32_t number) {
  std::uint32_t counted = 0;
  while (auto line = next_line(text, counted)) {
    if (line->number == number) return line->text;
  }
  return std::nullopt;
}

// The line as the frame shows it: without its line end, nor a carriage return that ends the text.
std::string_view line_of(std::string_view text, std::uint32_t number) {
  std::string_view line = numbered_line(text, number).value_or(std::string_view{});
  if (line.data() + line.size() == text.data() + text.size() && line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

// The value of an integer literal as TOML writes one ("+9_223_372_036_854_775_808", "0xFF..."),
// when it lies from 2^63 to 2^64 - 1.
std::optional<std::uint64_t> above_i64_value(std::string_view literal) {
  int base = 10;
  if (literal.starts_with('+')) {
    literal.remove_prefix(1);
  } else if (literal.starts_with("0x") || literal.starts_with("0o") || literal.starts_with("0b")) {
    base = literal[1] == 'x' ? 16 : literal[1] == 'o' ? 8 : 2;
    literal.remove_prefix(2);
  }
  std::string digits;
  for (char c : literal) {
    if (c != '_') digits += c;
  }
  std::optional<std::uint64_t> value;
  if (base == 10) {
    value = read_digits_u64(digits);
  } else if (std::uint64_t v = 0; !digits.empty()) {
    const char* last = digits.data() + digits.size();
    auto [end, ec] = std::from_chars(digits.data(), last, v, base);
    if (ec == std::errc{} && end == last) value = v;
  }
  if (!value || *value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
  return value;
}

// toml++ holds integers as i64 and stops on a larger one, with the place just past it. When that
// number lies from 2^63 to 2^64 - 1, it is swapped in `text` for a stand-in of the same length
// (a hex zero), so every later place stays where it was, and noted in `above`; then the caller
// parses again. False when the fault is any other.
bool hold_above_i64(std::string& text, const toml::parse_error& error, std::vector<AboveI64>& above) {
  if (error.description().find("is not representable in 64 bits") == std::string_view::npos) return false;
  const toml::source_position stop = error.source().begin;
  const std::optional<std::string_view> line = numbered_line(text, stop.line);
  if (!line) return false;
  // Columns count characters; the literal itself is ASCII.
  std::size_t end = 0;
  for (std::uint32_t column = 1; column < stop.column && end < line->size(); ++column) {
    if (!decode_utf8(*line, end)) ++end;
  }
  auto literal_byte = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '+' ||
           c == '-';
  };
  std::size_t start = end;
  while (start > 0 && literal_byte((*line)[start - 1])) --start;
  const std::optional<std::uint64_t> value = above_i64_value(line->substr(start, end - start));
  if (!value) return false;
  const std::size_t at = static_cast<std::size_t>(line->data() - text.data()) + start;
  const std::size_t length = end - start;
  text.replace(at, length, "0x" + std::string(length - 2, '0'));
  above.push_back(AboveI64{stop.line, stop.column - static_cast<std::uint32_t>(length), *value});
  return true;
}

bool bare_key_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// What the text is refused for before toml++ reads it, and where.
struct PrecheckFault {
  TomlPlace place;
  std::string_view sentence;
};

// Two faults are refused here with one plain sentence at the character itself:
// - a byte above ASCII outside strings and comments, where TOML allows none, rather than whatever
//   toml++ makes of it further on;
// - a table header with no name ("[" alone on a line, "[ # note"), on which toml++ assumes what
//   it never checks: its assertion stops a Debug build, and a Release build is left to chance.
std::optional<PrecheckFault> precheck_fault(std::string_view text) {
  std::uint32_t line = 1;
  std::uint32_t column = 1;  // in characters
  std::size_t i = 0;
  std::size_t depth = 0;     // open brackets and braces of values: a "[" inside them is no header
  bool line_start = true;    // only blanks so far on this line
  auto starts = [&](std::string_view mark) { return text.substr(i, mark.size()) == mark; };
  auto step = [&](std::size_t bytes) {
    for (std::size_t k = 0; k < bytes && i < text.size(); ++k, ++i) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      if (c == '\n') {
        ++line;
        column = 1;
      } else if ((c & 0xC0) != 0x80) {
        ++column;
      }
    }
  };
  // At a header's "[": the name must start with a bare key character or a quote. The end of the
  // text and "]" are left to toml++, which refuses them plainly.
  auto nameless_header = [&]() -> std::optional<TomlPlace> {
    std::size_t j = i + 1;
    if (j < text.size() && text[j] == '[') ++j;
    while (j < text.size() && (text[j] == ' ' || text[j] == '\t')) ++j;
    if (j == text.size()) return std::nullopt;
    const char c = text[j];
    if (bare_key_char(c) || c == '"' || c == '\'' || c == ']' || static_cast<unsigned char>(c) >= 0x80) {
      return std::nullopt;
    }
    const auto at = column + static_cast<std::uint32_t>(j - i);
    return TomlPlace{line, at, line, at + 1};
  };
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) return PrecheckFault{{line, column, line, column + 1}, "expected ASCII outside strings and comments"};
    const bool at_line_start = line_start;
    line_start = c == '\n' || ((c == ' ' || c == '\t') && line_start);
    if (c == '#') {
      while (i < text.size() && text[i] != '\n') step(1);
    } else if (starts("\"\"\"") || starts("'''")) {
      const std::string_view close = text.substr(i, 3);
      step(3);
      while (i < text.size() && !starts(close)) step(close[0] == '"' && text[i] == '\\' ? 2 : 1);
      step(3);
      // Up to two more quotes close the string: they belong to its text.
      for (int extra = 0; extra < 2 && i < text.size() && text[i] == close[0]; ++extra) step(1);
    } else if (c == '"' || c == '\'') {
      step(1);
      while (i < text.size() && static_cast<unsigned char>(text[i]) != c && text[i] != '\n') {
        step(c == '"' && text[i] == '\\' ? 2 : 1);
      }
      step(1);
    } else {
      if (c == '[' && at_line_start && depth == 0) {
        if (auto place = nameless_header()) return PrecheckFault{*place, "expected a table name between the brackets"};
        // The header's own brackets are not a value's: its "]" only takes the depth back to 0.
        step(1);
        continue;
      }
      if (c == '[' || c == '{') ++depth;
      if ((c == ']' || c == '}') && depth > 0) --depth;
      step(1);
    }
  }
  return std::nullopt;
}

// The part of a line a refusal quotes: at most `capped_value_characters` characters, cut around the
// place so that its carets still point at it, with "..." where the line goes on.
struct QuotedLine {
  std::string text;
  std::size_t first = 0;  // the line's character shown first
  std::size_t lead = 0;   // columns before it ("..." when the line is cut at the front)
  bool cut = false;
};

QuotedLine quote_line(std::string_view line, std::size_t from) {
  std::vector<std::size_t> starts;  // where each character begins
  for (std::size_t i = 0; i < line.size(); ++i) {
    if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) starts.push_back(i);
  }
  constexpr std::size_t shown = capped_value_characters;
  if (starts.size() <= shown) return QuotedLine{std::string(line), 0, 0};
  // The place stays in view with a little of what leads up to it.
  const std::size_t first = from < shown * 3 / 4 ? 0 : std::min(from - shown / 4, starts.size() - shown);
  const std::size_t end = first + shown;
  const std::size_t end_byte = end < starts.size() ? starts[end] : line.size();
  QuotedLine quoted;
  quoted.first = first;
  quoted.cut = true;
  if (first > 0) quoted.text = "...", quoted.lead = 3;
  quoted.text += line.substr(starts[first], end_byte - starts[first]);
  if (end < starts.size()) quoted.text += "...";
  return quoted;
}

std::string frame(std::string_view text, TomlPlace place, std::string_view sentence) {
  if (place.line == 0) place = TomlPlace{1, 1, 1, 2};
  if (place.column == 0) place.column = 1;
  std::string_view line = line_of(skip_bom(text), place.line);
  std::string number = std::to_string(place.line);
  std::string pad(number.size(), ' ');
  std::size_t width = utf8_length(is_valid_utf8(line) ? line : std::string_view{});
  std::size_t from = place.column - 1;
  // Carets run to the end of the place when it ends on the same line, else to the line's end.
  std::size_t to = from + 1;
  if (place.end_line == place.line && place.end_column > place.column) {
    to = place.end_column - 1;
  } else if (place.end_line > place.line && width > from) {
    to = width;
  }
  // A huge line must not make a huge message: the carets cover what is shown of the place.
  const QuotedLine quoted = quote_line(line, from);
  const std::size_t caret_from = quoted.lead + (from - std::min(from, quoted.first));
  const std::size_t caret_to = quoted.cut ? std::min(to, quoted.first + capped_value_characters) : to;
  std::string out = fmt::format("TOML parse error at line {}, column {}\n", place.line, place.column);
  out += fmt::format("{} |\n{} | {}\n{} | {}{}\n", pad, number, quoted.text, pad, std::string(caret_from, ' '),
                     std::string(std::max<std::size_t>(caret_to > from ? caret_to - from : 0, 1), '^'));
  out += sentence;
  return out;
}

}  // namespace

const TomlValue* TomlValue::find(std::string_view key) const {
  for (const TomlEntry& entry : entries) {
    if (entry.key == key) return &entry.value;
  }
  return nullptr;
}

Result<TomlValue> parse_toml(std::string_view text) {
  std::string_view body = skip_bom(text);
  if (auto fault = precheck_fault(body)) return std::unexpected(Error{frame(body, fault->place, fault->sentence)});
  // The text toml++ reads: the body, until a number above i64 needs a stand-in.
  std::string held;
  std::vector<AboveI64> above;
  for (;;) {
    try {
      toml::table table = toml::parse(above.empty() ? body : std::string_view(held));
      TomlValue root = convert_table(table, above);
      // An empty document has no place of its own; its faults belong at the start.
      if (root.place.line == 0) root.place = TomlPlace{1, 1, 1, 2};
      return root;
    } catch (const toml::parse_error& error) {
      if (above.empty()) held = body;
      if (hold_above_i64(held, error, above)) continue;
      TomlPlace place = place_of(error.source());
      place.end_line = place.line;
      place.end_column = place.column + 1;
      return std::unexpected(Error{frame(body, place, error.description())});
    } catch (const std::exception& error) {
      return fail("TOML parse error: {}", error.what());
    }
  }
}

Error frame_toml_error(std::string_view text, const TomlError& error) {
  return Error{frame(text, error.place, error.sentence)};
}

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

std::string float_found_text(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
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
      if (value.above_i64) return fmt::format("integer `{}`", *value.above_i64);
      return fmt::format("integer `{}`", value.integer);
    case TomlKind::Float: return fmt::format("floating point `{}`", float_found_text(value.floating));
    case TomlKind::String: return "string " + quoted_found_text(capped_value(value.text));
    case TomlKind::Array: return "sequence";
    case TomlKind::Table:
    case TomlKind::DateTime: return "map";
  }
  return "map";
}

TomlError unknown_field(std::string_view key, std::span<const std::string_view> names, TomlPlace place) {
  return TomlError{fmt::format("unknown field `{}`, expected {}", capped_value(key), expected_one_of(names)), place};
}

TomlError duplicate_field(std::string_view key, TomlPlace place) {
  return TomlError{fmt::format("duplicate field `{}`", capped_value(key)), place};
}

TomlError missing_field(std::string_view key, TomlPlace place) {
  return TomlError{fmt::format("missing field `{}`", key), place};
}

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
  if (value.above_i64) return static_cast<float>(*value.above_i64);
  if (value.kind == TomlKind::Integer) return static_cast<float>(value.integer);
  return std::unexpected(invalid_type(value, kF32Name));
}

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
  if (value.kind != TomlKind::String) return std::unexpected(invalid_type(value, "a string"));
  return value.text;
}

// --- Records -----------------------------------------------------------------------------------

namespace {

std::vector<std::string_view> names_of(std::span<const TomlField> fields) {
  std::vector<std::string_view> names;
  names.reserve(fields.size());
  for (const TomlField& field : fields) names.push_back(field.key);
  return names;
}

}  // namespace

TomlResult<std::size_t> match_field(std::string_view key, std::span<const TomlField> fields,
                                    TomlPlace key_place) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].key == key) return i;
  }
  return std::unexpected(unknown_field(key, names_of(fields), key_place));
}

TomlResult<TomlSeen> read_table_fields(const TomlValue& table, std::span<const TomlField> fields,
                                       const TomlFieldReader& read) {
  TomlSeen seen(fields.size(), false);
  for (const TomlEntry& entry : table.entries) {
    auto index = match_field(entry.key, fields, entry.key_place);
    if (!index) return std::unexpected(std::move(index.error()));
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
  std::size_t given = std::min(array.items.size(), shape.fields.size());
  for (std::size_t i = 0; i < given; ++i) {
    if (auto status = read(i, array.items[i]); !status) return std::unexpected(std::move(status.error()));
    seen[i] = true;
  }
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
      return std::unexpected(invalid_type(value, shape.name));
  }
}

}  // namespace kelvane
