/*
 * Builds the table of all species once, on first use, by joining the name list, the palette list
 * and the few special rows by index or slug, and stops the program if the lists disagree. Lookups
 * by index or slug then read that one table, which stays put for the whole run, so the references
 * and views they give out remain good. The palette functions turn a species and colour choice into
 * a row number and then into a place in the palette texture. Their arithmetic is tied to the
 * length of the name list.
 */
#include "species/species_table.h"

#include <array>
#include <memory>
#include <utility>

#include <fmt/format.h>

#include "base/assets.h"
#include "base/error.h"
#include "species/species_palettes.h"

namespace kelvane {
namespace {

// Both views point at string literals, so rows can copy them without owning any text.
struct Naming {
  std::string_view slug;
  std::string_view display_name;
};

// Index order is the species number everywhere in the game; never reorder.
constexpr std::array<Naming, species_count> namings{{
    {"tuna", "southern bluefin tuna"},
    {"snapper", "Australasian snapper"},
    {"mackerel", "Atlantic mackerel"},
    {"kingfish", "yellowtail kingfish"},
    {"trout", "rainbow trout"},
    {"blue-tang", "palette surgeonfish"},
    {"blue-gold-fusilier", "blue-and-gold fusilier"},
    {"emperor-angelfish", "emperor angelfish"},
    {"threadfin-butterflyfish", "threadfin butterflyfish"},
    {"sergeant-major", "Indo-Pacific sergeant"},
    {"coral-trout", "common coral trout"},
    {"dusky-flathead", "dusky flathead"},
    {"ocean-sunfish", "ocean sunfish"},
    {"lionfish", "red lionfish"},
    {"moorish-idol", "Moorish idol"},
    {"clownfish", "orange clownfish"},
    {"mahi-mahi", "mahi-mahi"},
    {"whale-shark", "whale shark"},
    {"great-white-shark", "great white shark"},
    {"bumphead-parrotfish", "green humphead parrotfish"},
    {"yellow-boxfish", "yellow boxfish"},
    {"napoleon-wrasse", "humphead wrasse"},
    {"leafy-sea-dragon", "leafy seadragon"},
    {"yellowfin-tuna", "yellowfin tuna"},
    {"sailfish", "sailfish"},
    {"great-barracuda", "great barracuda"},
    {"giant-trevally", "giant trevally"},
    {"australian-salmon", "Australian salmon"},
    {"sea-mullet", "sea mullet"},
    {"barramundi", "barramundi"},
    {"yellow-tang", "yellow tang"},
    {"neon-tetra", "neon tetra"},
    {"atlantic-salmon", "Atlantic salmon"},
    {"king-george-whiting", "King George whiting"},
    {"koi", "koi"},
    {"lanternfish", "lanternfish"},
    {"blue-marlin", "blue marlin"},
    {"flying-fish", "flying fish"},
    {"john-dory", "John Dory"},
    {"mandarinfish", "mandarinfish"},
    {"picasso-triggerfish", "Picasso triggerfish"},
    {"harlequin-tuskfish", "harlequin tuskfish"},
    {"murray-cod", "Murray cod"},
    {"betta", "betta"},
    {"anglerfish", "anglerfish"},
    {"coelacanth", "coelacanth"},
    {"achilles-tang", "Achilles tang"},
    {"bicolor-angelfish", "bicolor angelfish"},
    {"bluespine-unicornfish", "bluespine unicornfish"},
    {"bluestreak-cleaner-wrasse", "bluestreak cleaner wrasse"},
    {"clarks-anemonefish", "Clark's anemonefish"},
    {"copperband-butterflyfish", "copperband butterflyfish"},
    {"coral-beauty", "coral beauty"},
    {"firefish", "firefish"},
    {"flame-angelfish", "flame angelfish"},
    {"longnose-hawkfish", "longnose hawkfish"},
    {"lyretail-anthias", "lyretail anthias"},
    {"orchid-dottyback", "orchid dottyback"},
    {"powder-blue-tang", "powder blue tang"},
    {"raccoon-butterflyfish", "raccoon butterflyfish"},
    {"regal-angelfish", "regal angelfish"},
    {"royal-gramma", "royal gramma"},
    {"sixline-wrasse", "sixline wrasse"},
    {"yellowtail-blue-damsel", "yellowtail blue damsel"},
    {"albacore", "albacore"},
    {"atlantic-bluefin-tuna", "Atlantic bluefin tuna"},
    {"atlantic-bonito", "Atlantic bonito"},
    {"bigeye-trevally", "bigeye trevally"},
    {"black-dragonfish", "black dragonfish"},
    {"black-scabbardfish", "black scabbardfish"},
    {"cobia", "cobia"},
    {"fangtooth", "common fangtooth"},
    {"hatchetfish", "hatchetfish"},
    {"opah", "opah"},
    {"orange-roughy", "orange roughy"},
    {"pilotfish", "pilotfish"},
    {"rainbow-runner", "rainbow runner"},
    {"remora", "remora"},
    {"skipjack-tuna", "skipjack tuna"},
    {"spanish-mackerel", "Atlantic Spanish mackerel"},
    {"viperfish", "Sloane's viperfish"},
    {"wahoo", "wahoo"},
    {"swordfish", "swordfish"},
    {"atlantic-cod", "Atlantic cod"},
    {"australian-herring", "Australian herring"},
    {"boesemans-rainbowfish", "Boeseman's rainbowfish"},
    {"cardinal-tetra", "cardinal tetra"},
    {"discus", "discus"},
    {"european-seabass", "European seabass"},
    {"freshwater-angelfish", "freshwater angelfish"},
    {"golden-perch", "golden perch"},
    {"goldfish", "goldfish"},
    {"guppy", "guppy"},
    {"largemouth-bass", "largemouth bass"},
    {"luderick", "luderick"},
    {"red-mullet", "red mullet"},
    {"sand-whiting", "sand whiting"},
    {"tailor", "tailor"},
    {"tiger-barb", "tiger barb"},
    {"yellowfin-bream", "yellowfin bream"},
    {"zebra-danio", "zebra danio"},
    {"blacktip-reef-shark", "blacktip reef shark"},
    {"whitetip-reef-shark", "whitetip reef shark"},
    {"scalloped-hammerhead", "scalloped hammerhead"},
    {"nurse-shark", "nurse shark"},
    {"green-moray", "green moray"},
    {"southern-rock-lobster", "southern rock lobster"},
    {"zazirav", "Zazirav"},
}};

// What fill_table gives a row before it looks for an entry in the specials.
constexpr SwimWave plain_wave{-17.0f, 6.0f, 0.8f, 1.0f, 0.0f, 0.0f};

// Replaces a row's wave, halo and gait together, not one by one, so an entry that changes only the
// halo still has to spell out the plain wave.
struct Special {
  std::string_view slug;
  SwimWave wave = plain_wave;
  Halo halo;
  Gait gait = Gait::Swims;
};

// The few rows that swim, glow or move differently from the rest.
constexpr std::array<Special, 6> specials{{
    {"green-moray", {-17.0f, 18.0f, 1.6f, 1.3f, 0.0f, 0.87266463f}, {}, Gait::Swims},
    {"southern-rock-lobster", {-14.0f, -3.0f, 0.0f, 0.0f, 1.0f, 0.0f}, {}, Gait::Walks},
    {"lanternfish", plain_wave, {0x7FD4FF, 0.25f}, Gait::Swims},
    {"black-dragonfish", plain_wave, {0x5AFFC8, 0.2f}, Gait::Swims},
    {"hatchetfish", plain_wave, {0x7FD4FF, 0.2f}, Gait::Swims},
    {"viperfish", plain_wave, {0x6FE0D0, 0.2f}, Gait::Swims},
}};

// Zazirav is drawn by hand on a grid rather than traced, so his provenance lives here
// instead of in an art file.
constexpr std::string_view zazirav_provenance =
    "name Zazirav\n"
    "source own work: drawn by hand for the Kelvane project\n"
    "credit the Kelvane project\n"
    "licence own work\n"
    "method drawn cell by cell by hand on a 48 by 48 grid; no photograph traced\n"
    "date 2026-12-13\n";

// Handed to build_grid_body through the row's art; fill_table sets a thickness on this row alone.
constexpr float zazirav_thickness = 0.8f;


// Deleting the copies also leaves the type without moves, so a Table stays at the address where it
// was made.
struct Table {
  Table() = default;
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;
  // Entry i is written once, before row i takes its view. Assigning to it later would leave that
  // view dangling.
  std::array<std::string, species_count> paths;
  std::array<Species, species_count> rows;
};

// Fills the table in place: rows hold views into its own path strings, so it must never be copied.
void fill_table(Table& table) {
  const auto& colours = species_colours();
  for (std::size_t i = 0; i < species_count; ++i) {
    const Naming& naming = namings[i];
    // Checked before the slug goes into a file path. It also catches a name list that is too
    // short, as the entries left over have empty slugs, which is_slug refuses.
    if (!is_slug(naming.slug)) fatal(fmt::format("species {}: slug \"{}\" is not lower-case letters, digits and dashes", i, naming.slug));
    // find_species gives the first match, so a second row with the same slug could not be reached
    // by name.
    for (std::size_t j = 0; j < i; ++j) {
      if (namings[j].slug == naming.slug) fatal(fmt::format("species {}: slug {} is already species {}", i, naming.slug, j));
    }
    // Palettes are taken by index alone, so an entry inserted or left out in one list would shift
    // the colours of the species after it. Comparing slugs stops the program at the first such
    // row.
    if (colours[i].slug != naming.slug) {
      fatal(fmt::format("species {}: the palette list has {} where {} belongs", i, colours[i].slug, naming.slug));
    }
    table.paths[i] = species_art_path(naming.slug);
    Species& row = table.rows[i];
    row.art.kind = i == zazirav_species ? ArtKind::PixelGrid : ArtKind::Model;
    // The path has to be stored in the table first, since this is a view of it and not a copy.
    row.art.path = table.paths[i];
    if (i == zazirav_species) {
      row.art.thickness = zazirav_thickness;
      row.art.provenance = zazirav_provenance;
    }
    row.display_name = naming.display_name;
    row.slug = naming.slug;
    row.palette = colours[i].palette;
    row.swim_wave = plain_wave;
    // Runs after the plain wave is set, so a match overwrites it. An entry whose slug fits no
    // species has no effect.
    for (const Special& special : specials) {
      if (special.slug != naming.slug) continue;
      row.swim_wave = special.wave;
      row.halo = special.halo;
      row.gait = special.gait;
    }
  }
}

// The static is filled by the first caller, and other threads wait for it. Nothing fill_table
// calls may come back here, since entering a static's initialiser again is undefined.
const Table& table() {
  static const std::unique_ptr<const Table> built = [] {
    // Filled where it will stay: returning the pointer moves only the pointer, so the views inside
    // the table still point at its own strings.
    auto fresh = std::make_unique<Table>();
    fill_table(*fresh);
    return fresh;
  }();
  return *built;
}

}  // namespace

// Plain ASCII ranges, so the locale plays no part. Dashes may stand anywhere: "blue-tang" and "-"
// pass, "Koi" and the empty text don't.
bool is_slug(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    if (!ok) return false;
  }
  return true;
}

