/*
 * Turns the metrics of a species check into the text of a limits file. checks_text walks the
 * species and fixtures in order, validates the three measures of each pair, then writes either the
 * row from kept_rows or one computed by limit_thousandths. Computed limits stay whole thousandths
 * until hundredths or tenths prints them, while kept ones are printed from their doubles. The
 * finished text goes through read_species_limits before it is returned, so a layout the reader
 * refuses becomes an error instead of a result.
 */
#include "limit_rows.h"

#include <array>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "base/numeric.h"
#include "record/species_check.h"
#include "record/species_limits.h"
#include "species/species_table.h"
#include "species/species_tables.h"

namespace kelvane {

namespace {

// The limits that came with the intake's table. They stay as given: a species over one of them
// flickers more than the intake allowed, in its art or in the renderer.
const std::array<SpeciesLimit, 10>& kept_rows() {
  // The numbers are flip, new and area in the units of the file, not thousandths. Slug and fixture
  // together are the key that kept_row looks up.
  static const std::array<SpeciesLimit, 10> rows{{
      {"tuna", "yaw", 1.40, 0.55, 8.5},
      {"tuna", "pitch", 1.70, 1.35, 11.5},
      {"tuna", "tail", 0.55, 0.10, 6.5},
      {"tuna", "turn", 1.95, 0.75, 9.0},
      {"snapper", "tail", 0.05, 0.05, 3.0},
      {"lionfish", "pitch", 2.10, 0.70, 18.0},
      {"green-moray", "tail", 0.90, 1.15, 15.5},
      {"green-moray", "turn", 1.05, 2.75, 16.0},
      {"southern-rock-lobster", "pitch", 0.45, 0.70, 8.0},
      {"southern-rock-lobster", "turn", 1.50, 1.05, 6.0},
  }};
  return rows;
}

constexpr std::string_view header =
    "# The fish intake's turntable limits, which `kelvane --check-species all` enforces.\n"
    "# A species fails when its mean over three phases goes over any limit.\n"
    "# Each limit is the measure taken when the species was added, plus a quarter, rounded up, so that a "
    "regression fails and ordinary noise does not.\n"
    "# slug     fixture  flip%  new%  area\n";

// After the first species, so that the first row stays on line 5.
constexpr std::string_view how_made =
    "\n"
    "# Rows measured on this build (Mesa llvmpipe on Linux): `kelvane --check-species all --record DIR`, then\n"
    "# `species_limits DIR/metrics.json assets/species/checks.txt` (devtools/species_limits) adds a quarter to\n"
    "# each flip%, new% and area and rounds it up to 0.05 or 0.5. Run both again to remake them after an art\n"
    "# or renderer change. The intake's own rows (all of tuna, snapper tail, lionfish pitch, green-moray tail\n"
    "# and turn, southern-rock-lobster pitch and turn) are kept as given: they were measured on other art, and\n"
    "# these five species' own art was drawn sturdier (no one-point tips, spines or legs) until it met them.\n"
    "\n";

// Goes in just before the rows of a species with a long body; checks_text closes that group with a
// blank line.
constexpr std::string_view long_body =
    "\n"
    "# A long body, measured on its 96 x 96 crop, plus a quarter; its area counts about 2.4 times a fish's points.\n";

// Cuts the last digit instead of rounding, which loses nothing because flip and new limits are
// multiples of 50. The zero padding matters: 50 must print as 0.05, not 0.5.
std::string hundredths(std::int64_t thousandths) { return fmt::format("{}.{:02}", thousandths / 1000, thousandths % 1000 / 10); }
std::string tenths(std::int64_t thousandths) { return fmt::format("{}.{}", thousandths / 1000, thousandths % 1000 / 100); }

// `fresh` fills the new% column; its JSON key is "new", which C++ reserves as a keyword.
std::string row_text(std::string_view slug, std::string_view fixture, const std::string& flip, const std::string& fresh,
                     const std::string& area) {
  return fmt::format("{:<22} {:<6} {:>5} {:>5} {:>5}\n", slug, fixture, flip, fresh, area);
}

// Null means the pair has no kept row and its limit must be measured. Otherwise the pointer is
// into the static array, so it stays valid.
const SpeciesLimit* kept_row(std::string_view slug, std::string_view fixture) {
  for (const SpeciesLimit& row : kept_rows())
    if (row.slug == slug && row.fixture == fixture) return &row;
  return nullptr;
}

}  // namespace

std::int64_t limit_thousandths(double measure, std::int64_t step) {
  // Rounding to whole thousandths first removes float noise. For 1.300 and step 50, m is 1300,
  // quarter_more 6500 and per_step 200; (6500 + 199) / 200 is 33, and 33 x 50 gives 1650. Rounding
  // up this way relies on a measure that is not negative, which checks_text makes sure of.
  const auto m = saturate_cast<std::int64_t>(round_half_away(measure * 1000.0));
  // m x 5/4 rounded up to a multiple of step, in whole numbers.
  const std::int64_t quarter_more = 5 * m, per_step = 4 * step;
  return (quarter_more + per_step - 1) / per_step * step;
}

// Lines are appended to `notes`, which is not cleared first, and a later failure leaves those
// already added.
Result<std::string> checks_text(std::string_view metrics_json, std::string& notes) {
  nlohmann::json metrics;
  try {
    metrics = parse_json(metrics_json);
  } catch (const nlohmann::json::exception& e) {
    return fail("metrics.json: {}", e.what());
  }
  std::string text(header);
  bool first = true;
  for (std::size_t s : select_check_species("all")) {
    const std::string_view slug = species(s).slug;
    if (species_is_long(s)) text += long_body;
    for (std::string_view fixture : turntable_fixtures) {
      const std::string where = fmt::format("/{}/{}", slug, fixture);
      const nlohmann::json::json_pointer pointer(where);
      // Checked before at(), which would throw on a missing path instead of giving a message that
      // names the species and fixture.
      if (!metrics.contains(pointer)) return fail("metrics.json has no {} {}", slug, fixture);
      std::array<double, 3> measured{};
      const std::array<const char*, 3> keys{"flip", "new", "area"};
      for (std::size_t i = 0; i < keys.size(); ++i) {
        // A missing key yields a null value, so it fails the is_number test just as a string does.
        // Kept rows pass through here too, so their measures must also be present and valid.
        const nlohmann::json& value = metrics.at(pointer).value(keys[i], nlohmann::json());
        if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0)
          return fail("metrics.json: {} {} {} is no measure", slug, fixture, keys[i]);
        measured[i] = value.get<double>();
      }
      if (const SpeciesLimit* kept = kept_row(slug, fixture)) {
        // One measure over its limit is enough for a note, and an equal one is not over. The kept
        // row is written unchanged either way.
        if (measured[0] > kept->flip || measured[1] > kept->fresh || measured[2] > kept->area) {
          notes += fmt::format("{} {}: measured {:.3f}/{:.3f}/{:.3f}, over the kept {:.2f}/{:.2f}/{:.1f}\n", slug,
                               fixture, measured[0], measured[1], measured[2], kept->flip, kept->fresh, kept->area);
        }
        text += row_text(slug, fixture, fmt::format("{:.2f}", kept->flip), fmt::format("{:.2f}", kept->fresh),
                         fmt::format("{:.1f}", kept->area));
      } else {
        text += row_text(slug, fixture, hundredths(limit_thousandths(measured[0], 50)),
                         hundredths(limit_thousandths(measured[1], 50)), tenths(limit_thousandths(measured[2], 500)));
      }
    }
    // Added once, after all the rows of the first species.
    if (first) text += how_made;
    if (species_is_long(s)) text += '\n';
    first = false;
  }
  // What is written must read back.
  if (auto read = read_species_limits(text); !read) return std::unexpected(read.error());
  return text;
}

}  // namespace kelvane
