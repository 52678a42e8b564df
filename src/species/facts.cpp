/*
 * Reads fish facts from TOML, checks them and serves them by slug or species index, and does the
 * geometry of the home boxes. Text is parsed into a tree, member tables steer the readers that
 * fill the records, and then every record is tested in file order. The built-in table is made
 * once; both lookups hold pointers into it and so rely on it never changing. Word lists are tied
 * to their enumerations by position alone.
 */
#include "species/facts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <fmt/format.h>

#include "base/assets.h"
#include "base/decimal.h"
#include "base/toml_record.h"
#include "base/utf8.h"
#include "species/species_table.h"

namespace kelvane {

namespace {

// A word's position is cast straight to Zone, so the order must follow the enum's numbers:
// "open-ocean" at 3 is OpenOcean. The same holds for the temper and status lists below.
constexpr std::array<std::string_view, zone_count> kZoneWords = {"surface", "shallows", "reef", "open-ocean",
                                                                  "deep"};
// Indexed by the same Zone numbers as the file's words, but spelled for display; changing a text
// here does not change what the file may say.
constexpr std::array<std::string_view, zone_count> kZoneCardWords = {"surface", "shallows", "reef",
                                                                      "open ocean", "the deep"};
constexpr std::array<std::string_view, temper_count> kTemperWords = {"bold",   "skittish", "follower",
                                                                      "loner", "fierce",   "slow"};
constexpr std::array<std::string_view, status_count> kStatusWords = {"NE", "DD", "LC", "NT", "VU", "EN", "CR"};

// Degrees along one side of a map cell. It has to agree with the grid size: 144 columns and 72
// rows of 2.5 make 360 by 180 degrees.
constexpr float kCell = 2.5f;

// A unit enumeration written as its word: any other word is an unknown variant, any other kind of
// value the wrong type.
TomlResult<std::size_t> read_word(const TomlValue& value, std::string_view shape,
                                  std::span<const std::string_view> words) {
  if (value.kind != TomlKind::String) return std::unexpected(invalid_type(value, shape));
  for (std::size_t i = 0; i < words.size(); ++i) {
    // The comparison is exact, so "Reef" does not match "reef".
    if (words[i] == value.text) return i;
  }
  return std::unexpected(TomlError{
      fmt::format("unknown variant `{}`, expected {}", value.text, expected_one_of(words)), value.place});
}

TomlResult<Temper> read_temper(const TomlValue& value) {
  auto index = read_word(value, "enum Temper", kTemperWords);
  if (!index) return std::unexpected(std::move(index.error()));
  return static_cast<Temper>(*index);
}

TomlResult<Fact::Status> read_status(const TomlValue& value) {
  auto index = read_word(value, "enum Status", kStatusWords);
  if (!index) return std::unexpected(std::move(index.error()));
  return static_cast<Fact::Status>(*index);
}

constexpr TomlMember<Fact> kFactMembers[] = {
    {"slug", true, read_into<&Fact::slug, read_string>},
    {"latin", true, read_into<&Fact::latin, read_string>},
    {"size", true, read_into<&Fact::size, read_string>},
    {"eats", true, read_into<&Fact::eats, read_string>},
    {"lives", true, read_into<&Fact::lives, read_string>},
    {"zone", true, read_into<&Fact::zone, read_zone>},
    {"habits", true, read_into<&Fact::habits, read_string>},
    {"temper", true, read_into<&Fact::temper, read_temper>},
    {"status", true, read_into<&Fact::status, read_status>},
    {"range", true, read_into<&Fact::range, read_string>},
    {"home", true, read_into<&Fact::home, read_sequence<read_region>>},
    {"fresh", false, read_into<&Fact::fresh, read_bool>},
};

// The element count in the message is taken from the member table, now 12, so it follows when a
// member is added.
TomlResult<Fact> read_fact(const TomlValue& value) {
  static const std::string positional = fmt::format("struct Fact with {} elements", std::size(kFactMembers));
  return read_member_record<Fact>(value, {"struct Fact", positional, kFactMembers});
}

// Stands for the root of the file and lives only while reading; its list is moved out to the
// caller.
struct FactFile {
  std::vector<Fact> fish;
};

constexpr TomlMember<FactFile> kFileMembers[] = {
    {"fish", true, read_into<&FactFile::fish, read_sequence<read_fact>>},
};

TomlResult<std::vector<Fact>> read_fact_file(const TomlValue& root) {
  auto file = read_member_record<FactFile>(root, {"struct File", "struct File with 1 element", kFileMembers});
  if (!file) return std::unexpected(std::move(file.error()));
  return std::move(file->fish);
}

// Some character besides white space, and nothing outside ASCII: the card's pixel font has
// nothing else.
bool plain_text(std::string_view text) {
  // The cast matters where char is signed: there a byte of 0x80 or more would be negative and pass
  // the test. An empty text passes this step and is refused by the trim below.
  bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  return ascii && !trim_unicode(text).empty();
}

// `earlier` holds the records before this one, so a repeated slug is reported at its second use.
// The slug is checked first because the later messages name the fish by it.
Status test_fact(const Fact& fact, std::span<const Fact> earlier) {
  if (!find_species(fact.slug)) return fail("{}: no such species", fact.slug);
  for (const Fact& other : earlier) {
    if (other.slug == fact.slug) return fail("{}: named twice", fact.slug);
  }
  const std::pair<std::string_view, const std::string*> texts[] = {
      {"latin", &fact.latin}, {"size", &fact.size},     {"eats", &fact.eats},
      {"lives", &fact.lives}, {"habits", &fact.habits}, {"range", &fact.range}};
  for (const auto& [key, text] : texts) {
    if (!plain_text(*text)) return fail("{}: {} is empty or not plain ASCII", fact.slug, key);
  }
  if (fact.home.empty()) return fail("{}: no home range", fact.slug);
  for (const Region& box : fact.home) {
    // The reader accepts any numbers as a box, so this is where a facts file's ranges are
    // enforced.
    if (!box.valid()) {
      return fail("{}: home box {} is not a box of west, north, east, south degrees", fact.slug, region_text(box));
    }
  }
  return {};
}

}  // namespace

std::string_view zone_card_words(Zone zone) { return kZoneCardWords.at(static_cast<std::size_t>(zone)); }
std::string_view temper_word(Temper temper) { return kTemperWords.at(static_cast<std::size_t>(temper)); }

// From 170 to -170 this gives -340 + 360 = 20. A box from -180 to 180 is the full 360, but one
// from 180 to -180 comes out as 0 and is therefore not valid.
float Region::width() const { return west > east ? east - west + 360.0f : east - west; }

bool Region::valid() const {
  // Written so that a NaN edge fails every test.
  return std::fabs(north) <= 90.0f && std::fabs(west) <= 180.0f && std::fabs(east) <= 180.0f &&
         width() > 0.0f && south < north && std::fabs(south) <= 90.0f;
}

// Measures the overlap on each axis and asks for the lesser of half the box and half the cell,
// 1.25 degrees. Column 76 spans 10 to 12.5: a box from 10 to 11 needs only 0.5 and has 1, while a
// box from 11 to 14 needs 1.25 and has 1.5 in both columns 76 and 77. Without the lesser of the
// two, a box smaller than half a cell could never mark one.
bool Region::covers(MapCell cell) const {
  const float cell_west = kCell * static_cast<float>(cell.column) - 180.0f;
  const float cell_east = cell_west + kCell;
  auto overlap = [](float a_low, float a_high, float b_low, float b_high) {
    return std::max(std::min(a_high, b_high) - std::max(a_low, b_low), 0.0f);
  };
  float longitude = 0.0f;
  float box_width = 0.0f;
  if (east >= west) {
    longitude = overlap(west, east, cell_west, cell_east);
    box_width = east - west;
  } else {
    // Over the meridian: the better of the two pieces, not their sum.
    longitude = std::max(overlap(west, 180.0f, cell_west, cell_east), overlap(-180.0f, east, cell_west, cell_east));
    // The same width as width() gives for such a box: 170 to -170 is 10 + 10 = 20.
    box_width = (180.0f - west) + (east + 180.0f);
  }
  // A box with no width has a threshold of 0, which an overlap of 0 would meet, so no overlap has
  // to be turned away here. The latitude check does the same for a box with no height.
  if (!(longitude > 0.0f)) return false;
  // Rows count down from the North Pole, so row 36 runs from 0 to -2.5, the first row south of the
  // equator.
  const float cell_north = 90.0f - kCell * static_cast<float>(cell.row);
  const float cell_south = cell_north - kCell;
  const float latitude = overlap(south, north, cell_south, cell_north);
  if (!(latitude > 0.0f)) return false;
  const float half = kCell / 2.0f;
  return longitude >= std::min(box_width / 2.0f, half) && latitude >= std::min((north - south) / 2.0f, half);
}

// Writes the edges in the order the file uses, so a box quoted in an error can be matched with its
// entry.
std::string region_text(const Region& region) {
  return fmt::format("[{}, {}, {}, {}]", shortest_decimal_point(region.west), shortest_decimal_point(region.north),
                     shortest_decimal_point(region.east), shortest_decimal_point(region.south));
}

TomlResult<Zone> read_zone(const TomlValue& value) {
  auto index = read_word(value, "enum Zone", kZoneWords);
  if (!index) return std::unexpected(std::move(index.error()));
  return static_cast<Zone>(*index);
}

TomlResult<Region> read_region(const TomlValue& value) {
  static constexpr TomlMember<Region> kMembers[] = {
      {"west", true, read_into<&Region::west, read_f32>},
      {"north", true, read_into<&Region::north, read_f32>},
      {"east", true, read_into<&Region::east, read_f32>},
      {"south", true, read_into<&Region::south, read_f32>},
  };
  // A tuple struct is written only as an array, never as a table of named keys.
  return read_member_tuple<Region>(value, {"tuple struct Region", "tuple struct Region with 4 elements", kMembers});
}

// Faults come in three stages. A parse error is passed on as it is, a reader's error is framed
// with the text, and a failed test already names its fish. No partial list is returned.
Result<std::vector<Fact>> read_facts(std::string_view text) {
  auto root = parse_toml(text);
  if (!root) return std::unexpected(std::move(root.error()));
  auto facts = read_fact_file(*root);
  if (!facts) return std::unexpected(frame_toml_error(text, facts.error()));
  for (std::size_t i = 0; i < facts->size(); ++i) {
    // Only the first i records are handed over, so a record is never compared with itself; for i =
    // 0 the span is empty.
    if (auto tested = test_fact((*facts)[i], std::span<const Fact>(facts->data(), i)); !tested) {
      return std::unexpected(std::move(tested.error()));
    }
  }
  return std::move(*facts);
}

std::span<const Fact> facts_table() {
  static const std::vector<Fact> table = [] {
    constexpr std::string_view path = "assets/species/facts.toml";
    auto facts = read_facts(builtin_asset(path));
    // The dereference below relies on fatal not returning, since a failed result holds no list.
    if (!facts) fatal(fmt::format("{}: {}", path, facts.error().message));
    return std::move(*facts);
  }();
  return table;
}

// The map's keys are views of the slugs inside the facts table and its values point at the records
// there, so neither is copied. Calling facts_table() in the initialiser makes sure the table is
// finished before the map and outlives it.
const Fact* find_fact(std::string_view slug) {
  // Asked for many species every frame (the swimmers' motions, the collection's depth rows).
  static const std::unordered_map<std::string_view, const Fact*> by_slug = [] {
    std::unordered_map<std::string_view, const Fact*> map;
    for (const Fact& fact : facts_table()) map.emplace(fact.slug, &fact);
    return map;
  }();
  const auto found = by_slug.find(slug);
  return found == by_slug.end() ? nullptr : found->second;
}

// Joins the two tables by slug, so the facts file need not follow the species order. A species
// without a fact holds nullptr, and an index past the table also gives nullptr instead of
// throwing.
const Fact* species_fact(std::size_t index) {
  static const std::array<const Fact*, species_count> by_index = [] {
    std::array<const Fact*, species_count> table{};
    for (std::size_t i = 0; i < species_count; ++i) table[i] = find_fact(species(i).slug);
    return table;
  }();
  return index < species_count ? by_index[index] : nullptr;
}

}  // namespace kelvane
