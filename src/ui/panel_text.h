#pragma once
// The panel's smaller shared widgets beside its controls: count badges, the tier header with its
// count pill, glass cards with a shape, tags in a role's colour, the wrapping of speech-bubble
// paragraphs and the one-minute countdown text. Cutting a text to a width is the text layer's
// `fit_text`.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/canvas.h"

namespace kelvane {

// A count badge's width: 0 for no count, else the number's width and 14, at least 22.
float badge_width(const Canvas& canvas, std::uint64_t count);

// A 22-point badge at (left, top) with the count in it; nothing for 0.
void draw_count_badge(Canvas& canvas, float left, float top, std::uint64_t count);

// A title in a palette colour at L followed by a count pill, left out when it would pass R.
void draw_tier_bar(Canvas& canvas, const PanelRect& row, float left, float right, std::string_view title,
                   std::uint8_t role, std::uint8_t index, std::string_view count);

// A tag's width for its text: the text's and 24, rounded.
float tag_width(const Canvas& canvas, std::string_view text);

// A 32-point pill at (left, top) with the pane tint, its text in a role's colour; its rim in that
// colour at `alpha`, or the glass rim when `alpha` is 1 or more. Gives its width.
float draw_tag(Canvas& canvas, float left, float top, std::string_view text, std::uint8_t role, float alpha);

// The shape a card is joined to, as the Card command carries it: `form` 0 to 3 with its values.
struct CardShape {
  std::int32_t form = 0;
  std::array<float, 6> values{};
};

// One glass card into a draw list, in the look's glass colour at strength × fade with the Depth
// card shade; the shape's one length (size, or the first value, or the corner softness) is
// multiplied by `scale`.
void push_card(std::vector<DrawCommand>& draw, const LookState& look, const PanelRect& rect, float radius,
               const std::optional<CardShape>& shape, float scale, float strength, float fade);

// A paragraph of a speech bubble; its two flags are the bubble's and pass through.
struct BubbleParagraph {
  std::string text;
  std::array<bool, 2> flags{};
};
struct WrappedParagraph {
  std::vector<std::string> lines;
  std::array<bool, 2> flags{};
};

// Each paragraph wrapped in the body style to `width` less the bubble's 40 points of margin.
std::vector<WrappedParagraph> wrap_paragraphs(const Canvas& canvas, std::span<const BubbleParagraph> paragraphs, float width);

struct Countdown {
  std::string count;
  std::string time;  // "1:00" down to "0:00" over a minute, or "paused"
};

// The count, and what is left of a one-minute period `elapsed_ms` in.
Countdown format_countdown(std::uint64_t elapsed_ms, std::uint64_t count, bool running);

}  // namespace kelvane
