// The log's tail as a report and the crash check read it (`log_tail_text`, `tail_shows_crash`):
// UTF-8 whatever the file holds, at most 200 lines joined by line feeds, never blank, a cut first
// line dropped. Input: one byte saying whether the bytes are the end of a larger file, then the bytes.
#include <algorithm>
#include <cstdint>
#include <string>

#include "base/utf8.h"
#include "feedback/log_file.h"
#include "fuzz/fuzz_check.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool cut = (data[0] & 1) != 0;
  const std::string_view bytes = fuzz::as_text(data + 1, size - 1);
  const std::optional<std::string> tail = log_tail_text(bytes, cut);
  const bool crashed = tail && tail_shows_crash(*tail);
  if (!tail) return 0;
  fuzz::check(is_valid_utf8(*tail), "the tail is not UTF-8");
  fuzz::check(!trim_unicode(*tail).empty(), "a blank tail is given");
  fuzz::check(std::ranges::count(*tail, '\n') < std::ptrdiff_t(log_tail_lines), "the tail is over 200 lines");
  // A file ending in a blank line keeps it as its last line: the tail then ends in a line feed.
  if (cut) fuzz::check(bytes.find('\n') != std::string_view::npos, "a cut window without a line feed gives a tail");
  // A tail read again as a whole file is itself (carriage returns aside, which reading drops, and
  // a blank last line, whose line feed then ends the file).
  if (tail->find('\r') == std::string::npos && !tail->ends_with('\n')) {
    fuzz::check(log_tail_text(*tail, false) == tail, "a tail read again is different");
    fuzz::check(tail_shows_crash(*tail) == crashed, "the crash check differs on the tail read again");
  }
  if (crashed) fuzz::check(tail->starts_with("kelvane crashed:") || tail->find("\nkelvane crashed:") != std::string::npos,
                           "a crash is seen without its line");
  return 0;
}
