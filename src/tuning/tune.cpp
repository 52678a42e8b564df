#include "tuning/tune.h"

#include "base/assets.h"
#include "tuning/members.h"

namespace kelvane {

using namespace tuning_detail;

namespace {

// Any tuning record, the whole `Tune` included: a table by keys, an array by position.
template <class R>
TomlResult<R> read_toml_record(const TomlValue& value) {
  static constexpr auto fields = toml_fields_of(Record<R>::members);
  static const std::string name = record_name<R>();
  static const std::string positional = positional_name<R>();
  R record{};
  auto seen = read_record(value, TomlRecordShape{name, positional, fields},
                          [&](std::size_t index, const TomlValue& item) -> TomlStatus {
                            return visit_member(record, Record<R>::members[index], [&](auto& member) -> TomlStatus {
                              using Member = std::remove_cvref_t<decltype(member)>;
                              if constexpr (std::is_arithmetic_v<Member>) {
                                return read_toml_number(member, item);
                              } else {
                                return assign(member, read_toml_record<Member>(item));
                              }
                            });
                          });
  if (!seen) return std::unexpected(std::move(seen.error()));
  return record;
}

template <std::size_t N>
KeyMatch match_in(const std::array<std::string_view, N>& keys, std::string_view key) {
  std::size_t at = position_of(keys, key);
  if (at < N) return at;
  return std::unexpected(fmt::format("unknown field `{}`, expected {}", key, expected_one_of(keys)));
}

template <class R>
KeyMatch match_member(std::string_view key) {
  static constexpr auto keys = member_keys<R>();
  return match_in(keys, key);
}

constexpr std::string_view builtin_tune_path = "tools/catch-tune.toml";

Tune load_builtin_tune() {
  auto tune = parse_tune(builtin_asset(builtin_tune_path));
  if (!tune) fatal(fmt::format("{}: {}", builtin_tune_path, tune.error().message));
  return *tune;
}

}  // namespace

TomlResult<Tune> read_tune_toml(const TomlValue& value) { return read_toml_record<Tune>(value); }
TomlResult<Fight> read_fight_toml(const TomlValue& value) { return read_toml_record<Fight>(value); }
TomlResult<Landing> read_landing_toml(const TomlValue& value) { return read_toml_record<Landing>(value); }
TomlResult<Focus> read_focus_toml(const TomlValue& value) { return read_toml_record<Focus>(value); }
TomlResult<Effects> read_effects_toml(const TomlValue& value) { return read_toml_record<Effects>(value); }
TomlResult<Far> read_far_toml(const TomlValue& value) { return read_toml_record<Far>(value); }

Result<Tune> parse_tune(std::string_view text) {
  auto document = parse_toml(text);
  if (!document) return std::unexpected(std::move(document.error()));
  auto tune = read_tune_toml(*document);
  if (!tune) return std::unexpected(frame_toml_error(text, tune.error()));
  return *tune;
}

const Tune& shipped_tune() {
  // A function-local static runs the read exactly once, other threads waiting for it.
  static const Tune tune = load_builtin_tune();
  return tune;
}

KeyMatch match_tune_key(std::string_view key) { return match_member<Tune>(key); }
KeyMatch match_fight_key(std::string_view key) { return match_member<Fight>(key); }
KeyMatch match_moves_key(std::string_view key) { return match_member<Moves>(key); }
KeyMatch match_landing_key(std::string_view key) { return match_member<Landing>(key); }
KeyMatch match_focus_key(std::string_view key) { return match_member<Focus>(key); }
KeyMatch match_effects_key(std::string_view key) { return match_member<Effects>(key); }
KeyMatch match_far_key(std::string_view key) { return match_member<Far>(key); }

}  // namespace kelvane
