// The schema --log-schema prints and the --check-log mode: the side of the record's check that
// reads no JSON, apart from session_check.cpp so that it compiles without nlohmann's templates.
#include "record/session_check.h"

#include <array>
#include <cerrno>
#include <string_view>
#include <utility>
#include <vector>

#include "base/counted.h"
#include "base/utf8.h"
#include "platform/files.h"
#include "record/session_keys.h"
#include "species/species_table.h"

namespace kelvane {

namespace {

using namespace session_keys;

std::string_view lower_shape_name(ValueShape shape) {
  switch (shape) {
    case ValueShape::Int: return "int";
    case ValueShape::Float: return "float";
    case ValueShape::Bool: return "bool";
    case ValueShape::Word: return "word";
  }
  // Reached only by a value outside the enum. Leaving out a default case lets the compiler warn
  // when a new shape has no name here.
  return "word";
}

template <std::size_t N>
JsonValue string_list(const std::array<std::string_view, N>& list) {
  std::vector<JsonValue> items;
  for (std::string_view item : list) items.push_back(json_string(item));
  return json_array(std::move(items));
}

}  // namespace

std::string_view shape_name(ValueShape shape) {
  switch (shape) {
    case ValueShape::Int: return "Int";
    case ValueShape::Float: return "Float";
    case ValueShape::Bool: return "Bool";
    case ValueShape::Word: return "Word";
  }
  return "Word";
}

// The kinds come from sample_events(), the allowlist that records are held to, and the header and
// panic keys from session_keys.h, so a key added there reaches the schema with no edit here.
// Members are written in byte order of their names; a new one belongs in its place in that order.
JsonValue build_log_schema() {
  std::vector<JsonMember> kinds;
  for (const KindSpec& kind : sample_events()) {
    std::vector<JsonMember> keys;
    for (const KindKey& key : kind.keys) keys.push_back({key.key, json_string(lower_shape_name(key.shape))});
    kinds.push_back({kind.name, json_object(std::move(keys))});
  }
  std::vector<JsonValue> species;
  for (const Species& row : species_table()) {
    // Rows whose slug begins with "homage" are left out of the printed list.
    if (!row.slug.starts_with("homage")) species.push_back(json_string(row.slug));
  }
  return json_object({
      {"head", json_object({{"keys", string_list(header_keys)},
                            {"settings", string_list(settings_keys)},
                            {"text", string_list(header_texts)},
                            {"word", string_list(header_words)}})},
      {"kind", json_object(std::move(kinds))},
      {"panic", json_object({{"keys", string_list(panic_keys)}, {"message_max", json_number(panic_message_max)}})},
      {"species", json_array(std::move(species))},
      {"v", json_number(1)},
  });
}

Result<std::string> read_session_record(const std::filesystem::path& file) {
  // One byte past the cap tells a file at the cap from a larger one without reading it all.
  auto read = read_file_capped(file, session_record_max_bytes + 1);
  if (!read) return fail("could not read {}: {}", file.string(), read.error().message);
  // A read that succeeds but holds no value is reported as a missing file, with the system's own
  // wording for ENOENT.
  if (!*read) return fail("could not read {}: {}", file.string(), describe_os_error(ENOENT));
  // A file of exactly 4,194,304 bytes passes and one byte more is refused. The size is tested
  // before the encoding because a capped read can end inside a character, and the refusal would
  // then blame the UTF-8.
  if ((*read)->size() > session_record_max_bytes) {
    return fail("could not read {}: larger than {} bytes", file.string(), session_record_max_bytes);
  }
  if (!is_valid_utf8(**read)) return fail("could not read {}: stream did not contain valid UTF-8", file.string());
  return std::move(**read);
}

// Each refusal names the file once: a read failure already carries the name and passes through
// unchanged, while the checker's message gets it as a prefix. A record without an end line, or
// with a panic, still succeeds, and the summary line just says so.
Status check_log(const std::filesystem::path& file, std::FILE* out) {
  Result<std::string> text = read_session_record(file);
  if (!text) return std::unexpected(text.error());
  Result<RecordSummary> summary = parse_record_line(*text);
  if (!summary) return fail("{}: {}", file.string(), summary.error().message);
  const std::string line = fmt::format("{}: session {}, {}, {}{}\n", file.string(), summary->sid,
                                       counted(summary->events, "event", "events"), summary->ended ? "ended" : "no end line",
                                       summary->panic ? ", a panic" : "");
  return write_output(out, line, "the record's summary");
}

Status write_log_schema(std::FILE* out) {
  return write_output(out, pretty_json(build_log_schema()), "the record's schema");
}

}  // namespace kelvane
