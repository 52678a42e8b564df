// species_limits: the rows of assets/species/checks.txt from a species check's metrics.json.
//   species_limits METRICS.json [OUT]    OUT defaults to standard output

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "limit_rows.h"
#include "platform/files.h"

int main(int argc, char** argv) {
  using namespace kelvane;
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty() || args.size() > 2) {
    std::fputs("usage: species_limits METRICS.json [OUT]\n", stderr);
    return 2;
  }
  auto metrics = read_file(std::string(args[0]));
  if (!metrics) {
    std::fputs(fmt::format("species_limits: {}: {}\n", args[0], metrics.error().message).c_str(), stderr);
    return 1;
  }
  std::string notes;
  auto text = checks_text(*metrics, notes);
  if (!text) {
    std::fputs(fmt::format("species_limits: {}\n", text.error().message).c_str(), stderr);
    return 1;
  }
  if (!notes.empty()) std::fputs(("species_limits: kept rows over their limits:\n" + notes).c_str(), stderr);
  Status written = args.size() == 2 ? Status{} : write_output(stdout, *text, "the rows");
  if (args.size() == 2) {
    // A file of the source tree: written plainly, keeping the tree's usual modes.
    std::FILE* out = std::fopen(std::string(args[1]).c_str(), "wb");
    written = out ? write_output(out, *text, args[1]) : fail("{}: {}", args[1], describe_os_error(errno));
    if (out && std::fclose(out) != 0 && written) written = fail("{}: {}", args[1], describe_os_error(errno));
  }
  if (!written) {
    std::fputs(fmt::format("species_limits: {}\n", written.error().message).c_str(), stderr);
    return 1;
  }
  return 0;
}
