/*
 * Builds the flat record a fight runs on from the tuning tables, and rebuilds it when the tuning
 * may have changed. `evaluate_fight` makes the base from a `Fight` table, a `Moves` table and the
 * level's fill factor; `apply_profile` and then `apply_far` write over it, in that order. Both
 * scale fields in place, so they belong on a freshly evaluated record. `refresh_fight` keeps to
 * this by reading the old record's choices, such as difficulty, pattern and phase, and none of its
 * computed numbers.
 */
#include "catch/fight_numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/numeric.h"

namespace kelvane {

namespace {

const Fight& fight_table(const Tune& tune, Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::First:
    case Difficulty::Beginner: return tune.beginner;
    case Difficulty::Easy: return tune.easy;
    case Difficulty::Medium: return tune.medium;
    case Difficulty::Hard: return tune.hard;
    case Difficulty::Epic: return tune.epic;
    case Difficulty::Fierce: return tune.fierce;
  }
  return tune.beginner;
}

const Moves& moves_table(const Tune& tune, DartPattern pattern) {
  switch (pattern) {
    case DartPattern::Dart: return tune.dart;
    case DartPattern::Double: return tune.double_;
    case DartPattern::Zigzag: return tune.zigzag;
    case DartPattern::Dive: return tune.dive;
    case DartPattern::Glide: return tune.glide;
    case DartPattern::Reverse: return tune.reverse;
    case DartPattern::Tailflip: return tune.tailflip;
  }
  return tune.dart;
}

// First at `first`, last at `last`, each gap `tire` times the one before; one break point sits at
// `last`.
void place_break_points(FightNumbers& fight, const Fight& table, std::uint64_t count) {
  // Gaps are first summed with the opening gap as 1, then scaled to fit between `first` and
  // `last`. With first 0.2, last 0.8, tire 0.5 and n 4, the gaps 1, 0.5 and 0.25 total 1.75, and
  // the points land at 0.2, 0.543, 0.714 and 0.8.
  const std::uint64_t n = std::min<std::uint64_t>(count, max_break_points);
  fight.break_count = n;
  if (n == 0) return;
  fight.breaks[n - 1] = table.last;
  if (n == 1) return;
  float total = 0.0f;
  float gap = 1.0f;
  for (std::uint64_t k = 0; k + 1 < n; ++k) {
    total += gap;
    gap *= table.tire;
  }
  float partial = 0.0f;
  gap = 1.0f;
  for (std::uint64_t k = 0; k + 1 < n; ++k) {
    fight.breaks[k] = k == 0 ? table.first : table.first + (table.last - table.first) * (partial / total);
    partial += gap;
    gap *= table.tire;
  }
}

}  // namespace

Phases decide_phases(bool playtest) { return playtest ? Phases::FromTable : Phases::Off; }

float level_fill_factor(CatchLevel level) {
  switch (level) {
    case CatchLevel::Easy: return 0.4f;
    case CatchLevel::Normal: return 1.0f;
    case CatchLevel::Hard: return 1.5f;
  }
  return 1.5f;  // a stored level above hard counts as hard
}

