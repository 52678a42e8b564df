#pragma once
// Text width, wrapping and cutting to a width. All measure exactly as the glyphs are drawn (face
// rule, size and spacing of text/fonts.h), character by character: no shaping, no kerning.
// Widths are in points and include one trailing letter spacing. Each takes the fonts it measures
// with and the look that picks their faces.

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "text/fonts.h"

namespace kelvane {

// The sum over the characters of advance x size + spacing; 0 for the empty text.
float text_width(UiFonts& fonts, const LookState& look, std::string_view text, const TextStyle& style);

inline constexpr std::size_t no_line_limit = std::numeric_limits<std::size_t>::max();

// Lines that fit `max_width`: words (split at runs of Unicode white space, line feeds included)
// joined by single spaces, each line taking at least its first word. A line past `max_lines`
// words goes onto the last line, and any line still too wide is cut with "…".
std::vector<std::string> wrap_text(UiFonts& fonts, const LookState& look, std::string_view text,
                                   const TextStyle& style, float max_width, std::size_t max_lines);

// The text itself when its width less one spacing fits `max_width`; otherwise the longest prefix of
// whole characters that leaves room for "…", followed by it ("…" alone when no character fits).
std::string fit_text(UiFonts& fonts, const LookState& look, std::string_view text, const TextStyle& style,
                     float max_width);

}  // namespace kelvane
