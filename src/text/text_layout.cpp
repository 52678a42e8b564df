#include "text/text_layout.h"

#include "base/numeric.h"
#include "base/utf8.h"

namespace kelvane {
namespace {

constexpr std::string_view ellipsis = "\u2026";

// The next character; a malformed byte reads as U+FFFD and moves on by one byte.
char32_t next_char(std::string_view text, std::size_t& pos) {
  if (static_cast<unsigned char>(text[pos]) < 0x80) return static_cast<char32_t>(text[pos++]);
  if (auto c = decode_utf8(text, pos)) return *c;
  ++pos;
  return U'\uFFFD';
}

// One character's share of a width in a style: the face rule once per style, the fallback to the
// pixel font per character.
struct CharWidth {
  UiFonts& fonts;
  const TextStyle& style;
  FaceChoice picked;

  CharWidth(UiFonts& fonts, const LookState& look, const TextStyle& style)
      : fonts(fonts), style(style), picked(pick_face(fonts, look, style.size, style.kind)) {}

  float operator()(char32_t c) const {
    const CharMetrics m = char_metrics(fonts, c, picked, style.size);
    return m.advance * m.face.size + style.spacing;
  }
  // Adds the characters of `text` to a running width, in order, exactly as text_width sums them.
  float add(float width, std::string_view text) const {
    for (std::size_t pos = 0; pos < text.size();) width += (*this)(next_char(text, pos));
    return width;
  }
};

std::vector<std::string_view> split_words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t at = pos;
    if (is_unicode_space(next_char(text, pos))) {
      if (at > start) words.push_back(text.substr(start, at - start));
      start = pos;
    }
  }
  if (start < text.size()) words.push_back(text.substr(start));
  return words;
}

}  // namespace

float text_width(UiFonts& fonts, const LookState& look, std::string_view text, const TextStyle& style) {
  return CharWidth(fonts, look, style).add(0.0f, text);
}

std::string fit_text(UiFonts& fonts, const LookState& look, std::string_view text, const TextStyle& style,
                     float max_width) {
  const CharWidth width(fonts, look, style);
  if (max_width >= max_num(width.add(0.0f, text) - style.spacing, 0.0f)) return std::string(text);
  const float room_for_ellipsis = max_num(width.add(0.0f, ellipsis) - style.spacing, 0.0f);
  float prefix = 0.0f;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    prefix += width(next_char(text, pos));
    if (prefix + room_for_ellipsis > max_width) return std::string(text.substr(0, start)).append(ellipsis);
  }
  return std::string(text);  // only with a negative spacing can every prefix fit but not the whole
}

std::vector<std::string> wrap_text(UiFonts& fonts, const LookState& look, std::string_view text,
                                   const TextStyle& style, float max_width, std::size_t max_lines) {
  std::vector<std::string> lines;
  if (max_lines == 0) return lines;
  const CharWidth width(fonts, look, style);
  const std::vector<std::string_view> words = split_words(text);
  for (std::size_t i = 0; i < words.size();) {
    if (lines.size() == max_lines) {
      for (; i < words.size(); ++i) lines.back().append(" ").append(words[i]);
      break;
    }
    // A line always takes its first word, however wide; candidates are measured by extending the
    // line's running width, which sums the same characters in the same order as text_width.
    std::string line(words[i]);
    float line_width = width.add(0.0f, words[i]);
    for (++i; i < words.size(); ++i) {
      const float candidate = width.add(line_width + width(U' '), words[i]);
      if (max_num(candidate - style.spacing, 0.0f) > max_width) break;
      line.append(" ").append(words[i]);
      line_width = candidate;
    }
    lines.push_back(std::move(line));
  }
  for (std::string& line : lines) line = fit_text(fonts, look, line, style, max_width);
  return lines;
}

}  // namespace kelvane
