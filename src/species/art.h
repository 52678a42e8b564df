#pragma once
// Species art files: the text form every model-art fish is drawn from, parsed into art
// coordinates (tail at x 7.5, nose at x 41.5 or 89.5 when long, middle line at y 24, y down),
// and the credit records read from their provenance lines.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace kelvane {

struct ArtPoint {
  float x = 0.0f;
  float y = 0.0f;
};

// One point of the width profile: art x and the width factor there.
struct WidthPoint {
  float x = 0.0f;
  float w = 0.0f;
};

enum class FinEdge : std::uint8_t {
  None = 0,
  Edge = 1,  // a band of fin marking along the fin's top
  Rim = 2,   // a band of fin marking on the side away from the body
};

// A fin or a paint patch: a polygon in art coordinates with its role.
struct ArtShape {
  std::vector<ArtPoint> points;
  bool over = false;  // paints only: also colours the fins under it
  bool pair = false;  // fins only: a pair of sheets, one each side of the body
  FinEdge edge = FinEdge::None;  // fins only
  std::uint8_t role = 0;
};

struct ArtDecal {
  float x = 0.0f;
  std::uint8_t role = 0;
  float y = 0.0f;
};

inline constexpr float art_tail_x = 7.5f;
inline constexpr float art_nose_x = 41.5f;
inline constexpr float art_long_nose_x = 89.5f;
inline constexpr float art_middle_y = 24.0f;

struct SpeciesArt {
  std::string name;
  std::string source;
  std::string credit;
  std::string licence;
  std::string method;
  std::string date;
  std::vector<WidthPoint> width;  // sorted by art x when given as pairs
  std::vector<ArtPoint> back;     // nose to tail
  std::vector<ArtPoint> belly;    // nose to tail
  std::vector<ArtShape> fins;
  std::vector<ArtShape> paints;
  std::vector<ArtDecal> decals;
  float thick = 3.2f;
  std::array<float, 3> bands{0.26f, 0.48f, 0.70f};
  bool long_body = false;
};

// Parses one art text. Every refusal is one sentence naming the line or the missing key.
Result<SpeciesArt> parse_species_art(std::string_view text);

// Whether a licence text is one the art files may carry.
bool licence_allowed(std::string_view licence);

// The value of the first provenance line whose key is `key`, or nothing.
std::optional<std::string> credit_line(std::string_view provenance, std::string_view key);

// The Creative Commons deed address of CC0 and of "CC BY <version>"; nothing for any other licence.
std::optional<std::string> licence_url(std::string_view licence);

struct CreditRecord {
  std::optional<std::string> licence_url;
  std::string name;
  std::string kind;  // "photo" when the source is a https:// address, else "art"
  std::string credit;
  std::string licence;
  std::string source;
};

// The credit record of one provenance text (a model art, or the pixel grid's provenance).
CreditRecord credit_record_of(std::string_view provenance);

// Appends the credit record of every species, in table order.
void credit_record(std::vector<CreditRecord>& out);

// The credits of `--credits` and the menu's credits page: the preamble, then each record as an empty
// line and four lines (name; "  art: " or "  photo: " and the credit; "  licence: " with the deed's
// address for CC0 and CC BY; "  source: "), then the world map's data.
std::string credits_text_of(std::span<const CreditRecord> records);
// The credits of the 108 built-in species, in table order.
std::string credits_text();

}  // namespace kelvane
