#pragma once
// --check-species S: each species drawn alone through the four turntable fixtures (yaw, pitch, tail,
// turn), three phases of 120 frames each, its flicker measured and held to its row in checks.txt.
// With a record folder the first phase's frames and a metrics.json of every measure are written.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "record/species_limits.h"
#include "record/turntable_measures.h"

namespace kelvane {

// The species numbers S names, in table order: "all" is every species but Zazirav, else the one
// whose slug equals S byte for byte (never Zazirav). Empty when S names none.
std::vector<std::size_t> select_check_species(std::string_view word);

// The slugs of every species but Zazirav, in table order.
std::vector<std::string_view> species_slugs();

struct FixtureVerdict {
  std::string text;
  bool failed = false;
};
// A fixture's measures against its row: over when any of flip, new and area passes its limit (a
// measure at its limit passes); failed too without a row, or when a phase drew nothing at all.
FixtureVerdict fixture_verdict(const SpeciesLimit* row, const TurntableMeasures& measures, bool drew_nothing);

// The report's header line and one species and fixture's line, each ended by a line feed.
std::string species_report_header();
std::string species_report_line(std::string_view slug, std::string_view fixture, const TurntableMeasures& measures,
                                 std::string_view verdict);

// One fixture's object in metrics.json: {"flip":..,"new":..,"area":..,"specks":..}.
std::string fixture_metrics(const TurntableMeasures& measures);

// The whole check: prints the report to standard output, writes frames and metrics.json with a
// record folder, and fails with the number of fixtures over their limits.
Status check_species(std::string_view word, const std::optional<std::filesystem::path>& record_folder);

}  // namespace kelvane
