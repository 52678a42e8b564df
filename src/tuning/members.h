#pragma once
// Member tables of the tuning records: one row per key in declaration order, naming the member it
// stands for. The TOML and JSON readers, the JSON writer, the dump, the comparison, the file's
// record and the overlay all walk these rows, so no list of keys or positions is kept anywhere
// else; the ranges' bounds tables name keys of these rows, and a test holds them to the rows.
// Internal to src/tuning.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "base/toml_record.h"
#include "tuning/tune.h"

namespace kelvane::tuning_detail {

// One key of a record R whose members have the types T...: the key, the member and whether a
// reading must find it.
template <class R, class... T>
struct MemberOf {
  std::string_view key;
  std::variant<T R::*...> field;
  bool required = true;
};

template <class R>
using NumberMember = MemberOf<R, float, std::uint64_t>;
using TuneMember = MemberOf<Tune, float, std::uint64_t, Fight, Moves, Landing, Focus, Effects, Far>;

// Record<R>::name is the record's name in messages and in the dump; Record<R>::members its rows.
template <class R>
struct Record;

template <>
struct Record<Fight> {
  static constexpr std::string_view name = "Fight";
  static constexpr auto members = std::to_array<NumberMember<Fight>>({
      {"darts", &Fight::darts},
      {"first", &Fight::first},
      {"last", &Fight::last},
      {"tire", &Fight::tire},
      {"last_shed", &Fight::last_shed},
      {"last_after", &Fight::last_after},
      {"top", &Fight::top},
      {"surge", &Fight::surge},
      {"shed", &Fight::shed},
      {"cool", &Fight::cool},
      {"fill", &Fight::fill},
      {"drain", &Fight::drain},
      {"grace", &Fight::grace},
      {"close", &Fight::close},
      {"struggle_at", &Fight::struggle_at},
      {"struggle_pace", &Fight::struggle_pace},
      {"struggle_burst", &Fight::struggle_burst},
      {"struggle_gap", &Fight::struggle_gap},
      {"struggle_turn", &Fight::struggle_turn},
      {"open_pace", &Fight::open_pace},
      {"open_for", &Fight::open_for},
      {"extra_every", &Fight::extra_every},
      {"tug", &Fight::tug},
      {"tug_every", &Fight::tug_every},
      {"tug_for", &Fight::tug_for},
      {"tell", &Fight::tell},
      {"rise_from", &Fight::rise_from},
      {"run_tell", &Fight::run_tell},
      {"run_top", &Fight::run_top},
      {"run_for", &Fight::run_for},
      {"run_at", &Fight::run_at},
      {"spent_pace", &Fight::spent_pace},
      {"spent_fill", &Fight::spent_fill},
      {"linger", &Fight::linger},
      // The legend's phases: a fight without them reads zeros.
      {"phases", &Fight::phases, false},
      {"phase_at", &Fight::phase_at, false},
      {"phase2_speed", &Fight::phase2_speed, false},
      {"phase2_darts", &Fight::phase2_darts, false},
      {"phase2_cool", &Fight::phase2_cool, false},
      {"phase2_shed", &Fight::phase2_shed, false},
      {"burst", &Fight::burst, false},
      {"burst_for", &Fight::burst_for, false},
  });
};

template <>
struct Record<Moves> {
  static constexpr std::string_view name = "Moves";
  static constexpr auto members = std::to_array<NumberMember<Moves>>({
      {"keep", &Moves::keep},
      {"top", &Moves::top},
      {"drain", &Moves::drain},
  });
};

template <>
struct Record<Landing> {
  static constexpr std::string_view name = "Landing";
  static constexpr auto members = std::to_array<NumberMember<Landing>>({
      {"splash_for", &Landing::splash_for},
      {"splash", &Landing::splash},
      {"form_for", &Landing::form_for},
      {"pop_delay", &Landing::pop_delay},
      {"pop_for", &Landing::pop_for},
      {"hold_for", &Landing::hold_for},
      {"break_for", &Landing::break_for},
      {"fade_for", &Landing::fade_for},
  });
};

template <>
struct Record<Focus> {
  static constexpr std::string_view name = "Focus";
  static constexpr auto members = std::to_array<NumberMember<Focus>>({
      {"window", &Focus::window},
      {"ramp", &Focus::ramp},
      {"floor", &Focus::floor},
      {"frost_from", &Focus::frost_from},
  });
};

template <>
struct Record<Effects> {
  static constexpr std::string_view name = "Effects";
  static constexpr auto members = std::to_array<NumberMember<Effects>>({
      {"bubbles", &Effects::bubbles},
      {"shards", &Effects::shards},
      {"shard_fly", &Effects::shard_fly},
      {"shards_for", &Effects::shards_for},
      {"flash_for", &Effects::flash_for},
      {"flash_strength", &Effects::flash_strength},
      {"rattles", &Effects::rattles},
      {"rattle_from", &Effects::rattle_from},
      {"rattle_every", &Effects::rattle_every},
      {"rattle_shake", &Effects::rattle_shake},
      {"rattle_swing", &Effects::rattle_swing},
  });
};

template <>
struct Record<Far> {
  static constexpr std::string_view name = "Far";
  static constexpr auto members = std::to_array<NumberMember<Far>>({
      {"tell", &Far::tell},
      {"long", &Far::long_},
      {"shed", &Far::shed},
      {"drain", &Far::drain},
      {"grace", &Far::grace},
      {"linger", &Far::linger},
  });
};

template <>
struct Record<Tune> {
  static constexpr std::string_view name = "Tune";
  static constexpr auto members = std::to_array<TuneMember>({
      {"zone", &Tune::zone},
      {"ring_size", &Tune::ring_size},
      {"ring", &Tune::ring},
      {"near", &Tune::near},
      {"fill", &Tune::fill},
      {"rearm", &Tune::rearm},
      {"attempt", &Tune::attempt},
      {"albino", &Tune::albino},
      {"profiles", &Tune::profiles},
      {"profiles_calm_trial", &Tune::profiles_calm_trial},
      {"beginner", &Tune::beginner},
      {"easy", &Tune::easy},
      {"medium", &Tune::medium},
      {"hard", &Tune::hard},
      {"epic", &Tune::epic},
      {"fierce", &Tune::fierce},
      {"dart", &Tune::dart},
      {"double", &Tune::double_},
      {"zigzag", &Tune::zigzag},
      {"dive", &Tune::dive},
      {"glide", &Tune::glide},
      {"reverse", &Tune::reverse},
      {"tailflip", &Tune::tailflip},
      {"landing", &Tune::landing},
      {"focus", &Tune::focus},
      {"effects", &Tune::effects},
      {"far", &Tune::far},
  });
};

template <class R>
inline constexpr std::size_t member_count = Record<R>::members.size();

// Calls `visit` with the member a row names in `record` (const or not) and returns what it returns.
template <class R, class M, class F>
decltype(auto) visit_member(R& record, const M& member, F&& visit) {
  return std::visit([&](auto field) -> decltype(auto) { return visit(record.*field); }, member.field);
}

// Calls `visit(key, member)` for every row of the record's table, in declaration order.
template <class R, class F>
void for_each_member(R& record, F&& visit) {
  for (const auto& member : Record<std::remove_const_t<R>>::members) {
    visit_member(record, member, [&](auto& value) { visit(member.key, value); });
  }
}

// The fields a TOML record reader takes from a table of rows.
template <class M, std::size_t N>
constexpr std::array<TomlField, N> toml_fields_of(const std::array<M, N>& members) {
  std::array<TomlField, N> fields{};
  for (std::size_t i = 0; i < N; ++i) fields[i] = TomlField{members[i].key, members[i].required};
  return fields;
}

// What the readers say a value in the record's place was expected to be: "struct Fight", and for a
// short array "struct Fight with 42 elements". `prefix` makes "struct RawFight" for the file's form.
template <class R>
std::string record_name(std::string_view prefix = "") {
  return fmt::format("struct {}{}", prefix, Record<R>::name);
}
template <class R>
std::string positional_name(std::string_view prefix = "") {
  return fmt::format("struct {}{} with {} elements", prefix, Record<R>::name, member_count<R>);
}

template <class R>
constexpr auto member_keys() {
  constexpr auto& members = Record<R>::members;
  std::array<std::string_view, members.size()> keys{};
  for (std::size_t i = 0; i < members.size(); ++i) keys[i] = members[i].key;
  return keys;
}

// Position of an exact key in a list, or the list's size.
template <std::size_t N>
constexpr std::size_t position_of(const std::array<std::string_view, N>& keys, std::string_view key) {
  for (std::size_t i = 0; i < N; ++i) {
    if (keys[i] == key) return i;
  }
  return N;
}

// One number of a TOML record, read as its member's kind.
inline TomlStatus read_toml_number(float& out, const TomlValue& value) { return assign(out, read_f32(value)); }
inline TomlStatus read_toml_number(std::uint64_t& out, const TomlValue& value) {
  return assign(out, read_u64(value));
}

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

}  // namespace kelvane::tuning_detail
