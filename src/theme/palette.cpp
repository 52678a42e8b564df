/*
 * Packs two colour tables into 56-word palettes at compile time and reads colours back out of
 * them. PaletteSpec holds a table in readable form, build turns it into raw words, and the two
 * accessors return references to constants that last as long as the program. theme_colour reads
 * the packed RGB words and palette_rgba the float ones, while palette_shadow and tint_colours both
 * finish in rgb_colour. A role, ramp step, first word or tier selector outside the layout ends in
 * fatal.
 */
#include "theme/palette.h"

#include <bit>
#include <initializer_list>

#include "base/error.h"

namespace kelvane {
namespace {

// One palette written out word by word, in the order of its layout.
struct PaletteSpec {
  struct Channel {
    std::uint32_t r, g, b;
    float alpha;
  };
  std::array<Channel, 7> floats;          // words 0 to 27
  std::array<std::uint32_t, 6> ramp6;     // words 28 to 33
  std::uint32_t word34;
  float word35;
  std::array<std::uint32_t, 14> roles;    // words 36 to 49, roles 0 to 13
  std::array<std::uint32_t, 5> ramp5;     // words 50 to 54
  std::uint32_t word55;
};

// The running index alone decides where a word lands: seven colours of four values fill 0 to 27,
// the six-step ramp 28 to 33, and so on to 55. The lookups below use fixed offsets, so reordering
// these steps would give them wrong colours. Both palettes are constexpr, so a write past word 55
// would not compile.
constexpr ThemePalette build(const PaletteSpec& spec) {
  ThemePalette p;
  std::size_t at = 0;
  for (const auto& c : spec.floats) {
    for (float v : {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f,
                    static_cast<float>(c.b) / 255.0f, c.alpha})
      p.words[at++] = std::bit_cast<std::uint32_t>(v);
  }
  for (std::uint32_t w : spec.ramp6) p.words[at++] = w;
  p.words[at++] = spec.word34;
  p.words[at++] = std::bit_cast<std::uint32_t>(spec.word35);
  for (std::uint32_t w : spec.roles) p.words[at++] = w;
  for (std::uint32_t w : spec.ramp5) p.words[at++] = w;
  p.words[at++] = spec.word55;
  return p;
}

constexpr ThemePalette depth = build({
    .floats = {{{8, 30, 40, 0.7f},
                {216, 243, 240, 0.14f},
                {6, 20, 27, 0.92f},
                {216, 243, 240, 0.16f},
                {135, 229, 209, 0.2f},
                {216, 243, 240, 0.12f},
                {216, 243, 240, 0.1f}}},
    .ramp6 = {0x12434F, 0x0F3540, 0x0C2A35, 0x09202A, 0x07171F, 0x06141B},
    .word34 = 0x06141B,
    .word35 = 0.35f,
    .roles = {0x06141B, 0x081E28, 0xD8F3F0, 0xC1D9DC, 0x87E5D1, 0xA8F2E2, 0xFFB36B, 0x8FE36B, 0x82EAB0,
              0x6FB8FF, 0xD09FFF, 0x0F2C37, 0x06141B, 0x06141B},
    .ramp5 = {0x0F3540, 0x0C2A35, 0x0A232D, 0x081C25, 0x07171F},
    .word55 = 0xC7F5FF,
});

// Roles 4 and 5 hold the same colour here, and so do 11 and 12, though both pairs differ in the
// depth palette.
constexpr ThemePalette light = build({
    .floats = {{{246, 251, 255, 0.22f},
                {255, 255, 255, 0.85f},
                {244, 250, 255, 0.92f},
                {255, 255, 255, 0.95f},
                {34, 89, 128, 0.24f},
                {255, 255, 255, 0.34f},
                {255, 255, 255, 0.4f}}},
    .ramp6 = {0xEEF5FB, 0xEBF3FA, 0xE8F1F9, 0xE5EFF7, 0xE2EDF6, 0xDFEBF5},
    .word34 = 0x24507A,
    .word35 = 0.15f,
    .roles = {0xFFFFFF, 0xF4F9FD, 0x06111F, 0x1D3146, 0x0F3556, 0x0F3556, 0xA93B0D, 0x2E8B3A, 0x0B6B62,
              0x1B4DB8, 0x7B3FC9, 0xD3E2EF, 0xD3E2EF, 0xF2F8FD},
    .ramp5 = {0xEBF3FA, 0xE8F1F9, 0xE6F0F8, 0xE4EEF7, 0xE2EDF6},
    .word55 = 0x0F578F,
});

}  // namespace

const ThemePalette& depth_palette() { return depth; }
const ThemePalette& light_palette() { return light; }

std::uint32_t theme_colour(const ThemePalette& palette, std::uint8_t role, std::uint8_t index) {
  if (role <= 13) return palette.words[36 + role];
  // The offsets are where build put the ramps: role 14 at index 2 reads word 52, which is 0x0A232D
  // in the depth palette.
  if (role == theme_role::ramp5 && index < 5) return palette.words[50 + index];
  if (role == theme_role::ramp6 && index < 6) return palette.words[28 + index];
  fatal("a theme colour was asked for a role or ramp step the palette does not have");
}

Rgba palette_rgba(const ThemePalette& palette, std::uint8_t first) {
  // Colours start on multiples of four, so a first word of 22 would mix the end of one colour with
  // the start of the next. The last start, 24, reads up to word 27.
  if (first > palette_word::page_pane_tint || first % 4 != 0) fatal("a palette colour was asked for past the float words");
  auto word = [&](int i) { return std::bit_cast<float>(palette.words[first + i]); };
  return {word(0), word(1), word(2), word(3)};
}

Rgba rgb_colour(std::uint32_t rgb, float alpha) {
  auto channel = [&](int shift) { return static_cast<float>((rgb >> shift) & 0xFF) / 255.0f; };
  return {channel(16), channel(8), channel(0), alpha};
}

Rgba palette_shadow(const ThemePalette& palette) {
  return rgb_colour(palette.words[34], std::bit_cast<float>(palette.words[35]));
}

std::array<Rgba, 5> tint_colours(const ThemePalette& palette, std::uint64_t selectors) {
  std::array<Rgba, 5> out;
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Byte 0 is the lowest. If it holds 4, tier_roles gives role 6, theme_colour reads word 42,
    // and colour 0 becomes 0xFFB36B in the depth palette. Bytes 5 to 7 are ignored.
    auto selector = (selectors >> (8 * i)) & 0xFF;
    if (selector >= tier_roles.size()) fatal("a tier colour selector is past the five tiers");
    out[i] = rgb_colour(theme_colour(palette, tier_roles[selector]));
  }
  return out;
}

}  // namespace kelvane
