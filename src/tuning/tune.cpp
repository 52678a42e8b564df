#include "tuning/tune.h"


#include "base/assets.h"
#include "tuning/members.h"

namespace kelvane {

using namespace tuning_detail;

namespace {

template <class R>
std::string record_name() {
  return "struct " + std::string(Record<R>::name);
}

template <class R>
std::string positional_name() {
  return fmt::format("struct {} with {} elements", Record<R>::name, member_count<R>);
}

template <class R>
TomlResult<R> read_toml_record(const TomlValue& value) {
  static constexpr auto fields = member_fields<R>();
  static const std::string name = record_name<R>();
  static const std::string positional = positional_name<R>();
  R record{};
  auto seen = read_record(value, TomlRecordShape{name, positional, fields},
                          [&](std::size_t index, const TomlValue& item) -> TomlStatus {
                            const Member<R>& member = Record<R>::members[index];
                            if (member.kind == NumberKind::F32) return assign(record.*member.f32, read_f32(item));
                            return assign(record.*member.u64, read_u64(item));
                          });
  if (!seen) return std::unexpected(std::move(seen.error()));
  return record;
}

constexpr std::array<TomlField, 27> tune_fields() {
  std::array<TomlField, 27> fields{};
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = TomlField{tune_keys[i], true};
  return fields;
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

TomlResult<Fight> read_table_value(Fight*, const TomlValue& value) { return read_fight_toml(value); }
TomlResult<Moves> read_table_value(Moves*, const TomlValue& value) { return read_moves_toml(value); }
TomlResult<Landing> read_table_value(Landing*, const TomlValue& value) { return read_landing_toml(value); }
TomlResult<Focus> read_table_value(Focus*, const TomlValue& value) { return read_focus_toml(value); }
TomlResult<Effects> read_table_value(Effects*, const TomlValue& value) { return read_effects_toml(value); }
TomlResult<Far> read_table_value(Far*, const TomlValue& value) { return read_far_toml(value); }

constexpr std::string_view builtin_tune_path = "tools/catch-tune.toml";

Tune load_builtin_tune() {
  auto tune = parse_tune(builtin_asset(builtin_tune_path));
  if (!tune) fatal(fmt::format("{}: {}", builtin_tune_path, tune.error().message));
  return *tune;
}

}  // namespace

TomlResult<Fight> read_fight_toml(const TomlValue& value) { return read_toml_record<Fight>(value); }
TomlResult<Moves> read_moves_toml(const TomlValue& value) { return read_toml_record<Moves>(value); }
TomlResult<Landing> read_landing_toml(const TomlValue& value) { return read_toml_record<Landing>(value); }
TomlResult<Focus> read_focus_toml(const TomlValue& value) { return read_toml_record<Focus>(value); }
TomlResult<Effects> read_effects_toml(const TomlValue& value) { return read_toml_record<Effects>(value); }
TomlResult<Far> read_far_toml(const TomlValue& value) { return read_toml_record<Far>(value); }

TomlResult<Tune> read_tune_toml(const TomlValue& value) {
  static constexpr auto fields = tune_fields();
  Tune tune{};
  auto seen = read_record(
      value, TomlRecordShape{"struct Tune", "struct Tune with 27 elements", fields},
      [&](std::size_t index, const TomlValue& item) -> TomlStatus {
        if (index < first_tune_table) {
          const Member<Tune>& member = tune_numbers[index];
          if (member.kind == NumberKind::F32) return assign(tune.*member.f32, read_f32(item));
          return assign(tune.*member.u64, read_u64(item));
        }
        return with_tune_table(tune, index, [&](auto& table) -> TomlStatus {
          return assign(table, read_table_value(&table, item));
        });
      });
  if (!seen) return std::unexpected(std::move(seen.error()));
  return tune;
}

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

KeyMatch match_tune_key(std::string_view key) { return match_in(tune_keys, key); }
KeyMatch match_fight_key(std::string_view key) { return match_member<Fight>(key); }
KeyMatch match_moves_key(std::string_view key) { return match_member<Moves>(key); }
KeyMatch match_landing_key(std::string_view key) { return match_member<Landing>(key); }
KeyMatch match_focus_key(std::string_view key) { return match_member<Focus>(key); }
KeyMatch match_effects_key(std::string_view key) { return match_member<Effects>(key); }
KeyMatch match_far_key(std::string_view key) { return match_member<Far>(key); }

}  // namespace kelvane
