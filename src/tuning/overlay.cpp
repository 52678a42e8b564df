#include "tuning/overlay.h"

#include <type_traits>
#include <vector>

#include <fmt/ranges.h>

#include "base/program_line.h"
#include "tuning/members.h"
#include "tuning/ranges.h"

namespace kelvane {

using namespace tuning_detail;

namespace {

// Where each key of the tuning stands among the file's keys.
constexpr std::array<std::size_t, member_count<Tune>> raw_positions = [] {
  std::array<std::size_t, member_count<Tune>> at{};
  for (std::size_t i = 0; i < at.size(); ++i) at[i] = position_of(member_keys<Raw>(), Record<Tune>::members[i].key);
  return at;
}();

// Every key of the tuning is a key of the file, holding the optional form of the same kind: the
// file's kinds are the tuning's in the same order, after the retired keys' bool.
constexpr bool file_mirrors_tuning() {
  for (std::size_t i = 0; i < member_count<Tune>; ++i) {
    if (raw_positions[i] == member_count<Raw>) return false;
    if (Record<Raw>::members[raw_positions[i]].field.index() != Record<Tune>::members[i].field.index() + 1) {
      return false;
    }
  }
  return true;
}
static_assert(file_mirrors_tuning());

template <class R>
void lay_table(R& target, const RawTable<R>& raw) {
  for (std::size_t i = 0; i < raw.given.size(); ++i) {
    if (!raw.given[i]) continue;
    std::visit([&](auto field) { target.*field = raw.value.*field; }, Record<R>::members[i].field);
  }
}

constexpr std::size_t fight_fill = position_of(member_keys<Fight>(), "fill");
constexpr std::size_t fight_drain = position_of(member_keys<Fight>(), "drain");
constexpr std::size_t fight_grace = position_of(member_keys<Fight>(), "grace");

// A difficulty's own key wins over the top-level one.
void fill_in_from_top(Fight& target, const RawFight& own, const Raw& top) {
  if (!own.given[fight_fill] && top.fill) target.fill = *top.fill;
  if (!own.given[fight_drain] && top.drain) target.drain = *top.drain;
  if (!own.given[fight_grace] && top.grace) target.grace = *top.grace;
}

}  // namespace

std::string retired_keys_notice(const Raw& raw) {
  std::vector<std::string_view> keys;
  for_each_member(raw, [&](std::string_view key, const auto& given) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(given)>, bool>) {
      // `track` was a whole table of the old fight.
      if (given) keys.push_back(key == "track" ? "track.*" : key);
    }
  });
  if (keys.empty()) return {};
  return program_line(fmt::format(
      "catch tuning: ignored {} (the tracking fight is retired; dart is the only catch)", fmt::join(keys, ", ")));
}

Tune lay_over(const Tune& base, const Raw& raw) {
  Tune t = base;
  for (std::size_t i = 0; i < member_count<Tune>; ++i) {
    std::visit(
        [&](auto to, auto from) {
          auto& target = t.*to;
          const auto& given = raw.*from;
          using Target = std::remove_cvref_t<decltype(target)>;
          using Given = std::remove_cvref_t<decltype(given)>;
          if constexpr (std::is_same_v<Given, std::optional<Target>>) {
            if (given) target = *given;
          } else if constexpr (std::is_same_v<Given, RawTable<Target>>) {
            lay_table(target, given);
            if constexpr (std::is_same_v<Target, Fight>) fill_in_from_top(target, given, raw);
          }
          // Other pairings never meet: file_mirrors_tuning holds.
        },
        Record<Tune>::members[i].field, Record<Raw>::members[raw_positions[i]].field);
  }
  return t;
}

Result<OverlaidTuning> overlay_tuning_text(std::string_view text) {
  auto raw = parse_tuning_raw(text);
  if (!raw) return std::unexpected(std::move(raw.error()));
  return OverlaidTuning{clamp_tune(lay_over(shipped_tune(), *raw)), retired_keys_notice(*raw)};
}

}  // namespace kelvane
