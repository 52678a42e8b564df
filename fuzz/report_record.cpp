// What a report takes from the data folder and how it loses personal names: the session record as
// `attach_session_record` cuts it with the report's check, the two logs as `log_text` joins and
// scrubs them, `scrub_text` itself and a crash message as `panic_line` makes it. Input, in parts: the
// identity words (one a line, its first character saying h home, u user or p pc), the session
// record, the last run's log, this run's log, a crash message.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/text_line.h"
#include "feedback/log_file.h"
#include "fuzz/fuzz_check.h"
#include "record/session_check.h"
#include "session/panic_record.h"

using namespace kelvane;
namespace fs = std::filesystem;

namespace {

void put(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) fuzz::broken("a scratch file could not be written");
}

IdentityWords words_of(std::string_view text) {
  IdentityWords words;
  for (std::string_view line : split_at(text, '\n')) {
    if (line.size() < 2) continue;
    std::vector<std::string>* list = line[0] == 'h' ? &words.homes : line[0] == 'u' ? &words.users
                                   : line[0] == 'p' ? &words.pcs   : nullptr;
    if (list) list->emplace_back(line.substr(1));
  }
  return words;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

std::string lowered(std::string_view text) {
  std::string out(text);
  std::ranges::transform(out, out.begin(), lower);
  return out;
}

// No word of letters and digits alone is left, in any ASCII case: the replacements hold none of
// those words (unless the word lies inside one, as "use" in "<user>") and cannot make one by joining.
void check_scrubbed(std::string_view scrubbed, const IdentityWords& words, std::string_view replacements) {
  const std::string text = lowered(scrubbed);
  for (const auto* list : {&words.homes, &words.users, &words.pcs}) {
    for (const std::string& word : *list) {
      if (word.size() < 3 || !std::ranges::all_of(word, [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
        continue;
      const std::string low = lowered(word);
      if (replacements.find(low) != std::string_view::npos) continue;
      fuzz::check(text.find(low) == std::string::npos, "an identity word is left in the scrubbed text");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = fuzz::parts(fuzz::as_text(data, size), 5);
  const IdentityWords words = words_of(parts[0]);
  const fs::path folder = fuzz::scratch_folder() / "report";
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directories(folder / "sessions");
  put(folder / "sessions" / "20260101-000000-1.jsonl", parts[1]);
  put(folder / previous_log_file_name, parts[2]);
  put(folder / log_file_name, parts[3]);

  if (const std::optional<std::string> record = attach_session_record(folder, report_record_check, no_events())) {
    fuzz::check(std::string_view(parts[1]).starts_with(*record), "the attached record is not the record's start");
  }
  if (const std::optional<std::string> log = log_text(folder, words)) check_scrubbed(*log, words, "<user>");
  check_scrubbed(scrub_text(parts[1], words), words, "<user>");
  // The crash's place from the message's first line, as a panic hook hands a source path.
  const std::string_view first = parts[4].substr(0, parts[4].find('\n'));
  const PanicLine line = panic_line("fuzz", PanicPlace{std::string(first), 1, 2}, parts[4], words);
  check_scrubbed(line.msg, words, "<user> <path>");
  return 0;
}
