#include "tuning/overlay.h"

#include <vector>

#include <fmt/ranges.h>

#include "tuning/members.h"
#include "tuning/ranges.h"
#include "tuning/stderr_line.h"

namespace kelvane {

using namespace tuning_detail;

namespace {

template <class R, std::size_t N>
void lay_table(R& target, const RawTable<R, N>& raw) {
  for (std::size_t i = 0; i < N; ++i) {
    if (!raw.given[i]) continue;
    const Member<R>& member = Record<R>::members[i];
    if (member.kind == NumberKind::F32) {
      target.*member.f32 = raw.value.*member.f32;
    } else {
      target.*member.u64 = raw.value.*member.u64;
    }
  }
}

constexpr std::size_t fight_fill = position_of(member_keys<Fight>(), "fill");
constexpr std::size_t fight_drain = position_of(member_keys<Fight>(), "drain");
constexpr std::size_t fight_grace = position_of(member_keys<Fight>(), "grace");

void lay_fight(Fight& target, const RawFight& raw, const Raw& top) {
  lay_table(target, raw);
  // A difficulty's own key wins over the top-level one.
  if (!raw.given[fight_fill] && top.fill) target.fill = *top.fill;
  if (!raw.given[fight_drain] && top.drain) target.drain = *top.drain;
  if (!raw.given[fight_grace] && top.grace) target.grace = *top.grace;
}

}  // namespace

std::string retired_keys_notice(const Raw& raw) {
  std::vector<std::string_view> keys;
  if (raw.type) keys.push_back("type");
  if (raw.lively) keys.push_back("lively");
  if (raw.ramp) keys.push_back("ramp");
  if (raw.dash_for) keys.push_back("dash_for");
  if (raw.track) keys.push_back("track.*");
  if (keys.empty()) return {};
  return fmt::format("kelvane: catch tuning: ignored {} (the tracking fight is retired; dart is the only catch)",
                     fmt::join(keys, ", "));
}

Tune lay_over(const Tune& base, const Raw& raw) {
  Tune t = base;
  if (raw.zone) t.zone = *raw.zone;
  if (raw.ring_size) t.ring_size = *raw.ring_size;
  if (raw.ring) t.ring = *raw.ring;
  if (raw.near) t.near = *raw.near;
  if (raw.fill) t.fill = *raw.fill;
  if (raw.rearm) t.rearm = *raw.rearm;
  if (raw.attempt) t.attempt = *raw.attempt;
  if (raw.albino) t.albino = *raw.albino;
  if (raw.profiles) t.profiles = *raw.profiles;
  if (raw.profiles_calm_trial) t.profiles_calm_trial = *raw.profiles_calm_trial;
  lay_fight(t.beginner, raw.beginner, raw);
  lay_fight(t.easy, raw.easy, raw);
  lay_fight(t.medium, raw.medium, raw);
  lay_fight(t.hard, raw.hard, raw);
  lay_fight(t.epic, raw.epic, raw);
  lay_fight(t.fierce, raw.fierce, raw);
  lay_table(t.dart, raw.dart);
  lay_table(t.double_, raw.double_);
  lay_table(t.zigzag, raw.zigzag);
  lay_table(t.dive, raw.dive);
  lay_table(t.glide, raw.glide);
  lay_table(t.reverse, raw.reverse);
  lay_table(t.tailflip, raw.tailflip);
  lay_table(t.landing, raw.landing);
  lay_table(t.focus, raw.focus);
  lay_table(t.effects, raw.effects);
  lay_table(t.far, raw.far);
  return t;
}

Result<Tune> overlay_tuning_text(std::string_view text) {
  auto raw = parse_tuning_raw(text);
  if (!raw) return std::unexpected(std::move(raw.error()));
  if (std::string notice = retired_keys_notice(*raw); !notice.empty()) write_stderr_line(notice);
  return clamp_tune(lay_over(shipped_tune(), *raw));
}

}  // namespace kelvane
