// chime_wav OUT.wav: writes the chime the game plays, byte for byte.

#include <cerrno>
#include <cstdio>
#include <string_view>

#include <fmt/format.h>

#include "base/program_line.h"
#include "platform/files.h"
#include "window/chime.h"

int main(int argc, char** argv) {
  using namespace kelvane;
  if (argc != 2) {
    write_program_line("usage: chime_wav OUT.wav");
    return 1;
  }
  // Binary mode, so no byte is translated as a line ending.
  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out) {
    write_program_line(fmt::format("{}: {}", argv[1], describe_os_error(errno)));
    return 1;
  }
  const std::vector<std::uint8_t>& wav = chime_wav();
  const Status written =
      write_output(out, std::string_view(reinterpret_cast<const char*>(wav.data()), wav.size()), argv[1]);
  // Closed before either result is judged: buffered bytes may reach the disk only here, so a
  // failed close counts as a failed write.
  const bool closed = std::fclose(out) == 0;
  if (!written || !closed) {
    // A write error brings its own message; a failed close gets the general one.
    write_program_line(written ? fmt::format("could not write {}", argv[1]) : written.error().message);
    return 1;
  }
  return 0;
}