// Does no checking of its own; fill_table tests the slug before it calls this.
std::string species_art_path(std::string_view slug) {
  return fmt::format("assets/species/art/{}.txt", slug);
}

// An index equal to species_count already stops the program. The reference stays good for the run.
const Species& species(std::size_t index) {
  if (index >= species_count) fatal(fmt::format("species index {} is out of range (the table has {})", index, species_count));
  return table().rows[index];
}

std::span<const Species> species_table() { return table().rows; }

// Compares whole slugs exactly, one row after another; display names are not searched.
std::optional<std::size_t> find_species(std::string_view slug) {
  const auto& rows = table().rows;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].slug == slug) return i;
  }
  return std::nullopt;
}

// Grid and model rows both have a path, so one lookup serves either kind.
std::string_view species_art_text(const Species& row) { return builtin_asset(row.art.path); }

// Numbers the rows in two blocks: first 80 per species for the ordinary colouring, then 5 per
// species for variants 1 to 5. The species is checked first, as a number too large would run into
// another block.
std::uint32_t palette_row_number(const PaletteRow& row) {
  if (row.species >= species_count) fatal(fmt::format("species index {} is out of range (the table has {})", row.species, species_count));
  auto variant = static_cast<std::uint32_t>(row.variant);
  if (variant > 5) fatal(fmt::format("colour variant {} is out of range (the variants are 0 to 5)", variant));
  auto species_index = static_cast<std::uint32_t>(row.species);
  // Home palette and tint matter only without a variant; for the others they are neither checked
  // nor used.
  if (variant == 0) {
    if (row.home_palette >= home_palette_count) {
      fatal(fmt::format("home palette {} is out of range (there are {})", row.home_palette, home_palette_count));
    }
    // Each species has 40 untinted rows followed by 40 tinted ones, so the home palette must stay
    // below 40. Species 2, tinted, with home palette 3 is row 160 + 40 + 3 = 203.
    return 80 * species_index + (row.tinted ? 40 : 0) + row.home_palette;
  }
  // The 108 species take rows 0 to 8639 in the first block, and as variants count from 1, the
  // first one lands on 8640. Variant 3 of species 2 is row 8639 + 10 + 3 = 8652. Adding a species
  // means changing this constant to 80 times the new count less 1, or the blocks overlap.
  return 8639 + 5 * species_index + variant;
}

