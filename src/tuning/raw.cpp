#include "tuning/raw.h"

#include "base/toml_record.h"
#include "tuning/members.h"

namespace kelvane {

using namespace tuning_detail;

namespace {

// The 34 keys of a tuning file in declaration order.
constexpr std::array<TomlField, 34> raw_fields = {{
    {"type", false},     {"lively", false},    {"ramp", false},    {"dash_for", false},
    {"track", false},    {"zone", false},      {"ring_size", false}, {"ring", false},
    {"near", false},     {"fill", false},      {"drain", false},   {"rearm", false},
    {"grace", false},    {"attempt", false},   {"albino", false},  {"profiles", false},
    {"profiles_calm_trial", false}, {"beginner", false}, {"easy", false}, {"medium", false},
    {"hard", false},     {"epic", false},      {"fierce", false},  {"dart", false},
    {"double", false},   {"zigzag", false},    {"dive", false},    {"glide", false},
    {"reverse", false},  {"tailflip", false},  {"landing", false}, {"focus", false},
    {"effects", false},  {"far", false},
}};

template <class R>
constexpr std::array<TomlField, member_count<R>> optional_fields() {
  auto fields = member_fields<R>();
  for (TomlField& field : fields) field.required = false;
  return fields;
}

template <class R, std::size_t N>
TomlStatus read_raw_table(RawTable<R, N>& out, const TomlValue& value) {
  static constexpr auto fields = optional_fields<R>();
  static const std::string name = fmt::format("struct Raw{}", Record<R>::name);
  static const std::string positional = fmt::format("struct Raw{} with {} elements", Record<R>::name, N);
  RawTable<R, N> table;
  auto seen = read_record(value, TomlRecordShape{name, positional, fields},
                          [&](std::size_t index, const TomlValue& item) -> TomlStatus {
                            const Member<R>& member = Record<R>::members[index];
                            if (member.kind == NumberKind::F32) return assign(table.value.*member.f32, read_f32(item));
                            return assign(table.value.*member.u64, read_u64(item));
                          });
  if (!seen) return std::unexpected(std::move(seen.error()));
  for (std::size_t i = 0; i < N; ++i) table.given[i] = (*seen)[i];
  out = table;
  return {};
}

template <class F>
TomlStatus with_raw_table(Raw& raw, std::size_t index, F&& visit) {
  switch (index) {
    case 17: return visit(raw.beginner);
    case 18: return visit(raw.easy);
    case 19: return visit(raw.medium);
    case 20: return visit(raw.hard);
    case 21: return visit(raw.epic);
    case 22: return visit(raw.fierce);
    case 23: return visit(raw.dart);
    case 24: return visit(raw.double_);
    case 25: return visit(raw.zigzag);
    case 26: return visit(raw.dive);
    case 27: return visit(raw.glide);
    case 28: return visit(raw.reverse);
    case 29: return visit(raw.tailflip);
    case 30: return visit(raw.landing);
    case 31: return visit(raw.focus);
    case 32: return visit(raw.effects);
    default: return visit(raw.far);
  }
}

TomlStatus read_raw_field(Raw& raw, std::size_t index, const TomlValue& value) {
  std::optional<float>* const decimals[] = {&raw.zone, &raw.ring_size, &raw.ring, &raw.near, &raw.fill,
                                            &raw.drain, &raw.rearm, &raw.grace, &raw.attempt, &raw.albino};
  switch (index) {
    // Retired keys take any value and are never looked into.
    case 0: raw.type = true; return {};
    case 1: raw.lively = true; return {};
    case 2: raw.ramp = true; return {};
    case 3: raw.dash_for = true; return {};
    case 4: raw.track = true; return {};
    case 15: return assign(raw.profiles, read_u64(value));
    case 16: return assign(raw.profiles_calm_trial, read_u64(value));
    default: break;
  }
  if (index >= 5 && index < 15) return assign(*decimals[index - 5], read_f32(value));
  return with_raw_table(raw, index, [&](auto& table) { return read_raw_table(table, value); });
}

}  // namespace

Result<Raw> parse_tuning_raw(std::string_view text) {
  auto document = parse_toml(text);
  if (!document) return std::unexpected(std::move(document.error()));
  Raw raw;
  auto seen = read_table_fields(*document, raw_fields, [&](std::size_t index, const TomlValue& value) {
    return read_raw_field(raw, index, value);
  });
  if (!seen) return std::unexpected(frame_toml_error(text, seen.error()));
  return raw;
}

}  // namespace kelvane
