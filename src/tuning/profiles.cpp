/*
 * Turns a TOML text of per-species rows into checked `DartProfile` values. `read_rows` first
 * converts the `species` table into loose `Row` values, its faults carrying a place in the text;
 * `check_row` then tests each row against the species table and the break-point rules, its faults
 * naming the slug instead. The first fault of either stage ends the load, so a caller gets the
 * whole list or an error. The built-in list takes the same path and is kept for the life of the
 * program.
 */
#include "tuning/profiles.h"

#include "base/assets.h"
#include "base/decimal.h"
#include "base/toml_record.h"
#include "species/species_table.h"
#include "tuning/members.h"

namespace kelvane {

namespace {

// A word's position is its `Shape` value: reading casts the index to the enumeration and
// `shape_word` indexes by it, so "dart-swim-dart" at 2 is `Shape::DartSwimDart`. Change the order
// in both places together.
constexpr std::array<std::string_view, 5> shape_words = {"early", "spaced", "dart-swim-dart", "late flurry", "none"};

// A row as read, before any check. `at` has no fixed length here, so that `check_row` can report
// how many points an overlong row gave.
struct Row {
  // Not among `row_members`; `read_rows` fills it in.
  std::string slug;  // the row's key under `species`
  std::string rarity;
  Shape shape = Shape::None;
  std::vector<float> at;
  bool calm = false;
  bool far = false;
};

// A row's keys in declaration order: the order of the positional form and of the key list in the
// unknown-field sentence.
using RowMember = tuning_detail::MemberOf<Row, std::string, Shape, std::vector<float>, bool>;
// A row without `calm` or `far` keeps the false of `Row`'s initialisers. A member of a new type
// needs that type in `RowMember` and its own `read_row_member` overload, since the visitor is
// compiled for each alternative.
constexpr auto row_members = std::to_array<RowMember>({
    {"rarity", &Row::rarity},
    {"shape", &Row::shape},
    {"at", &Row::at},
    {"calm", &Row::calm, false},
    {"far", &Row::far, false},
});

// `place` comes from the caller because the word may be a string value or a table key.
TomlResult<Shape> read_shape_word(std::string_view word, TomlPlace place) {
  for (std::size_t i = 0; i < shape_words.size(); ++i) {
    if (shape_words[i] == word) return static_cast<Shape>(i);
  }
  return std::unexpected(
      TomlError{fmt::format("unknown variant `{}`, expected {}", word, expected_one_of(shape_words)), place});
}

// A shape is a string holding one of the words, or the table form of an enumeration: one entry
// keyed by the word whose value is an empty table or an empty array.
TomlResult<Shape> read_shape(const TomlValue& value) {
  if (value.kind == TomlKind::String) return read_shape_word(value.text, value.place);
  if (value.kind != TomlKind::Table) return std::unexpected(TomlError{"wanted string or table", value.place});
  if (value.entries.size() != 1) {
    return std::unexpected(TomlError{
        fmt::format("wanted exactly 1 element, found {} elements", value.entries.size()), value.place});
  }
  const TomlEntry& entry = value.entries.front();
  // The word is tested before its value, so `{ sudden = 3 }` is reported as an unknown variant,
  // not as a wrong type.
  auto shape = read_shape_word(entry.key, entry.key_place);
  if (!shape) return shape;
  bool empty = (entry.value.kind == TomlKind::Table && entry.value.entries.empty()) ||
               (entry.value.kind == TomlKind::Array && entry.value.items.empty());
  if (!empty) return std::unexpected(invalid_type(entry.value, "unit variant"));
  return shape;
}

// An empty array is accepted and later makes a profile with 0 darts; range and order are left to
// `check_row`.
TomlResult<std::vector<float>> read_at(const TomlValue& value) {
  if (value.kind != TomlKind::Array) return std::unexpected(invalid_type(value, "a sequence"));
  std::vector<float> at;
  for (const TomlValue& item : value.items) {
    auto number = read_f32(item);
    if (!number) return std::unexpected(std::move(number.error()));
    at.push_back(*number);
  }
  return at;
}

TomlStatus read_row_member(std::string& out, const TomlValue& value) { return assign(out, read_string(value)); }
TomlStatus read_row_member(Shape& out, const TomlValue& value) { return assign(out, read_shape(value)); }
TomlStatus read_row_member(std::vector<float>& out, const TomlValue& value) { return assign(out, read_at(value)); }
TomlStatus read_row_member(bool& out, const TomlValue& value) { return assign(out, read_bool(value)); }

TomlResult<Row> read_row(const TomlValue& value) {
  static constexpr auto fields = tuning_detail::toml_fields_of(row_members);
  static const std::string positional = fmt::format("struct Row with {} elements", row_members.size());
  Row row;
  // `fields` is built from `row_members` in order, so the index handed to the callback also picks
  // the member there.
  auto seen = read_record(value, TomlRecordShape{"struct Row", positional, fields},
                          [&](std::size_t index, const TomlValue& item) -> TomlStatus {
                            return tuning_detail::visit_member(
                                row, row_members[index], [&](auto& member) { return read_row_member(member, item); });
                          });
  if (!seen) return std::unexpected(std::move(seen.error()));
  return row;
}

TomlResult<std::vector<Row>> read_rows(const TomlValue& root) {
  const TomlValue* species = root.find("species");
  // The `species` table must be present, but an empty one reads as an empty list.
  if (!species) return std::unexpected(missing_field("species", root.place));
  if (species->kind != TomlKind::Table) return std::unexpected(invalid_type(*species, "a map"));
  std::vector<Row> rows;
  for (const TomlEntry& entry : species->entries) {  // byte order of slug
    auto row = read_row(entry.value);
    if (!row) return std::unexpected(std::move(row.error()));
    row->slug = entry.key;
    rows.push_back(std::move(*row));
  }
  return rows;
}

std::string at_list_text(const std::vector<float>& at) {
  std::string out = "[";
  for (std::size_t i = 0; i < at.size(); ++i) {
    if (i > 0) out += ", ";
    out += shortest_decimal_point(at[i]);
  }
  return out + "]";
}

// Tests run in the order slug, count, points, and the first failure is the one reported.
Result<DartProfile> check_row(const Row& row) {
  auto index = find_species(row.slug);
  if (!index) return fail("{}: no such species", row.slug);
  // Must come before the copy into `profile.at`, which has room for exactly `max_profile_darts`
  // points.
  if (row.at.size() > max_profile_darts) {
    return fail("{}: {} break points, at most {}", row.slug, row.at.size(), max_profile_darts);
  }
  for (std::size_t i = 0; i < row.at.size(); ++i) {
    float point = row.at[i];
    // Written so that a NaN fails every test.
    bool inside = point > 0.0f && point < 1.0f;
    // The first point has no predecessor, so only the inside test applies to it. For [0.4, 0.4]
    // the second point fails because equal is not rising.
    bool rising = i == 0 || point > row.at[i - 1];
    if (!inside || !rising) {
      return fail("{}: {}: break points must rise strictly inside 0 to 1", row.slug, at_list_text(row.at));
    }
  }
  DartProfile profile;
  // The profile's slug is only a view, and `row.slug` dies with the rows when loading ends, so the
  // view is taken from the species table.
  profile.slug = species(*index).slug;
  profile.rarity = row.rarity;
  profile.shape = row.shape;
  // Slots past the last point keep the 0 of the array's initialiser; `darts` tells how many count.
  for (std::size_t i = 0; i < row.at.size(); ++i) profile.at[i] = row.at[i];
  profile.darts = row.at.size();
  profile.calm = row.calm;
  profile.far = row.far;
  return profile;
}

constexpr std::string_view builtin_profiles_path = "tools/catch-profiles.toml";

std::vector<DartProfile> load_builtin_profiles() {
  auto profiles = load_dart_profiles(builtin_asset(builtin_profiles_path));
  if (!profiles) fatal(fmt::format("{}: {}", builtin_profiles_path, profiles.error().message));
  return std::move(*profiles);
}

}  // namespace

std::string_view shape_word(Shape shape) { return shape_words[static_cast<std::size_t>(shape)]; }

Result<std::vector<DartProfile>> load_dart_profiles(std::string_view text) {
  auto document = parse_toml(text);
  if (!document) return std::unexpected(std::move(document.error()));
  auto rows = read_rows(*document);
  // A reading fault holds only a message and a place, so the text is needed again to frame it; a
  // parse error above is passed on as it is.
  if (!rows) return std::unexpected(frame_toml_error(text, rows.error()));
  std::vector<DartProfile> profiles;
  profiles.reserve(rows->size());
  for (const Row& row : *rows) {
    auto profile = check_row(row);
    if (!profile) return std::unexpected(std::move(profile.error()));
    profiles.push_back(std::move(*profile));
  }
  return profiles;
}

std::span<const DartProfile> dart_profiles() {
  // A function-local static is initialised once even when several threads call first, and the
  // returned span stays valid because the vector is never changed.
  static const std::vector<DartProfile> profiles = load_builtin_profiles();
  return profiles;
}

// The result points into the caller's span and is good only as long as that storage is.
const DartProfile* find_dart_profile(std::span<const DartProfile> profiles, std::string_view slug) {
  for (const DartProfile& profile : profiles) {
    if (profile.slug == slug) return &profile;
  }
  return nullptr;
}

}  // namespace kelvane
