#include "base/toml_record.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <variant>

#include "base/capped_value.h"
#include "base/decimal.h"
#include "base/text_line.h"
#include "base/toml_tree.h"
#include "base/utf8.h"

// toml++'s parse itself is in toml_tree.cpp, the sentences and records in toml_fields.cpp.

namespace kelvane {

namespace {

using namespace toml_detail;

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
bool hold_above_i64(std::string& text, const TomlStop& stop, std::vector<AboveI64>& above) {
  if (stop.description.find("is not representable in 64 bits") == std::string::npos) return false;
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
    auto tree = toml_tree(above.empty() ? body : std::string_view(held), above);
    if (tree) {
      TomlValue root = std::move(*tree);
      // An empty document has no place of its own; its faults belong at the start.
      if (root.place.line == 0) root.place = TomlPlace{1, 1, 1, 2};
      return root;
    }
    if (const auto* failure = std::get_if<TomlFailure>(&tree.error())) return fail("TOML parse error: {}", failure->what);
    const TomlStop& stop = std::get<TomlStop>(tree.error());
    if (above.empty()) held = body;
    if (hold_above_i64(held, stop, above)) continue;
    TomlPlace place{stop.line, stop.column};
    place.end_line = place.line;
    place.end_column = place.column + 1;
    return std::unexpected(Error{frame(body, place, stop.description)});
  }
}

Error frame_toml_error(std::string_view text, const TomlError& error) {
  return Error{frame(text, error.place, error.sentence)};
}

}  // namespace kelvane
