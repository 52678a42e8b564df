/*
 * Turns the prestige record into its text and back, and works out the record that follows one more
 * start-over. Reading takes the header, the version, the count and then the run lines from one
 * shrinking remainder, so those steps can't change places. A start-over goes through
 * prestige_run_counts, whose Run next_prestige adds to a new record, and prestige_text writes that
 * out. Nothing is shared between calls, and the record passed in stays as it was.
 */
#include "collection/prestige.h"

#include <fmt/format.h>

#include <iterator>

#include "base/capped_value.h"
#include "base/decimal.h"
#include "base/text_line.h"
#include "base/utf8.h"

namespace kelvane {

namespace {

constexpr std::string_view header_word = "quorl prestige";
constexpr std::string_view count_word = "count ";

}  // namespace

std::expected<PrestigeRecord, RecordRefusal> parse_prestige(std::string_view bytes, std::string_view path) {
  auto refuse = [&](std::string_view reason) { return std::unexpected(record_refusal(path, reason)); };
  auto body = open_record(bytes, path, prestige_max_bytes, header_word, "not a prestige record");
  if (!body) return std::unexpected(std::move(body.error()));
  const std::string_view version_text = body->version_text;
  // The version is compared as text, so "01" is refused just as "2" is.
  if (version_text != "1") {
    return std::unexpected(version_refusal(
        path, version_text, prestige_version,
        fmt::format("version {}, and this Kelvane reads {}", capped_value(version_text), prestige_version)));
  }
  std::string_view rest = body->rest;
  std::uint32_t line = body->line;

  auto count_line = next_text_line(rest, line);
  if (!count_line) return refuse("no count");
  std::optional<std::uint32_t> count;
  // The strict size test asks for at least one character after the word, so a bare `count ` leaves
  // count unset and is refused below.
  if (count_line->text.size() > count_word.size() && count_line->text.starts_with(count_word))
    count = read_whole_u32(trim_unicode(count_line->text.substr(count_word.size())));
  // Always "line 2": the count is the second line that says anything, wherever it stands.
  if (!count) return refuse("line 2: not `count N`");

  PrestigeRecord record{{}, *count};
  while (auto run_line = next_text_line(rest, line)) {
    const auto words = split_words(run_line->text);
    std::optional<std::uint64_t> ended;
    std::optional<std::uint32_t> fish, legends;
    // The number of words is tested before words[1] to words[3] are read; a line of another shape
    // leaves all three unset and gets the same refusal as an unreadable number.
    if (words.size() == 4 && words[0] == "run")
      ended = read_whole_u64(words[1]), fish = read_whole_u32(words[2]), legends = read_whole_u32(words[3]);
    if (!ended || !fish || !legends)
      return refuse(fmt::format("line {}: not `run ENDED FISH LEGENDS`", run_line->number));
    record.runs.push_back(Run{*ended, *fish, *legends});
  }
  return record;
}

std::string prestige_text(const PrestigeRecord& record) {
  std::string text = fmt::format("{} {}\ncount {}\n", header_word, prestige_version, record.count);
  auto out = std::back_inserter(text);
  for (const Run& run : record.runs) fmt::format_to(out, "run {} {} {}\n", run.ended, run.fish, run.legends);
  return text;
}

Run prestige_run_counts(const Collection& collection, std::span<const WildSpecies> pool, std::uint64_t now) {
  Run run{now, 0, 0};
  for (const WildSpecies& entry : pool) {
    // A species caught nine times still adds one to fish.
    if (caught_count(collection, entry.species) == 0) continue;
    ++run.fish;
    if (entry.rarity == Rarity::Legendary) ++run.legends;
  }
  return run;
}

PrestigeRecord next_prestige(const PrestigeRecord& record, const Run& run) {
  PrestigeRecord next;
  // Held at the top: a count that wrapped would hand a veteran prestige 0.
  next.count = record.count == max_collection_count ? record.count : record.count + 1;
  // One place is left for the run being added: 500 stored runs keep their newest 499, while 3 keep
  // all 3.
  const std::size_t keep = std::min(record.runs.size(), max_prestige_runs - 1);
  next.runs.assign(record.runs.end() - static_cast<std::ptrdiff_t>(keep), record.runs.end());
  next.runs.push_back(run);
  return next;
}

}  // namespace kelvane
