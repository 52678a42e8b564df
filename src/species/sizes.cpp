/*
 * Derives on-screen sizes, weights and catch labels from two constant tables keyed by slug, one of
 * typical lengths and one of weight classes. Lookups fall back to a default for a slug without a
 * row, so a new species works before it is listed. A label brings the parts together: the catch's
 * length gives its weight through the species' class, and its size word through the species'
 * typical length. Lengths arrive in millimetres while the tables and formulas use centimetres,
 * hence the divisions by ten.
 */
#include "species/sizes.h"

#include <cmath>
#include <utility>

#include "base/numeric.h"
#include "species/species_tables.h"

namespace kelvane {
namespace {

// Rows are found by slug, so their order does not affect the lookup, but a misspelt slug silently
// leaves its species on the defaults.
struct TypicalLength {
  std::string_view slug;
  float cm;
};

// Species order, rows 0 to 106.
constexpr TypicalLength typical_lengths[] = {
    {"tuna", 160},
    {"snapper", 40},
    {"mackerel", 30},
    {"kingfish", 80},
    {"trout", 60},
    {"blue-tang", 31},
    {"blue-gold-fusilier", 25},
    {"emperor-angelfish", 40},
    {"threadfin-butterflyfish", 25},
    {"sergeant-major", 20},
    {"coral-trout", 35},
    {"dusky-flathead", 45},
    {"ocean-sunfish", 180},
    {"lionfish", 45.7f},
    {"moorish-idol", 21},
    {"clownfish", 11},
    {"mahi-mahi", 100},
    {"whale-shark", 1000},
    {"great-white-shark", 475},
    {"bumphead-parrotfish", 70},
    {"yellow-boxfish", 45},
    {"napoleon-wrasse", 60},
    {"leafy-sea-dragon", 35},
    {"yellowfin-tuna", 150},
    {"sailfish", 270},
    {"great-barracuda", 140},
    {"giant-trevally", 100},
    {"australian-salmon", 47},
    {"sea-mullet", 50},
    {"barramundi", 150},
    {"yellow-tang", 18},
    {"neon-tetra", 2.5f},
    {"atlantic-salmon", 38},
    {"king-george-whiting", 35},
    {"koi", 31},
    {"lanternfish", 11},
    {"blue-marlin", 290},
    {"flying-fish", 40},
    {"john-dory", 40},
    {"mandarinfish", 7},
    {"picasso-triggerfish", 15},
    {"harlequin-tuskfish", 30},
    {"murray-cod", 60},
    {"betta", 6.5f},
    {"anglerfish", 18},
    {"coelacanth", 168},
    {"achilles-tang", 24},
    {"bicolor-angelfish", 15},
    {"bluespine-unicornfish", 50},
    {"bluestreak-cleaner-wrasse", 14},
    {"clarks-anemonefish", 15},
    {"copperband-butterflyfish", 20},
    {"coral-beauty", 11.5f},
    {"firefish", 9},
    {"flame-angelfish", 15},
    {"longnose-hawkfish", 13},
    {"lyretail-anthias", 15},
    {"orchid-dottyback", 6.3f},
    {"powder-blue-tang", 19},
    {"raccoon-butterflyfish", 20},
    {"regal-angelfish", 25},
    {"royal-gramma", 8},
    {"sixline-wrasse", 10},
    {"yellowtail-blue-damsel", 7},
    {"albacore", 100},
    {"atlantic-bluefin-tuna", 200},
    {"atlantic-bonito", 50},
    {"bigeye-trevally", 60},
    {"black-dragonfish", 53},
    {"black-scabbardfish", 70},
    {"cobia", 110},
    {"fangtooth", 18},
    {"hatchetfish", 8.3f},
    {"opah", 101},
    {"orange-roughy", 40},
    {"pilotfish", 40},
    {"rainbow-runner", 90},
    {"remora", 40},
    {"skipjack-tuna", 80},
    {"spanish-mackerel", 91},
    {"viperfish", 35},
    {"wahoo", 170},
    {"swordfish", 300},
    {"atlantic-cod", 100},
    {"australian-herring", 41},
    {"boesemans-rainbowfish", 9},
    {"cardinal-tetra", 3},
    {"discus", 13.7f},
    {"european-seabass", 50},
    {"freshwater-angelfish", 10.5f},
    {"golden-perch", 45},
    {"goldfish", 10},
    {"guppy", 2.8f},
    {"largemouth-bass", 40},
    {"luderick", 35},
    {"red-mullet", 25},
    {"sand-whiting", 51},
    {"tailor", 60},
    {"tiger-barb", 7},
    {"yellowfin-bream", 66},
    {"zebra-danio", 3.8f},
    {"blacktip-reef-shark", 200},
    {"whitetip-reef-shark", 160},
    {"scalloped-hammerhead", 360},
    {"nurse-shark", 304},
    {"green-moray", 91.5f},
    {"southern-rock-lobster", 58},
};

// The class selects a weight factor, and a higher class is heavier at equal length.
struct WeightClassRow {
  std::string_view slug;
  std::uint8_t weight_class;
};

// Every species not listed is class 2.
constexpr WeightClassRow weight_classes[] = {
    {"black-scabbardfish", 0},
    {"leafy-sea-dragon", 0},
    {"dusky-flathead", 1},
    {"great-barracuda", 1},
    {"sailfish", 1},
    {"blue-marlin", 1},
    {"swordfish", 1},
    {"wahoo", 1},
    {"spanish-mackerel", 1},
    {"flying-fish", 1},
    {"king-george-whiting", 1},
    {"sand-whiting", 1},
    {"black-dragonfish", 1},
    {"viperfish", 1},
    {"cobia", 1},
    {"remora", 1},
    {"longnose-hawkfish", 1},
    {"bluestreak-cleaner-wrasse", 1},
    {"firefish", 1},
    {"nurse-shark", 1},
    {"blue-tang", 3},
    {"sergeant-major", 3},
    {"threadfin-butterflyfish", 3},
    {"emperor-angelfish", 3},
    {"moorish-idol", 3},
    {"yellow-boxfish", 3},
    {"ocean-sunfish", 3},
    {"yellow-tang", 3},
    {"john-dory", 3},
    {"picasso-triggerfish", 3},
    {"achilles-tang", 3},
    {"bicolor-angelfish", 3},
    {"bluespine-unicornfish", 3},
    {"copperband-butterflyfish", 3},
    {"coral-beauty", 3},
    {"flame-angelfish", 3},
    {"powder-blue-tang", 3},
    {"raccoon-butterflyfish", 3},
    {"regal-angelfish", 3},
    {"yellowtail-blue-damsel", 3},
    {"opah", 3},
    {"orange-roughy", 3},
    {"hatchetfish", 3},
    {"discus", 3},
    {"freshwater-angelfish", 3},
    {"goldfish", 3},
    {"tiger-barb", 3},
    {"yellowfin-bream", 3},
    {"anglerfish", 3},
    {"giant-trevally", 3},
    {"bigeye-trevally", 3},
    {"boesemans-rainbowfish", 3},
};

// Used for catches only; the display size has its own fallback of 1.
constexpr float reference_cm_without_length = 30.0f;

}  // namespace

// Returns nothing for an unknown slug, so each caller picks its own fallback.
std::optional<float> typical_length(std::string_view slug) {
  for (const TypicalLength& row : typical_lengths) {
    if (row.slug == slug) return row.cm;
  }
  return std::nullopt;
}

float catch_reference_length(std::size_t species_index) {
  return typical_length(species(species_index).slug).value_or(reference_cm_without_length);
}

std::uint8_t weight_class(std::string_view slug) {
  for (const WeightClassRow& row : weight_classes) {
    if (row.slug == slug) return row.weight_class;
  }
  return 2;
}

// Multiplies the cube of a length in centimetres. Classes above 3 use the last factor instead of
// reading past the array.
float weight_class_factor(std::uint8_t cls) {
  constexpr float factors[] = {0.00131f, 0.00838f, 0.0137f, 0.0187f};
  return factors[std::min<std::size_t>(cls, 3)];
}

// Works on the logarithm of the length, so each doubling adds a fixed amount within a stretch. A
// length of 30 gives about 0.85, 40 gives 1, 80 gives 1.7 and 160 gives 2.4, when the species is
// not long.
float size_for_slug(std::string_view slug) {
  const std::optional<float> length = typical_length(slug);
  if (!length) return 1.0f;
  const std::optional<std::size_t> index = find_species(slug);
  // A long species has its length divided by the factor before scaling; an unknown slug is treated
  // as not long.
  const float per_body = index && species_is_long(*index) ? long_length_factor : 1.0f;
  const float r = *length / per_body;
  // Gentle below 40 cm, steeper up to 160 cm, then gentle again, so giants stay on screen.
  const float d = std::log2(r / 40.0f);
  float e;
  if (d <= 0.0f) {
    e = 1.0f + 0.35f * d;
  } else if (r <= 160.0f) {
    e = 1.0f + 0.7f * d;
  } else {
    // Starts from 2.4, the value the middle stretch reaches at 160, so the curve has no jump
    // there. Changing the 0.7 slope means changing this constant too.
    e = 2.4f + 0.95f * std::log2(r / 160.0f);
  }
  // The lower bound takes hold below roughly 27 cm, so smaller fish all share 0.8; the upper one
  // only past about 1066 cm.
  return clamp_num(e, 0.8f, 5.0f);
}

// Indexed by species number and computed once, on first use, so per-frame readers avoid the table
// searches.
const std::array<float, species_count>& species_sizes() {
  static const std::array<float, species_count> sizes = [] {
    std::array<float, species_count> out{};
    for (std::size_t i = 0; i < species_count; ++i) out[i] = size_for_slug(species(i).slug);
    return out;
  }();
  return sizes;
}

// Class 0 starts at 0.7 of the typical length, and each class spans a sixth of 0.55 of it. For a
// typical 30 cm that is 21 cm and steps of 2.75 cm, so a 300 mm fish is 3.27 steps up and lands in
// class 3. The typical length must be above zero, as it is a divisor.
std::uint32_t size_class(std::uint32_t length_mm, float typical_cm) {
  const float steps = (static_cast<float>(length_mm) / 10.0f - 0.7f * typical_cm) / (0.55f * typical_cm / 6.0f);
  // Lengths under 0.7 of the typical one give a negative count, which an unsigned class cannot
  // hold, hence the saturating cast. There is no upper cap here.
  return saturate_cast<std::uint32_t>(std::floor(steps));
}

// Grows with the cube of the length, so a fish twice as long weighs eight times as much. At 300 mm
// in class 2 the result is 27000 times 0.0137, or 369.9.
float catch_weight(std::size_t species_index, std::uint32_t length_mm) {
  const float cm = static_cast<float>(length_mm) / 10.0f;
  return weight_class_factor(weight_class(species(species_index).slug)) * (cm * cm * cm);
}

SizeLabel size_label(SpeciesVariant fish, float x, float y, std::uint32_t length_mm,
                     std::optional<std::uint32_t> previous_best_mm, float ring_size, std::uint8_t rarity) {
  SizeLabel label;
  label.name = variant_display_name(fish.species, fish.variant);
  label.x = x;
  label.y = y;
  label.length = length_mm;
  label.weight = catch_weight(fish.species, length_mm);
  label.ring_size = ring_size;
  const std::uint32_t k = size_class(length_mm, catch_reference_length(fish.species));
  // With a 30 cm reference, word 0 covers lengths below 23.75 cm, word 1 those from there to just
  // under 34.75 cm, and word 2 the rest.
  label.size_word = k == 0 ? 0 : k <= 4 ? 1 : 2;
  // A first catch has no previous best and is not flagged, nor is one that only equals the best.
  // The caller must pass the best from before this catch, or the flag could never be set.
  label.new_record = previous_best_mm && *previous_best_mm < length_mm;
  label.rarity = rarity;
  return label;
}

}  // namespace kelvane
