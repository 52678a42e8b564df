#pragma once
// The solid pixel body of a species: 8 texels an art pixel, 384 rows and 384 columns (768 for a
// long body), each texel a palette role and a half-thickness byte, plus up to 16 decals with
// their depth. The renderer ray-marches it; picking, walkers and the showcase measure it.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "species/art.h"
#include "species/species_table.h"

namespace kelvane {

inline constexpr std::uint8_t role_clear = 255;  // a texel with no body
inline constexpr std::uint32_t body_rows = 384;
inline constexpr std::uint32_t body_columns = 384;
inline constexpr std::uint32_t long_body_columns = 768;
inline constexpr std::uint32_t texels_per_pixel = 8;
inline constexpr std::size_t max_decals = 16;

inline constexpr float fin_half_thickness = 0.55f;
inline constexpr float fine_thickness_max = 3.2f;     // largest half thickness of the fine steps
inline constexpr std::uint8_t fin_byte = 18;          // 0.55 * 32, rounded
inline constexpr std::uint8_t paired_byte = 128;      // first byte of a paired fin
inline constexpr std::uint8_t thick_fine_last = 102;  // last byte of the fine steps
inline constexpr float thick_coarse_step = 0.192f;    // half thickness one coarse step adds

struct Decal {
  float x = 0.0f;      // art pixels
  float y = 0.0f;      // art pixels
  float depth = 0.0f;  // half thickness of the texel under the decal
  std::uint8_t role = 0;
};

struct SpeciesBody {
  std::uint32_t columns = body_columns;
  // Row-major, 2 bytes a texel: role, thickness byte. A body kept for the whole run holds only its
  // rows from `first_row` to the last one with any body; the rows left out are clear (role_clear,
  // thickness 0).
  std::vector<std::uint8_t> texels;
  std::uint32_t first_row = 0;
  std::vector<Decal> decals;         // in the art's order

  std::uint8_t role_at(std::uint32_t column, std::uint32_t row) const {
    const std::size_t at = texel_at(column, row);
    return at < texels.size() ? texels[at] : role_clear;
  }
  std::uint8_t thickness_at(std::uint32_t column, std::uint32_t row) const {
    const std::size_t at = texel_at(column, row);
    return at < texels.size() ? texels[at + 1] : 0;
  }
  // The byte offset of a texel in `texels`, or past its end for a row left out.
  std::size_t texel_at(std::uint32_t column, std::uint32_t row) const {
    if (row < first_row) return texels.size();
    return (static_cast<std::size_t>(row - first_row) * columns + column) * 2;
  }
};

// Leaves out the clear rows above and below the body (a fish fills a third to a half of its
// square), for bodies kept for the whole run.
void crop_clear_rows(SpeciesBody& body);

// All body_rows rows of a body's texels, the rows left out filled in clear: what the renderer uploads.
std::vector<std::uint8_t> full_texels(const SpeciesBody& body);

struct BodyLayers;

// Working memory for building bodies one after another. A body's working layers take megabytes,
// and taking fresh pages for each of a hundred bodies cost more than building them (every page is
// a fault, dear under a hypervisor); a workspace kept across the bodies reuses its pages. It is
// freed with the workspace, so nothing stays with the process.
class BodyWorkspace {
 public:
  BodyWorkspace();
  ~BodyWorkspace();
  BodyWorkspace(const BodyWorkspace&) = delete;
  BodyWorkspace& operator=(const BodyWorkspace&) = delete;

  BodyLayers& layers(std::uint32_t columns);
  std::vector<std::uint8_t>& mask(std::uint32_t columns);

 private:
  std::unique_ptr<BodyLayers> layers_;
  std::vector<std::uint8_t> mask_;
};

// The body of a species row: model art as drawn here, the pixel grid through pixel_grid.h.
// A built-in art that does not parse, a decal off the fish or more than 16 decals stop the program.
SpeciesBody build_species_body(const Species& row);
SpeciesBody build_species_body(const Species& row, BodyWorkspace& workspace);

// The body of a parsed model art; `display_name` names the species in the stops.
SpeciesBody build_art_body(const SpeciesArt& art, std::string_view display_name);
SpeciesBody build_art_body(const SpeciesArt& art, std::string_view display_name, BodyWorkspace& workspace);

// The thickness byte of a body texel of half thickness t (art pixels).
std::uint8_t thick_byte(float t);

// How far across the body a texel of thickness byte `byte` reaches from its slab's middle, in art
// pixels: its half thickness, or a paired fin's offset plus the fin's half thickness.
float texel_reach(std::uint8_t byte);

// The even-odd fill at texel centres into `mask`, one byte a texel (1 inside), `columns` x 384,
// row-major, cleared by the caller: gives the range of indices it set, empty when it set none.
std::pair<std::size_t, std::size_t> fill_polygon(std::span<const ArtPoint> points, std::uint32_t columns,
                                                 std::span<std::uint8_t> mask);

// The texels of one body built from its working layers: role bytes, half thickness and the
// pair offset of paired fin texels (0 elsewhere). Stops past 16 decals.
std::vector<std::uint8_t> encode_texels(std::span<const std::uint8_t> roles, std::span<const float> half,
                                        std::span<const float> offset);
void check_decal_count(std::size_t count, std::string_view display_name);

namespace solid {
// The shader constants of the solid body, one GLSL const line each.
std::string shader_consts();
}  // namespace solid

}  // namespace kelvane