// Folds the long list of rows into side-by-side strips, each palette_table_height rows tall and
// role_count texels wide. Were the height 1000 and the roles 8, row 2003 would start at 16 across
// and 3 down. The row number is not checked here.
PaletteTexel palette_row_texel(std::uint32_t row_number) {
  return {static_cast<std::uint32_t>(role_count) * (row_number / palette_table_height), row_number % palette_table_height};
}

std::string shader_consts() {
  // GLSL wants the type on every constant; the values stay unsigned as the shader compares them with
  // texel and instance words.
  std::string text = fmt::format("const uint SPECIES = {}u;\nconst uint ROLES = {}u;\nconst uint TABLE_H = {}u;\n", species_count,
                                 role_count, palette_table_height);
  constexpr std::array<std::pair<std::string_view, int>, 7> named_roles{{
      {"BACK", role_back},
      {"BELLY", role_belly},
      {"FIN", role_fin},
      {"BODY_MARKING", role_body_marking},
      {"EYE", role_eye},
      {"FIN_MARKING", role_fin_marking},
      {"FIN_LIGHT", role_fin_light},
  }};
  // The prefix is added here, so BACK in the list becomes ROLE_BACK in the shader.
  for (const auto& [name, role] : named_roles) text += fmt::format("const uint ROLE_{} = {}u;\n", name, role);
  return text;
}

}  // namespace kelvane
