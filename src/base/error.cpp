#include "base/error.h"

#include <cstdio>
#include <cstdlib>

namespace kelvane {

void fatal(std::string_view message) {
  std::fprintf(stderr, "kelvane: %.*s\n", static_cast<int>(message.size()), message.data());
  std::fflush(stderr);
  std::abort();
}

}  // namespace kelvane
