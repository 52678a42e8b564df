/*
 * Reads a tuning file's TOML text into a Raw in which anything may be absent. parse_tuning_raw
 * parses the text, then passes each top-level key to read_raw_field, where the type of the
 * matching member picks the reading: a presence flag, an optional number, or a table through
 * read_raw_table. Errors come back up through the same calls and are tied to the text at the top,
 * where the text is at hand.
 */
#include "tuning/raw.h"

#include <type_traits>

#include "base/toml_record.h"

namespace kelvane {

using namespace tuning_detail;

namespace {

// A table's keys, every one optional here.
template <class R>
constexpr std::array<TomlField, member_count<R>> optional_fields() {
  // Works on a copy of the member table's fields, so the required flags that the record's table
  // declares stay as they are for other readers.
  auto fields = toml_fields_of(Record<R>::members);
  for (TomlField& field : fields) field.required = false;
  return fields;
}

template <class R>
TomlStatus read_raw_table(RawTable<R>& out, const TomlValue& value) {
  static constexpr auto fields = optional_fields<R>();
  static const std::string name = record_name<R>("Raw");
  static const std::string positional = positional_name<R>("Raw");
  // Filled apart from the caller's table and copied out at the end, so a failed read leaves out
  // untouched.
  RawTable<R> table;
  auto seen = read_record(value, TomlRecordShape{name, positional, fields},
                          [&](std::size_t index, const TomlValue& item) -> TomlStatus {
                            return visit_member(table.value, Record<R>::members[index],
                                                [&](auto& member) { return read_toml_number(member, item); });
                          });
  if (!seen) return std::unexpected(std::move(seen.error()));
  // The flags tell a key written as 0 from a key left out, since both leave 0 in the value.
  for (std::size_t i = 0; i < table.given.size(); ++i) table.given[i] = (*seen)[i];
  out = table;
  return {};
}

// Instantiated here, outside the generic lambda below: clang 16 reached them only from inside it
// and left out the reader's std::function members at link time.
template TomlStatus read_raw_table(RawFight&, const TomlValue&);
template TomlStatus read_raw_table(RawMoves&, const TomlValue&);
template TomlStatus read_raw_table(RawLanding&, const TomlValue&);
template TomlStatus read_raw_table(RawFocus&, const TomlValue&);
template TomlStatus read_raw_table(RawEffects&, const TomlValue&);
template TomlStatus read_raw_table(RawFar&, const TomlValue&);

TomlStatus read_raw_field(Raw& raw, std::size_t index, const TomlValue& value) {
  return visit_member(raw, Record<Raw>::members[index], [&](auto& member) -> TomlStatus {
    using Member = std::remove_cvref_t<decltype(member)>;
    if constexpr (std::is_same_v<Member, bool>) {
      // A retired key takes any value and is never looked into.
      member = true;
      // The value is ignored, so `ramp = false` in the file still sets ramp to true, meaning the
      // key was present.
      return {};
    } else if constexpr (std::is_same_v<Member, std::optional<float>>) {
      return assign(member, read_f32(value));
    } else if constexpr (std::is_same_v<Member, std::optional<std::uint64_t>>) {
      return assign(member, read_u64(value));
    } else {
      return read_raw_table(member, value);
    }
  });
}

}  // namespace

Result<Raw> parse_tuning_raw(std::string_view text) {
  // Raw's own member table already marks each key as not required, so it needs no optional_fields
  // pass.
  static constexpr auto fields = toml_fields_of(Record<Raw>::members);
  auto document = parse_toml(text);
  if (!document) return std::unexpected(std::move(document.error()));
  Raw raw;
  auto seen = read_table_fields(*document, fields, [&](std::size_t index, const TomlValue& value) {
    return read_raw_field(raw, index, value);
  });
  if (!seen) return std::unexpected(frame_toml_error(text, seen.error()));
  return raw;
}

}  // namespace kelvane
