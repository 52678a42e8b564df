/*
 * Turns UTF-8 bytes into code points and back, and builds trimming, case mapping and character
 * classes on that. `decode_utf8` is the strict decoder: validation, Unicode trimming, lower-casing
 * and cutting by characters walk the text with it, and each decides for itself what a malformed
 * byte means. Categories and simple case mappings come from utf8proc, while the ASCII helpers work
 * on bytes alone. The functions that return a view give a part of the caller's text, which must
 * outlive it.
 */
#include "base/utf8.h"

#include <utf8proc.h>

namespace kelvane {

std::optional<char32_t> decode_utf8(std::string_view text, std::size_t& pos) {
  if (pos >= text.size()) return std::nullopt;
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char b0 = byte(pos);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  std::size_t len;
  char32_t cp;
  // The smallest code point that needs this many bytes; a smaller result is an overlong form, as
  // C0 80 would be for U+0000.
  char32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    // "É" is C3 89: 0xC3 & 0x1F gives 3, and the loop makes (3 << 6) | 9, which is 0xC9.
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return std::nullopt;
  }
  // A sequence cut off by the end of the text is refused before its missing bytes are read.
  if (pos + len > text.size()) return std::nullopt;
  for (std::size_t i = 1; i < len; ++i) {
    unsigned char b = byte(pos + i);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  // Moved only now, so every refusal above leaves `pos` where it was.
  pos += len;
  return cp;
}

bool is_valid_utf8(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size())
    if (!decode_utf8(text, pos)) return false;
  return true;
}

// The caller must pass a valid code point: a surrogate would be written as three bytes that
// `decode_utf8` then refuses.
void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::size_t utf8_length(std::string_view text) {
  std::size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

void append_upper(std::string& out, char32_t cp) {
  // utf8proc maps one code point to one; the unconditional many-character upper cases of Latin
  // text are filled in here.
  struct Many {
    char32_t from;
    std::u32string_view to;
  };
  static constexpr Many many[] = {
      {U'\u00DF', U"SS"},           {U'\u0149', U"\u02BCN"},      {U'\u01F0', U"J\u030C"},
      {U'\u1E96', U"H\u0331"},     {U'\u1E97', U"T\u0308"},      {U'\u1E98', U"W\u030A"},
      {U'\u1E99', U"Y\u030A"},     {U'\u1E9A', U"A\u02BE"},      {U'\uFB00', U"FF"},
      {U'\uFB01', U"FI"},           {U'\uFB02', U"FL"},            {U'\uFB03', U"FFI"},
      {U'\uFB04', U"FFL"},          {U'\uFB05', U"ST"},            {U'\uFB06', U"ST"},
  };
  for (const Many& m : many) {
    if (m.from != cp) continue;
    for (char32_t c : m.to) append_utf8(out, c);
    return;
  }
  append_utf8(out, static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(cp))));
}

bool is_letter_or_digit(char32_t cp) {
  switch (utf8proc_category(static_cast<utf8proc_int32_t>(cp))) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
    case UTF8PROC_CATEGORY_ND:
    case UTF8PROC_CATEGORY_NL:
    case UTF8PROC_CATEGORY_NO:
      return true;
    default:
      return false;
  }
}

bool is_unicode_space(char32_t cp) {
  switch (cp) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0x85: case 0xA0:
    case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return cp >= 0x2000 && cp <= 0x200A;
  }
}

std::string_view trim_unicode(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    // Decoded through a copy, so `start` stays before a character that is kept.
    std::size_t next = start;
    auto cp = decode_utf8(text, next);
    if (!cp || !is_unicode_space(*cp)) break;
    start = next;
  }
  std::size_t end = text.size();
  while (end > start) {
    // Step back to the first byte of the last code point.
    std::size_t begin = end - 1;
    while (begin > start && (static_cast<unsigned char>(text[begin]) & 0xC0) == 0x80) --begin;
    std::size_t probe = begin;
    auto cp = decode_utf8(text, probe);
    // In "a", a space and a stray 0x80, the step back lands on the space, but decoding it ends one
    // byte short of `end`; the tail is then not white space and stays.
    if (!cp || probe != end || !is_unicode_space(*cp)) break;
    end = begin;
  }
  return text.substr(start, end - start);
}

std::string_view trim_ascii(std::string_view text) {
  auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  std::size_t start = 0, end = text.size();
  while (start < end && space(text[start])) ++start;
  while (end > start && space(text[end - 1])) --end;
  return text.substr(start, end - start);
}

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string unicode_lower(std::string_view text) {
  std::string out;
  // Only a first guess, as a mapping can change the byte count: U+023A takes two bytes and its
  // lower case U+2C65 three.
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (const std::optional<char32_t> cp = decode_utf8(text, pos)) {
      append_utf8(out, static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(*cp))));
    } else {
      // A failed decode leaves `pos` unmoved, so the step past the byte is made here; without it
      // the loop would never end.
      out.push_back(text[pos]);
      ++pos;
    }
  }
  return out;
}

bool equals_ignore_ascii_case(std::string_view a, std::string_view b) {
  // ASCII folding keeps the byte count, so texts of different sizes cannot match, and one index
  // serves both below.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string_view skip_bom(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return text;
}

std::string_view first_characters(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t n = 0; n < count && at < text.size(); ++n) {
    // A malformed byte counts as one character and is stepped over by hand, so a cut in broken
    // text still moves on.
    if (!decode_utf8(text, at)) ++at;
  }
  return text.substr(0, at);
}

}  // namespace kelvane
