#pragma once
// The session record's reader side: the allowlist a record is held to (made from one sample event of
// every kind the writer has, so what the writer can write is what the checker allows), the check of
// a whole record, the schema that --log-schema prints, and the --check-log mode.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/json_pretty.h"

namespace kelvane {

enum class ValueShape : std::uint8_t { Int, Float, Bool, Word };

// "Int", "Float", "Bool" or "Word", as the refusals name a shape.
std::string_view shape_name(ValueShape shape);

struct KindKey {
  std::string key;
  ValueShape shape = ValueShape::Int;
};

// One event kind and the keys its lines may carry (besides t, f and k), in byte order of the key.
struct KindSpec {
  std::string name;
  std::vector<KindKey> keys;
};

// The 21 kinds in kind order, each from a sample event with every field set (built once).
const std::vector<KindSpec>& sample_events();

struct RecordSummary {
  std::string sid;
  std::uint64_t events = 0;      // event lines, the end line included, panic lines not
  std::size_t good_length = 0;   // bytes up to and including the line feed of the last accepted line
  bool panic = false;
  bool ended = false;
};

// Checks a whole record text. A refusal is one line without the file's name ("line 3: no time").
// A last line that is not JSON, in a record of two lines or more, is cut off rather than refused.
Result<RecordSummary> parse_record_line(std::string_view text);

// The check a feedback report holds the session record to: the length up to the last line the reader
// accepts, or its refusal.
Result<std::size_t> report_record_check(std::string_view text);

// The allowlist as a document: header keys, kinds with their keys' shapes, panic keys, species, v.
JsonValue build_log_schema();

// The largest record --check-log and --replay read.
inline constexpr std::size_t session_record_max_bytes = 4 * 1024 * 1024;

// A record file's text: at most session_record_max_bytes of UTF-8. A failure reads
// "could not read {file}: {reason}", the file as it was typed.
Result<std::string> read_session_record(const std::filesystem::path& file);

// --check-log FILE: "{file}: session {sid}, {n} events, ended|no end line[, a panic]" and a line feed
// on `out`; a refusal is "{file}: {message}".
Status check_log(const std::filesystem::path& file, std::FILE* out);

// --log-schema: the schema in the fixed pretty form on `out`.
Status write_log_schema(std::FILE* out);

}  // namespace kelvane
