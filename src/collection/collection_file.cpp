/*
 * Turns a collection into file text and back. parse_collection lets open_record take the header,
 * checks the version, then fills a local Collection line by line and returns it only if every line
 * passes, so a refusal never hands out a half-read one. collection_text writes the current version
 * whatever version was read.
 */
#include "collection/collection_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "base/capped_value.h"
#include "base/decimal.h"
#include "base/text_line.h"

namespace kelvane {

namespace {

constexpr std::string_view header_word = "quorl collection";
constexpr std::uint32_t lowest_version = 1;
constexpr std::size_t max_key_bytes = 32;

// The limit covers the whole key, so a colour's "--" and code count toward the 32 bytes.
bool is_key(std::string_view key) { return key.size() <= max_key_bytes && is_slug(key); }

template <class Entry>
bool listed(const std::vector<Entry>& list, std::string_view key) {
  return std::any_of(list.begin(), list.end(), [&](const Entry& entry) { return entry.key == key; });
}

}  // namespace

std::expected<Collection, RecordRefusal> parse_collection(std::string_view bytes, std::string_view path) {
  auto refuse = [&](std::string_view reason) { return std::unexpected(record_refusal(path, reason)); };
  auto body = open_record(bytes, path, collection_max_bytes, header_word, "not a collection file");
  if (!body) return std::unexpected(std::move(body.error()));
  const std::string_view version_text = body->version_text;
  const auto version = read_whole_u32(version_text);
  if (!version || *version < lowest_version || *version > collection_version) {
    return std::unexpected(version_refusal(path, version_text, collection_version,
                                           fmt::format("version {}, and this Kelvane reads {} to {}",
                                                       capped_value(version_text), lowest_version,
                                                       collection_version)));
  }
  std::string_view rest = body->rest;
  std::uint32_t line = body->line;

  Collection collection;
  while (auto entry = next_text_line(rest, line)) {
    const auto words = split_words(entry->text);
    const auto bad_species = [&] { return refuse(fmt::format("line {}: a bad or repeated species", entry->number)); };
    if (words.size() == 3 && words[0] == "seen") {
      const auto count = read_whole_u32(words[2]);
      if (!count) return refuse(fmt::format("line {}: not `seen SLUG COUNT`", entry->number));
      // Shape is checked before content: an unreadable count got its own message above, while a
      // zero count, a bad or repeated key, or a seen line in a version 1 file ends here.
      if (*version == 1 || !is_key(words[1]) || *count == 0 || listed(collection.seen, words[1]))
        return bad_species();
      collection.seen.push_back(SeenEntry{std::string(words[1]), *count});
      continue;
    }
    std::optional<std::uint32_t> count;
    std::optional<std::uint64_t> first;
    // Both values stay empty unless the line has four words starting with "caught", so an unknown
    // kind of line meets the same refusal as an unreadable number.
    if (words.size() == 4 && words[0] == "caught") count = read_whole_u32(words[2]), first = read_whole_u64(words[3]);
    if (!count || !first) return refuse(fmt::format("line {}: not `caught SLUG COUNT FIRST`", entry->number));
    // Repeats are looked for in the caught list alone; the same slug may also have a seen line.
    if (!is_key(words[1]) || *count == 0 || listed(collection.caught, words[1])) return bad_species();
    // The file puts the count before the first time and the struct holds them the other way round,
    // hence the swap.
    collection.caught.push_back(CaughtEntry{std::string(words[1]), *first, *count});
  }
  return collection;
}

std::string collection_text(const Collection& collection) {
  std::string text = fmt::format("{} {}\n", header_word, collection_version);
  auto out = std::back_inserter(text);
  for (const CaughtEntry& entry : collection.caught)
    fmt::format_to(out, "caught {} {} {}\n", entry.key, entry.count, entry.first);
  for (const SeenEntry& entry : collection.seen) fmt::format_to(out, "seen {} {}\n", entry.key, entry.count);
  return text;
}

}  // namespace kelvane
