#pragma once
// The player's record files (collection, catch log, prestige): a header line naming the file's kind
// and its version, then one record a line. What every reader does before its own records: the size
// cap, UTF-8, a byte-order mark skipped, the header found; and the one form of a refusal.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

struct RecordRefusal {
  // A file of a later version is whole and ours to leave alone; anything else is damaged.
  enum class Kind : std::uint8_t { Damaged, LaterVersion };
  Kind kind = Kind::Damaged;
  std::string message;        // "{path}: {reason}"
  std::uint32_t version = 0;  // the file's version, for a later one
};

// "{path}: {reason}".
RecordRefusal record_refusal(std::string_view path, std::string_view reason);

// The refusal of a version this reader does not take: LaterVersion when the text reads as a whole
// number above `highest`, else Damaged. `reason` is the reader's own message.
RecordRefusal version_refusal(std::string_view path, std::string_view version_text, std::uint32_t highest,
                              std::string_view reason);

struct RecordBody {
  std::string_view version_text;  // the header's rest after the kind, trimmed
  std::string_view rest;          // the text after the header line, for next_text_line
  std::uint32_t line = 0;         // the header's line number, to count on from
};

// More than `max_bytes`: "over {max_bytes} bytes"; not UTF-8: "stream did not contain valid
// UTF-8"; no line, or a first line that is not blank and does not begin with `kind`: `not_kind`.
std::expected<RecordBody, RecordRefusal> open_record(std::string_view bytes, std::string_view path,
                                                     std::size_t max_bytes, std::string_view kind,
                                                     std::string_view not_kind);

}  // namespace kelvane
