#pragma once
// The colour of a named fish's diamond on the page's sheet: the fish's brightest body colour,
// mixed toward white (or black on a light sheet) until it stands out from the sheet.

#include <array>
#include <cstdint>
#include <span>

namespace kelvane {

using Rgb8 = std::array<std::uint8_t, 3>;

// Relative luminance of an sRGB colour (its channels linearised).
double relative_luminance(const Rgb8& colour);

// (lighter + 0.05) / (darker + 0.05).
double contrast_ratio(const Rgb8& a, const Rgb8& b);

// The sheet the pages stand on: (244, 249, 253) in the light look, (8, 30, 40) in the dark.
Rgb8 page_sheet_colour(bool light);

// The brightest of `colours` (the earlier on a tie) mixed k sixteenths toward the sheet's partner
// (white on a dark sheet, black on a light one) for the least k from 0 to 15 whose contrast with
// the sheet reaches 3; the partner itself when none does.
Rgb8 readable_diamond_colour(std::span<const Rgb8> colours, bool light);

}  // namespace kelvane
