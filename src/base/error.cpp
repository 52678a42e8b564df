#include "base/error.h"

#include <cstdlib>

#include "base/program_line.h"

namespace kelvane {

void fatal(std::string_view message) {
  write_program_line(message);
  std::abort();
}

}  // namespace kelvane
