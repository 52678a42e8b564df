#include "remote/strict_json.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/json_io.h"

namespace kelvane {

using nlohmann::json;

namespace {

// Whether the text, read as JSON, nests arrays and objects at most `max_depth` deep. Looks only at
// brackets outside strings, so a line nested far too deep is refused before any parser recurses.
bool json_depth_within(std::string_view text, std::size_t max_depth) {
  std::size_t depth = 0;
  bool in_string = false;
  bool escaped = false;
  for (char c : text) {
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
      continue;
    }
    switch (c) {
      case '"': in_string = true; break;
      case '[':
      case '{':
        if (++depth > max_depth) return false;
        break;
      case ']':
      case '}':
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return true;
}

bool json_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t skip_space(std::string_view text, std::size_t i) {
  while (i < text.size() && json_space(text[i])) ++i;
  return i;
}

// From the opening quote of a string to just past its closing quote.
std::size_t string_end(std::string_view text, std::size_t i) {
  for (++i; i < text.size() && text[i] != '"'; ++i) {
    if (text[i] == '\\') ++i;
  }
  return std::min(i + 1, text.size());
}

// From the first character of a value to just past its last.
std::size_t value_end(std::string_view text, std::size_t i) {
  if (i >= text.size()) return i;
  if (text[i] == '"') return string_end(text, i);
  if (text[i] == '{' || text[i] == '[') {
    std::size_t depth = 0;
    while (i < text.size()) {
      const char c = text[i];
      if (c == '"') {
        i = string_end(text, i);
        continue;
      }
      if (c == '{' || c == '[') ++depth;
      if ((c == '}' || c == ']') && --depth == 0) return i + 1;
      ++i;
    }
    return i;
  }
  while (i < text.size() && !json_space(text[i]) && text[i] != ',' && text[i] != '}' && text[i] != ']') ++i;
  return i;
}

bool key_is(std::string_view written, std::string_view key) {
  const std::string_view inside = written.substr(1, written.size() - 2);
  if (inside.find('\\') == std::string_view::npos) return inside == key;
  const json decoded = json_or_discarded(written);
  return decoded.is_string() && decoded.get_ref<const std::string&>() == key;
}

}  // namespace

std::optional<std::string_view> member_as_written(std::string_view text, std::string_view key) {
  std::optional<std::string_view> found;
  std::size_t i = skip_space(text, 0);
  if (i >= text.size() || text[i] != '{') return found;
  i = skip_space(text, i + 1);
  while (i < text.size() && text[i] == '"') {
    const std::size_t key_end = string_end(text, i);
    const std::string_view written_key = text.substr(i, key_end - i);
    i = skip_space(text, key_end);
    if (i >= text.size() || text[i] != ':') return found;
    const std::size_t value_start = skip_space(text, i + 1);
    i = value_end(text, value_start);
    // A key written twice reads as its last value, as the parser takes it.
    if (key_is(written_key, key)) found = text.substr(value_start, i - value_start);
    i = skip_space(text, i);
    if (i >= text.size() || text[i] != ',') break;
    i = skip_space(text, i + 1);
  }
  return found;
}

std::string without_space(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '"') {
      const std::size_t end = string_end(text, i);
      out.append(text.substr(i, end - i));
      i = end;
    } else {
      if (!json_space(text[i])) out.push_back(text[i]);
      ++i;
    }
  }
  return out;
}

bool parse_strict_json(std::string_view text, json& out) {
  // nlohmann would pass over a byte-order mark; it is no JSON white space.
  if (text.starts_with("\xEF\xBB\xBF")) return false;
  // nlohmann takes a NUL byte for the end of the text and would read {"id":1}\0anything as the
  // object alone. A NUL is never JSON: outside a string it is no token, inside one it must be escaped.
  if (text.find('\0') != std::string_view::npos) return false;
  if (!json_depth_within(text, json_max_depth)) return false;
  out = json_or_discarded(text);
  return !out.is_discarded();
}

std::string compact_json(const json& value) { return json_dump_replacing(value); }

std::optional<std::string> strict_string_member(std::string_view text, std::string_view key) {
  json value;
  if (!parse_strict_json(text, value) || !value.is_object()) return std::nullopt;
  const auto found = value.find(key);
  if (found == value.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

}  // namespace kelvane