FightNumbers evaluate_fight(const Tune& tune, Difficulty difficulty, CatchLevel level, DartPattern pattern,
                            bool phase2, Phases phases) {
  if (difficulty == Difficulty::First) {
    // This recurses once only, since the inner call asks for Beginner. Drain and grace then come
    // straight from the easy table, so the pattern's drain factor does not count here, while its
    // top and keep still do.
    FightNumbers fight = evaluate_fight(tune, Difficulty::Beginner, level, pattern, false, Phases::Off);
    fight.fill = tune.fill * level_fill_factor(level);
    fight.drain = tune.easy.drain;
    fight.grace = tune.easy.grace;
    fight.difficulty = Difficulty::First;
    return fight;
  }
  const Fight& t = fight_table(tune, difficulty);
  const Moves& moves = moves_table(tune, pattern);
  const bool on = phases == Phases::On || (phases == Phases::FromTable && t.phases != 0);

  FightNumbers f;
  // Only Fierce can have phases: `Phases::On` with another difficulty still gives false, and
  // `phase2` then has no effect.
  f.phases_on = difficulty == Difficulty::Fierce && on;
  std::uint64_t count = t.darts;
  f.cool = t.cool;
  f.shed = t.shed;
  f.speed = 1.0f;
  if (f.phases_on && phase2) {
    f.phase2 = true;
    // The second phase adds its darts to the table's own. `extra` is first cut to the room left in
    // 64 bits, so the sum cannot wrap before the cap is applied.
    const std::uint64_t extra = std::min(t.phase2_darts, std::numeric_limits<std::uint64_t>::max() - t.darts);
    count = std::min<std::uint64_t>(t.darts + extra, max_break_points);
    f.cool = t.phase2_cool;
    f.shed = t.phase2_shed;
    f.speed = t.phase2_speed;
  }
  place_break_points(f, t, count);
  // Outside the second phase this is the table's count uncut, while `break_count` stops at
  // `max_break_points`, so `darts` is no bound for indexing `breaks`.
  f.darts = count;

  f.phase_at = t.phase_at;
  f.burst = t.burst;
  f.burst_for = t.burst_for;
  f.run_on = t.run_for > 0.0f;
  f.run_tell = t.run_tell;
  f.run_top = t.run_top;
  f.run_for = t.run_for;
  f.spent_pace = t.spent_pace;
  f.spent_fill = t.spent_fill;
  f.tire = t.tire;
  f.last_shed = t.last_shed;
  f.last_after = t.last_after;
  f.top = max_num(t.top * moves.top, 1.0f);
  f.surge = t.surge;
  f.fill = t.fill * level_fill_factor(level);
  f.drain = t.drain * moves.drain;
  f.grace = t.grace;
  f.keep = moves.keep;
  f.close = t.close;
  f.struggle_at = t.struggle_at;
  f.struggle_pace = t.struggle_pace;
  f.struggle_burst = t.struggle_burst;
  f.struggle_gap = t.struggle_gap;
  f.struggle_turn = t.struggle_turn;
  f.open_pace = t.open_pace;
  f.open_for = t.open_for;
  f.extra_every = t.extra_every;
  f.tug = t.tug;
  f.tug_every = t.tug_every;
  f.tug_for = t.tug_for;
  f.tell = t.tell;
  f.rise_from = t.rise_from;
  f.run_at = t.run_at;
  f.linger = t.linger;
  f.long_ = 1.0f;
  f.level = level;
  f.difficulty = difficulty;
  f.pattern = pattern;
  return f;
}

void apply_profile(FightNumbers& fight, const Tune& tune) {
  if (!fight.profile) return;
  const DartProfile& row = *fight.profile;
  const std::uint64_t count = std::min<std::uint64_t>(row.darts, max_break_points);
  if (count == 0) return;  // an empty row is no personality
  // With 6 darts in the fight and 3 in the row the spread is 2: shed doubles, up to its cap, and
  // top grows by about 1.41. A fight without darts counts as one, which keeps the spread above
  // zero.
  const float spread = static_cast<float>(std::max<std::uint64_t>(fight.darts, 1)) / static_cast<float>(count);
  fight.breaks = {};
  std::copy_n(row.at.begin(), count, fight.breaks.begin());
  fight.break_count = count;
  fight.darts = count;
  if (row.calm) {
    fight.shed = 0.03f;
    fight.top = 2.0f;
    fight.cool = 0.3f;
  } else {
    // The rarity's whole shed spread over the personality's darts, always under the re-arm
    // distance so a dart never re-arms the break point it just fired.
    fight.shed = min_num(fight.shed * spread, tune.rearm - 0.01f);
    fight.top = max_num(fight.top * std::sqrt(spread), 1.0f);
  }
}

void apply_far(FightNumbers& fight, const Far& far) {
  // Tells and linger are only ever raised, the `long_` factor is replaced, and the rest are
  // multiplied, so a second call on the same record would scale shed, drain and grace twice.
  fight.tell = max_num(fight.tell, far.tell);
  fight.run_tell = max_num(fight.run_tell, far.tell);
  fight.linger = max_num(fight.linger, far.linger);
  fight.shed *= far.shed;
  fight.last_shed *= far.shed;
  fight.drain *= far.drain;
  fight.grace *= far.grace;
  fight.long_ = far.long_;
}

FightNumbers refresh_fight(const Tune& tune, const FightNumbers& old) {
  // `phases_on` is passed back as a plain on or off, so the choice made at set-up holds for the
  // whole fight even if the table's `phases` switch is edited meanwhile.
  FightNumbers fight = evaluate_fight(tune, old.difficulty, old.level, old.pattern, old.phase2,
                                      old.phases_on ? Phases::On : Phases::Off);
  if (old.profile) {
    fight.profile = old.profile;
    // A legend in its first phase fights by its table.
    if (!fight.phases_on || fight.phase2) apply_profile(fight, tune);
  }
  if (old.far) apply_far(fight, tune.far);
  fight.albino = old.albino;
  fight.far = old.far;
  return fight;
}

FightNumbers refight_with_pattern(const Tune& tune, const FightNumbers& fight, DartPattern pattern) {
  // Top, drain and keep depend on the pattern, so setting `pattern` alone would leave them stale;
  // the whole record is rebuilt instead.
  FightNumbers changed = fight;
  changed.pattern = pattern;
  return refresh_fight(tune, changed);
}

FightNumbers calm_fight_numbers() { return FightNumbers{}; }

}  // namespace kelvane
