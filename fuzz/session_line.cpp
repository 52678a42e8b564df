// The session record as --check-log and --replay read it: each line alone, and the whole text as
// the replay turns it into options.
#include <cstdint>

#include "base/text_line.h"
#include "fuzz/fuzz_check.h"
#include "record/session_check.h"
#include "record/session_replay.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text = fuzz::as_text(data, size);
  // Each line alone as a record of its own (a header, usually refused); the whole text reads them
  // all in turn. A few lines alone reach what a line alone can; more would only slow the run.
  int lines = 0;
  for (std::string_view line : split_lines(text)) {
    if (++lines > 4) break;
    (void)parse_record_line(line);
  }
  (void)replay_options(text, "record");
  return 0;
}
