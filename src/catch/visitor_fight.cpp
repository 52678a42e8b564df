/*
 * Chooses the numbers a wild visitor fights by and words them for the catch lab.
 * `visitor_catch_set_up` goes from species to dart row and rarity, then to a difficulty held under
 * the cap, and evaluates the fight; a dart personality and then the far numbers may be laid on
 * top. It also stores the personality and the far mark in the record, because `refresh_fight`
 * needs them to build the same fight again. The summaries rely on that refresh to show numbers
 * under the present tuning.
 */
#include "catch/visitor_fight.h"

#include <array>
#include <cmath>

#include <fmt/format.h>

#include "base/numeric.h"
#include "catch/catch_step.h"
#include "catch/fight_numbers.h"
#include "species/species_table.h"
#include "tuning/profiles.h"
#include "tuning/tune_text.h"

namespace kelvane {

namespace {

// A row with false is a calm species: it fights by the beginner's table at most, yet its pattern
// still picks the `Moves` table. The array size is written out, so it has to change along with the
// rows; too large a size would leave default rows at the end.
constexpr std::array<DartRow, 104> dart_rows{{
    {"kingfish", true, DartPattern::Dart},
    {"blue-tang", true, DartPattern::Zigzag},
    {"blue-gold-fusilier", true, DartPattern::Zigzag},
    {"sergeant-major", true, DartPattern::Zigzag},
    {"clownfish", true, DartPattern::Zigzag},
    {"threadfin-butterflyfish", true, DartPattern::Zigzag},
    {"dusky-flathead", true, DartPattern::Dive},
    {"sea-mullet", true, DartPattern::Glide},
    {"australian-salmon", true, DartPattern::Dart},
    {"emperor-angelfish", true, DartPattern::Zigzag},
    {"coral-trout", true, DartPattern::Double},
    {"lionfish", true, DartPattern::Glide},
    {"moorish-idol", true, DartPattern::Zigzag},
    {"mahi-mahi", true, DartPattern::Dart},
    {"yellowfin-tuna", true, DartPattern::Dart},
    {"great-barracuda", true, DartPattern::Double},
    {"giant-trevally", true, DartPattern::Double},
    {"barramundi", true, DartPattern::Double},
    {"yellow-boxfish", false, DartPattern::Glide},
    {"trout", true, DartPattern::Dart},
    {"whale-shark", true, DartPattern::Glide},
    {"great-white-shark", true, DartPattern::Double},
    {"sailfish", true, DartPattern::Dart},
    {"ocean-sunfish", false, DartPattern::Glide},
    {"leafy-sea-dragon", false, DartPattern::Glide},
    {"bumphead-parrotfish", true, DartPattern::Glide},
    {"napoleon-wrasse", true, DartPattern::Glide},
    {"yellow-tang", true, DartPattern::Dart},
    {"neon-tetra", true, DartPattern::Dart},
    {"atlantic-salmon", true, DartPattern::Dart},
    {"king-george-whiting", true, DartPattern::Dive},
    {"koi", false, DartPattern::Glide},
    {"lanternfish", true, DartPattern::Dive},
    {"blue-marlin", true, DartPattern::Dart},
    {"flying-fish", true, DartPattern::Dart},
    {"john-dory", true, DartPattern::Dive},
    {"mandarinfish", true, DartPattern::Zigzag},
    {"picasso-triggerfish", true, DartPattern::Zigzag},
    {"harlequin-tuskfish", true, DartPattern::Zigzag},
    {"murray-cod", true, DartPattern::Double},
    {"betta", false, DartPattern::Glide},
    {"anglerfish", true, DartPattern::Dive},
    {"coelacanth", true, DartPattern::Glide},
    {"achilles-tang", true, DartPattern::Dart},
    {"bicolor-angelfish", true, DartPattern::Zigzag},
    {"bluespine-unicornfish", true, DartPattern::Glide},
    {"bluestreak-cleaner-wrasse", true, DartPattern::Zigzag},
    {"clarks-anemonefish", true, DartPattern::Zigzag},
    {"copperband-butterflyfish", true, DartPattern::Zigzag},
    {"coral-beauty", true, DartPattern::Zigzag},
    {"firefish", false, DartPattern::Dart},
    {"flame-angelfish", true, DartPattern::Zigzag},
    {"longnose-hawkfish", true, DartPattern::Glide},
    {"lyretail-anthias", true, DartPattern::Zigzag},
    {"orchid-dottyback", true, DartPattern::Dart},
    {"powder-blue-tang", true, DartPattern::Dart},
    {"raccoon-butterflyfish", true, DartPattern::Zigzag},
    {"regal-angelfish", true, DartPattern::Glide},
    {"royal-gramma", true, DartPattern::Zigzag},
    {"sixline-wrasse", true, DartPattern::Zigzag},
    {"yellowtail-blue-damsel", true, DartPattern::Zigzag},
    {"albacore", true, DartPattern::Dart},
    {"atlantic-bluefin-tuna", true, DartPattern::Dart},
    {"atlantic-bonito", true, DartPattern::Dart},
    {"bigeye-trevally", true, DartPattern::Double},
    {"black-dragonfish", true, DartPattern::Zigzag},
    {"black-scabbardfish", true, DartPattern::Glide},
    {"cobia", true, DartPattern::Glide},
    {"fangtooth", true, DartPattern::Glide},
    {"hatchetfish", true, DartPattern::Dive},
    {"opah", true, DartPattern::Glide},
    {"orange-roughy", true, DartPattern::Glide},
    {"pilotfish", true, DartPattern::Zigzag},
    {"rainbow-runner", true, DartPattern::Dart},
    {"remora", true, DartPattern::Glide},
    {"skipjack-tuna", true, DartPattern::Dart},
    {"spanish-mackerel", true, DartPattern::Dart},
    {"viperfish", true, DartPattern::Dive},
    {"wahoo", true, DartPattern::Dart},
    {"swordfish", true, DartPattern::Dart},
    {"atlantic-cod", true, DartPattern::Glide},
    {"australian-herring", true, DartPattern::Dart},
    {"boesemans-rainbowfish", true, DartPattern::Dart},
    {"cardinal-tetra", true, DartPattern::Dart},
    {"discus", true, DartPattern::Glide},
    {"european-seabass", true, DartPattern::Double},
    {"freshwater-angelfish", true, DartPattern::Glide},
    {"golden-perch", true, DartPattern::Glide},
    {"goldfish", false, DartPattern::Glide},
    {"guppy", true, DartPattern::Zigzag},
    {"largemouth-bass", true, DartPattern::Double},
    {"luderick", true, DartPattern::Glide},
    {"red-mullet", true, DartPattern::Zigzag},
    {"sand-whiting", true, DartPattern::Dive},
    {"tailor", true, DartPattern::Double},
    {"tiger-barb", true, DartPattern::Zigzag},
    {"yellowfin-bream", true, DartPattern::Glide},
    {"zebra-danio", true, DartPattern::Dart},
    {"blacktip-reef-shark", true, DartPattern::Dart},
    {"whitetip-reef-shark", true, DartPattern::Glide},
    {"scalloped-hammerhead", true, DartPattern::Glide},
    {"nurse-shark", true, DartPattern::Dive},
    {"green-moray", true, DartPattern::Reverse},
    {"southern-rock-lobster", true, DartPattern::Tailflip},
}};

// A number of the numbers line: whole when it lies within 0.05 of a whole number, else one decimal.
std::string short_number(float value) {
  // 2.96 is within 0.05 of 3 and prints as "3", where one decimal would give "3.0"; 2.9 stays
  // "2.9". The saturating cast keeps a huge tuning value from overflowing the integer.
  const float whole = round_half_away(value);
  if (std::fabs(value - whole) <= 0.05f) return fmt::format("{}", saturate_cast<std::int64_t>(whole));
  return fmt::format("{:.1f}", value);
}

std::string numbers_text(const FightNumbers& fight) {
  return fmt::format("fill {} · darts {} · drain {} · grace {}", short_number(fight.fill), fight.darts,
                     short_number(fight.drain), short_number(fight.grace));
}

bool far_differs_from_shipped(const Tune& tune) {
  // The probe is the shipped tuning with only `far` swapped in, so edits elsewhere in the live
  // tuning cannot make this true.
  Tune probe = shipped_tune();
  probe.far = tune.far;
  return !compare_tunes(probe, shipped_tune());
}

}  // namespace

const DartRow* find_dart_row(std::string_view slug) {
  for (const DartRow& row : dart_rows) {
    // The first match wins, and the pointer leads into a constant table, so callers may keep it
    // for the life of the program.
    if (row.slug == slug) return &row;
  }
  return nullptr;
}

FightNumbers visitor_catch_set_up(const Tune& tune, const FightSetting& setting, std::size_t species_index,
                                  std::uint8_t cap) {
  const Phases phases = decide_phases(setting.playtest);
  const std::string_view slug = species(species_index).slug;
  const DartRow* row = find_dart_row(slug);
  const std::optional<Rarity> rarity = wild_rarity(species_index);
  // This return comes before the cap and the extras, so such a visitor gets neither a personality
  // nor far numbers.
  if (!row || !rarity) return evaluate_fight(tune, Difficulty::First, setting.level, DartPattern::Glide, false, phases);

  // Rarity codes start two below their difficulty: code 0 gives 2, Easy, and code 4 gives 6,
  // Fierce. `own` ignores calmness, and the capped test further down compares against it rather
  // than `table`, so a calm species under a low cap also loses its personality, though its
  // beginner's table was not lowered.
  const auto own = static_cast<std::uint8_t>(static_cast<std::uint8_t>(*rarity) + 2);
  const std::uint8_t table = row->darts ? own : static_cast<std::uint8_t>(Difficulty::Beginner);
  // `cap` is on the scale of the `Difficulty` values: an Epic visitor, 5, under a cap of 3 fights
  // as Medium, and a cap of 0 gives the First fight.
  const auto difficulty = static_cast<Difficulty>(std::min(table, cap));
  FightNumbers fight = evaluate_fight(tune, difficulty, setting.level, row->pattern, false, phases);

  // A visitor capped below its rarity's table fights that easier table plainly.
  const bool uncapped = cap >= own;
  const DartProfile* personality = find_dart_profile(dart_profiles(), slug);
  const std::uint64_t mode = setting.profiles_mode;
  // Mode 1 admits darting species only; mode 2 also admits a calm species if its personality is
  // marked calm. A mode above 2 admits none.
  const bool may_take = mode == 1 ? row->darts : mode == 2 && (row->darts || (personality && personality->calm));
  if (personality && personality->darts > 0 && mode != 0 && may_take && uncapped) {
    // The personality is stored even when it is not applied yet. A legend with phases starts in
    // its first phase and fights by its table; once `phase2` is set, `refresh_fight` finds the row
    // here and applies it.
    fight.profile = *personality;
    if (!fight.phases_on || fight.phase2) apply_profile(fight, tune);
  }
  // The far numbers do not depend on `profiles_mode`: the species' personality row only has to
  // carry the far mark. They go on after the personality so that they scale the shed it set.
  const bool tuning_in_force = setting.playtest || setting.tuning_named;
  if (uncapped && tuning_in_force && row->darts && personality && personality->far) {
    apply_far(fight, tune.far);
    fight.far = true;
  }
  return fight;
}

std::optional<FightSummary> fight_summary(const Tune& tune, const FightSubject& visitor, const Catch* current) {
  const FightNumbers& fight = *visitor.fight;
  FightSummary out;
  out.key = std::string(visitor.key);
  // A personality takes precedence over the rarity in the summary line, even while a first-phase
  // legend still fights by its table.
  if (fight.profile) {
    out.summary = fmt::format("{}: {} {}", fight.profile->slug, fight.profile->darts, shape_word(fight.profile->shape));
  } else if (visitor.rarity) {
    out.summary = fmt::format("{} {}", rarity_word(*visitor.rarity), pattern_word(fight.pattern));
  } else {
    return std::nullopt;
  }
  if (fight.far && far_differs_from_shipped(tune)) out.summary = fmt::format("{} · far darts", out.summary);
  if (current && current->key == visitor.key) {
    const std::uint64_t made = regular_darts_made(*current);
    // Extra darts can push the number made past the fight's count, so it is clamped before the
    // unsigned subtraction: 5 darts with 2 made leaves 3, and with 7 made leaves 0 instead of
    // wrapping.
    const std::uint64_t left = current->fight.darts - std::min(current->fight.darts, made);
    out.frost_line = fmt::format("frost {}% · darts left {}",
                                 saturate_cast<std::int64_t>(round_half_away(current->frost * 100.0f)), left);
  }
  // The stored record may predate a tuning edit, so the numbers and grace come from a refreshed
  // copy; the visitor's own record is left as it was.
  const FightNumbers fresh = refresh_fight(tune, fight);
  out.numbers = numbers_text(fresh);
  out.grace = fresh.grace;
  return out;
}

std::vector<FightSummary> collect_fight_summaries(const Tune& tune, std::span<const FightSubject> visitors,
                                                  const Catch* current) {
  std::vector<FightSummary> out;
  // Every lab fish is offered the same `current`, and the key check in `fight_summary` decides
  // which one gets a frost line. The result can be shorter than the list of lab fish, since one
  // without a summary is skipped.
  for (const FightSubject& visitor : visitors) {
    if (!visitor.lab_fish) continue;
    if (std::optional<FightSummary> summary = fight_summary(tune, visitor, current)) out.push_back(std::move(*summary));
  }
  return out;
}

}  // namespace kelvane
