#pragma once
// The 108 built-in species: one read-only row each, indexed 0 to 107 (107 is the guide fish
// Zazirav). Everything else names a species by its index; files, tools and keys use its slug.
// Also here: the palette roles, the palette-row numbering and the constants for the fish shader.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kelvane {

inline constexpr std::size_t species_count = 108;
inline constexpr std::size_t zazirav_species = 107;

// Palette roles, numbered by their letter's place in role_letters.
inline constexpr std::size_t role_count = 10;
inline constexpr std::string_view role_letters = "#bulvfmekg";
inline constexpr std::uint8_t role_outline = 0;        // '#'
inline constexpr std::uint8_t role_back = 1;           // 'b', top body band
inline constexpr std::uint8_t role_second_band = 2;    // 'u'
inline constexpr std::uint8_t role_third_band = 3;     // 'l'
inline constexpr std::uint8_t role_belly = 4;          // 'v', bottom body band
inline constexpr std::uint8_t role_fin = 5;            // 'f'
inline constexpr std::uint8_t role_body_marking = 6;   // 'm'
inline constexpr std::uint8_t role_eye = 7;            // 'e'
inline constexpr std::uint8_t role_fin_marking = 8;    // 'k'
inline constexpr std::uint8_t role_fin_light = 9;      // 'g', finlets, keels

// The role a letter of role_letters names, or nothing for any other character.
constexpr std::optional<std::uint8_t> role_of_letter(char letter) {
  std::size_t at = role_letters.find(letter);
  if (at == std::string_view::npos) return std::nullopt;
  return static_cast<std::uint8_t>(at);
}

// One 0xRRGGBB colour per role, in role order.
using Palette = std::array<std::uint32_t, role_count>;

// Six numbers that shape the swimming motion; the pose code reads them.
using SwimWave = std::array<float, 6>;

enum class ArtKind : std::uint8_t {
  Model = 0,      // a model art text (tuna to southern rock lobster)
  PixelGrid = 1,  // a 48 x 48 character grid (Zazirav only)
};

// Where a species' art comes from. The art text itself is a built-in file at `path`
// ("assets/species/art/<slug>.txt"), read with species_art_text.
struct ArtSource {
  ArtKind kind = ArtKind::Model;
  std::string_view path;
  float thickness = 0.0f;         // pixel grid only: scales the thickness of grid cells
  std::string_view provenance;    // pixel grid only: provenance lines (name, source, credit, ...)
};

struct Halo {
  std::uint32_t colour = 0;  // 0xRRGGBB; 0 without a halo
  float strength = 0.0f;     // 0 without a halo
};

enum class Gait : std::uint8_t {
  Swims = 0,
  Walks = 1,  // walks on the floor
};

struct Species {
  ArtSource art;
  std::string_view display_name;
  std::string_view slug;
  Palette palette{};
  SwimWave swim_wave{};
  Halo halo;
  Gait gait = Gait::Swims;
};

// Row lookup; an index above 107 is a caller's fault and stops the program.
const Species& species(std::size_t index);

// All 108 rows in index order.
std::span<const Species> species_table();

// A slug: the key of a species in every file and tool, one or more lower-case letters, digits and dashes.
bool is_slug(std::string_view text);

// The index of the species with this slug (compared byte for byte), or nothing.
std::optional<std::size_t> find_species(std::string_view slug);

// The built-in art text of a row: the model art, or for the pixel grid the grid itself.
// A missing built-in file stops the program.
std::string_view species_art_text(const Species& row);

// The built-in art file of a slug.
std::string species_art_path(std::string_view slug);

// Colour variants, the same numbers in fish records, palette rows and collection keys.
// Their table and recolouring live in "species/variants.h".
enum class Variant : std::uint8_t {
  Normal = 0,
  Albino = 1,
  Melanistic = 2,
  Leucistic = 3,
  Xanthic = 4,
  Shiny = 5,
};

inline constexpr std::size_t home_palette_count = 40;

// What picks the colours of one drawn fish.
struct PaletteRow {
  std::uint64_t species = 0;          // 0 to 107
  Variant variant = Variant::Normal;
  bool tinted = false;                // roles b and u come from the home palette
  std::uint8_t home_palette = 0;      // 0 to 39
};

// The palette table's shape: SPECIES rows of ROLES colours, TABLE_H texel rows a column.
inline constexpr std::uint32_t palette_table_height = 8192;
inline constexpr std::uint32_t palette_row_total = 9180;

// The row number of a PaletteRow: plain fish take 80 * species + 40 * tinted + home palette
// (0 to 8639, every combination its own row); a variant takes 8639 + 5 * species + variant
// (8640 to 9179). A species above 107, a home palette above 39 or a variant above 5 stops the
// program.
std::uint32_t palette_row_number(const PaletteRow& row);

// Where a palette row lives in the palette table texture.
struct PaletteTexel {
  std::uint32_t column = 0;  // first texel column: 10 * (row div 8192)
  std::uint32_t row = 0;     // texel row: row mod 8192
};
PaletteTexel palette_row_texel(std::uint32_t row_number);

// The constant text placed in front of the fish shader.
std::string shader_consts();

}  // namespace kelvane
