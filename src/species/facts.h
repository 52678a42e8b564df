#pragma once
// Fish facts: one record per fish species, read from the built-in assets/species/facts.toml. The
// fish card shows the texts and paints the home boxes on the world map (world_map.h); the dive
// view, the picker, bait, kinship, picking and the curated schools read the zone, temper, fresh
// flag and home boxes. Also here: `Region`, the box of degrees that the facts and the curated
// schools share, and the map cell grid it is tested against.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/toml_fwd.h"

namespace kelvane {

// The depth zone a fish swims in; the numbers are fixed.
enum class Zone : std::uint8_t {
  Surface = 0,    // the top of the open sea
  Shallows = 1,   // coasts, bays, estuaries, seagrass, kelp; every fresh-water fish
  Reef = 2,
  OpenOcean = 3,  // the big open-sea hunters and the fish that ride with them
  Deep = 4,       // mostly below about 200 m
};
inline constexpr std::size_t zone_count = 5;

// How a fish swims in the school, read from its habits.
enum class Temper : std::uint8_t { Bold = 0, Skittish = 1, Follower = 2, Loner = 3, Fierce = 4, Slow = 5 };
inline constexpr std::size_t temper_count = 6;

// The file's word for a temper ("bold", "skittish", ...), matched case and all.
std::string_view temper_word(Temper temper);
// The card's words for a zone: "surface", "shallows", "reef", "open ocean", "the deep".
std::string_view zone_card_words(Zone zone);

// The map grid: 144 columns of 2.5 degrees from 180 W eastward, 72 rows of 2.5 degrees from the
// North Pole southward. Cell (c, r) spans longitudes -180 + 2.5c .. -177.5 + 2.5c and latitudes
// 87.5 - 2.5r .. 90 - 2.5r; its index is 144r + c.
inline constexpr std::uint32_t map_columns = 144;
inline constexpr std::uint32_t map_rows = 72;
inline constexpr std::size_t map_cell_count = std::size_t{map_columns} * map_rows;

struct MapCell {
  std::uint32_t column = 0;  // 0 to 143
  std::uint32_t row = 0;     // 0 to 71
  friend bool operator==(const MapCell&, const MapCell&) = default;
};

// A box of degrees [west, north, east, south], east and north positive. A box whose west is
// greater than its east runs eastward over the 180th meridian.
struct Region {
  float west = 0.0f;
  float north = 0.0f;
  float east = 0.0f;
  float south = 0.0f;

  // East minus west, plus 360 when the box runs over the meridian.
  float width() const;
  // Every edge within range, some width and some height.
  bool valid() const;
  // Whether the box takes in the cell: it covers at least half the cell's width (or half its own
  // width, when that is less) and at least half the cell's height (or half its own height).
  bool covers(MapCell cell) const;

  friend bool operator==(const Region&, const Region&) = default;
};

// "[10.0, 10.0, 200.0, 0.0]": each number as a 32-bit float with at least one decimal.
std::string region_text(const Region& region);

struct Fact {
  // IUCN Red List category (the extinct categories are left out). Nested because the name
  // `Status` at namespace level is the success-or-error result of base/error.h.
  enum class Status : std::uint8_t { NE = 0, DD = 1, LC = 2, NT = 3, VU = 4, EN = 5, CR = 6 };

  std::string slug;
  std::string latin;
  std::string size;
  std::string eats;
  std::string lives;
  Zone zone = Zone::Surface;
  std::string habits;
  Temper temper = Temper::Bold;
  Status status = Status::NE;
  std::string range;
  std::vector<Region> home;  // in file order
  bool fresh = false;        // a fresh-water fish
};
inline constexpr std::size_t status_count = 7;

// Reads a facts file: every entry parsed strictly, then tested against the species table in file
// order; the first fault ends the read with its sentence.
Result<std::vector<Fact>> read_facts(std::string_view text);

// The built-in facts, read once on first use; a fault in them stops the program.
std::span<const Fact> facts_table();

// The built-in fact of the species with this slug (compared byte for byte), or nullptr: always
// for Zazirav, and for any species the file leaves out.
const Fact* find_fact(std::string_view slug);
// The same for a species by its index, from a table made once: asked for many species every frame.
const Fact* species_fact(std::size_t species);

// TOML value readers shared with the curated schools file.
TomlResult<Zone> read_zone(const TomlValue& value);
// An array of at least four numbers, [west, north, east, south]; numbers past the fourth are
// ignored. The box is not tested for validity here.
TomlResult<Region> read_region(const TomlValue& value);

}  // namespace kelvane
