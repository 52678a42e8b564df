/*
 * Checks a record file's bytes before a reader takes its records, and builds the refusals. The
 * RecordBody holds views into the caller's bytes, which must outlive it; its version text comes
 * back unjudged.
 */
#include "base/record_file.h"

#include <fmt/format.h>

#include "base/decimal.h"
#include "base/text_line.h"
#include "base/utf8.h"

namespace kelvane {

RecordRefusal record_refusal(std::string_view path, std::string_view reason) {
  return RecordRefusal{RecordRefusal::Kind::Damaged, fmt::format("{}: {}", path, reason), 0};
}

RecordRefusal version_refusal(std::string_view path, std::string_view version_text, std::uint32_t highest,
                              std::string_view reason) {
  RecordRefusal refusal = record_refusal(path, reason);
  // Text that does not read as a number stays Damaged, and so does a version up to highest: with
  // highest 3, "4" is LaterVersion, "3" is not.
  if (const auto version = read_whole_u32(version_text); version && *version > highest) {
    refusal.kind = RecordRefusal::Kind::LaterVersion;
    refusal.version = *version;
  }
  return refusal;
}

std::expected<RecordBody, RecordRefusal> open_record(std::string_view bytes, std::string_view path,
                                                     std::size_t max_bytes, std::string_view kind,
                                                     std::string_view not_kind) {
  if (bytes.size() > max_bytes) return std::unexpected(record_refusal(path, fmt::format("over {} bytes", max_bytes)));
  if (!is_valid_utf8(bytes)) return std::unexpected(record_refusal(path, "stream did not contain valid UTF-8"));
  RecordBody body;
  body.rest = skip_bom(bytes);
  auto header = next_text_line(body.rest, body.line);
  if (!header || !header->text.starts_with(kind)) return std::unexpected(record_refusal(path, not_kind));
  body.version_text = trim_unicode(header->text.substr(kind.size()));
  return body;
}

}  // namespace kelvane
