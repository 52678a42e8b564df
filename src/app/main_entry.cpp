#include "app/main_entry.h"

#include <cstdio>
#include <vector>

#include "platform/notice.h"

namespace kelvane {

Status run_main(std::span<const std::string> args) {
  for (const std::string& arg : args) {
    if (arg == "-h" || arg == "--help") {
      std::fputs("Usage: kelvane [options]\n", stdout);
      return {};
    }
    return fail("unknown argument {}", arg);
  }
  std::fputs("kelvane: the aquarium window is not part of this build yet\n", stderr);
  return {};
}

int program_main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  Status result = run_main(args);
  if (result) return 0;
  std::fprintf(stderr, "kelvane: %s\n", result.error().message.c_str());
  std::fflush(stderr);
  show_notice("Kelvane", result.error().message);
  return 1;
}

}  // namespace kelvane
