// catch_harness: one catch fight per difficulty, First to Fierce, against a steady and a lagging
// player, stepped at 60 steps a second; one line a fight. Same input, same bytes.
//
//   catch_harness [--tune FILE] [--level easy|normal|hard] [--pattern WORD] [--species SLUG]

#include <cstdio>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "base/program_line.h"
#include "catch/catch_level.h"
#include "catch/fight_words.h"
#include "harness.h"
#include "platform/files.h"
#include "species/species_table.h"
#include "tuning/overlay.h"

namespace {

// Printed through data(), which needs the terminating zero a literal has.
constexpr std::string_view usage =
    "usage: catch_harness [--tune FILE] [--level easy|normal|hard] [--pattern WORD] [--species SLUG]\n";

// For a value that can't be used: the result 1 becomes the exit code, while a malformed command
// line exits with 2.
int refuse(const std::string& message) {
  kelvane::write_program_line(message);
  return 1;
}

}  // namespace

// Reads the options as name and value pairs, then runs the fights once all of them are accepted,
// so a refused option leaves standard output empty. Their order doesn't matter, and a repeated
// option takes its last value.
int main(int argc, char** argv) {
  using namespace kelvane;
  catch_harness::HarnessRun run;
  Tune tune = shipped_tune();
  for (int i = 1; i < argc; i += 2) {
    const std::string_view option = argv[i];
    // An option without a value ends here, whatever its name.
    if (i + 1 >= argc) {
      std::fputs(usage.data(), stderr);
      return 2;
    }
    const std::string_view value = argv[i + 1];
    if (option == "--tune") {
      const auto text = read_file(std::string(value));
      if (!text) return refuse(fmt::format("{}: {}", value, text.error().message));
      auto overlaid = overlay_tuning_text(*text);
      if (!overlaid) return refuse(fmt::format("{}: {}", value, overlaid.error().message));
      // The notice goes to stderr, keeping standard output to the fight lines alone.
      std::fwrite(overlaid->notice.data(), 1, overlaid->notice.size(), stderr);
      tune = overlaid->tune;
      // Passed on because a species' fight is set up with regard to whether a tuning file was
      // named.
      run.tuning_named = true;
    } else if (option == "--level") {
      const auto level = parse_catch_level(value);
      if (!level) return refuse(fmt::format("no catch level {}: easy, normal or hard", value));
      run.level = *level;
    } else if (option == "--pattern") {
      const auto pattern = parse_personality(value);
      if (!pattern) return refuse(fmt::format("no pattern {}: dart, double, zigzag, dive, glide, reverse or tailflip", value));
      run.pattern = *pattern;
      // Marks the pattern as asked for, so that naming dart differs from leaving the default.
      run.pattern_given = true;
    } else if (option == "--species") {
      const auto species = find_species(value);
      if (!species) return refuse(fmt::format("no species {}", value));
      run.species = *species;
    } else {
      std::fputs(usage.data(), stderr);
      return 2;
    }
  }
  const std::string lines = catch_harness::harness_lines(tune, run);
  // Written by length in one go, as the lines already end in newlines.
  std::fwrite(lines.data(), 1, lines.size(), stdout);
  return 0;
}
