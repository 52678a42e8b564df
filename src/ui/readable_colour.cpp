/*
 * Picks a colour that can be told from the page's sheet. Channels are linearised and weighted into
 * a luminance, two luminances make a contrast ratio, and the search tries ever stronger mixes
 * until that ratio is high enough.
 */
#include "ui/readable_colour.h"

#include <algorithm>
#include <cmath>

namespace kelvane {

namespace {

double linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double relative_luminance(const Rgb8& colour) {
  return 0.2126 * linear(colour[0]) + 0.7152 * linear(colour[1]) + 0.0722 * linear(colour[2]);
}

double contrast_ratio(const Rgb8& a, const Rgb8& b) {
  const double la = relative_luminance(a), lb = relative_luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb8 page_sheet_colour(bool light) { return light ? Rgb8{244, 249, 253} : Rgb8{8, 30, 40}; }

Rgb8 readable_diamond_colour(std::span<const Rgb8> colours, bool light) {
  const Rgb8 sheet = page_sheet_colour(light);
  const Rgb8 partner = relative_luminance(sheet) < 0.5 ? Rgb8{255, 255, 255} : Rgb8{0, 0, 0};
  if (colours.empty()) return partner;
  Rgb8 base = colours[0];
  // The strict comparison keeps the earlier colour on a tie.
  for (const Rgb8& c : colours.subspan(1)) {
    if (relative_luminance(c) > relative_luminance(base)) base = c;
  }
  for (int k = 0; k < 16; ++k) {
    Rgb8 mix{};
    // Mixes the encoded bytes, not linear light, and truncates. Black on the dark sheet fails at k
    // = 6 with 95 per channel (about 2.7) and passes at k = 7 with 111 (about 3.4).
    for (std::size_t i = 0; i < 3; ++i) mix[i] = static_cast<std::uint8_t>((base[i] * (16 - k) + partner[i] * k) / 16);
    if (contrast_ratio(mix, sheet) >= 3.0) return mix;
  }
  return partner;
}

}  // namespace kelvane
