// species_preview: draws one species, or all of them on a sheet, to a PNG.
//   species_preview SPECIES OUT.png [--scale N]   SPECIES is a slug or an index 0 to 107
//   species_preview --sheet OUT.png [--scale N]

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "preview.h"
#include "species/species_table.h"

namespace {

// Returns the exit status for bad arguments, so that main can print the help and leave in one
// statement.
int usage() {
  std::fputs(
      "usage: species_preview SPECIES OUT.png [--scale N]\n"
      "       species_preview --sheet OUT.png [--scale N]\n"
      "SPECIES is a slug (tuna) or an index 0 to 107; N is 1 to 32 image pixels an art pixel.\n",
      stderr);
  return 2;
}

// The whole text must be digits: "12x" stops early and is refused, as are an empty text, a minus
// sign and a number too large for unsigned.
std::optional<unsigned> parse_whole(std::string_view text) {
  unsigned value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  // Zero stands for no --scale given. The range check refuses a typed 0, so the two cannot be
  // confused, and each mode puts in its own default below.
  unsigned scale = 0;
  if (args.size() == 4 && args[2] == "--scale") {
    auto n = parse_whole(args[3]);
    if (!n || *n < 1 || *n > 32) return usage();
    scale = *n;
    // Dropping the option leaves the two positional arguments, so one count check serves both
    // forms.
    args.resize(2);
  }
  if (args.size() != 2) return usage();

  kelvane::preview::Image image;
  if (args[0] == "--sheet") {
    image = kelvane::preview::render_sheet(scale ? scale : 3);
  } else {
    // The slug is tried first and the number second; an index past the table leaves `index` empty
    // and ends in the same message as an unknown name.
    std::optional<std::size_t> index = kelvane::find_species(args[0]);
    if (!index) {
      auto n = parse_whole(args[0]);
      if (n && *n < kelvane::species_count) index = *n;
    }
    if (!index) {
      std::fputs(fmt::format("species_preview: no species {}\n", args[0]).c_str(), stderr);
      return 2;
    }
    image = kelvane::preview::render_species(*index, scale ? scale : 8);
  }
  if (auto written = kelvane::preview::write_png(image, std::string(args[1])); !written) {
    std::fputs(fmt::format("species_preview: {}\n", written.error().message).c_str(), stderr);
    return 1;
  }
  return 0;
}
