/*
 * Starts shows by writing their state into the world: a figure goes into `world.arrangement`, a
 * murmuration into `world.murmuration`, and the chosen fish carry a `figure_slot` or a
 * `murmur_member`. Fish are picked as indices into `world.fish`, so such a list is stale once
 * extra fish have been added, because that reorders the vector. A figure replaces a running
 * murmuration, while a murmuration refuses to start over either kind of show. Extra fish are
 * recorded in `world.show_extras`, and that record is how they are found again when they must
 * leave.
 */
#include "school/show_starts.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <unordered_set>
#include <variant>

#include "base/hash.h"
#include "base/numeric.h"
#include "base/steady_math.h"
#include "catch/wild_pool.h"
#include "school/cast.h"
#include "school/figures.h"
#include "school/fish_scale.h"
#include "school/flock.h"
#include "school/membership.h"
#include "school/shows.h"
#include "school/swim_motion.h"
#include "school/visitor_motion.h"
#include "school/world.h"
#include "species/species_table.h"

namespace kelvane {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float two_pi = 2.0f * pi;
// The literal is split because `f` is a hex digit, so `\x1d` followed directly by `figure` would
// read as a longer escape. The length 7 is the one control byte plus six letters.
constexpr std::string_view extras_group{"\x1d" "figure", 7};

float fraction_of(std::uint64_t x) { return top24_fraction(splitmix64(x)); }

// What an extra fish costs of the show size: big fish cost more, up to a cap.
float extra_cost(const World& world, const Fish& fish) {
  // The cost runs from 1 to 3.24: a scale of 0.5 counts as 1 and costs 1, a scale of 1.5 costs
  // 2.25.
  const float s = clamp_num(size_scale(world, fish), 1.0f, 1.8f);
  return s * s;
}

// Answers indices, not pointers, so the list survives a reallocation of `world.fish` but not a
// change of its order.
std::vector<std::uint64_t> show_fish(const World& world) {
  std::vector<std::uint64_t> out;
  for (std::size_t i = 0; i < world.fish.size(); ++i) {
    if (takes_part_in_shows(world, world.fish[i])) out.push_back(i);
  }
  return out;
}

void rise_from_below(World& world, Fish& fish) {
  // Three draws are taken at one, two and three gammas past this state, and the state is then
  // moved on by three, so a later draw does not repeat them.
  const std::uint64_t s = world.rng_wander;
  const float w = world.width, h = world.height;
  // The heading lies within 0.6 rad of straight up, which is -pi/2 because y grows downwards. A
  // fraction of 0.5 gives exactly -pi/2, wrapped to 3 pi/2.
  fish.heading = rem_euclid(1.2f * fraction_of(s + 3 * splitmix_gamma) - 0.6f - pi / 2.0f, two_pi);
  fish.pos = {0.1f * w + 0.8f * w * fraction_of(s + splitmix_gamma),
              0.55f * h + 0.35f * h * fraction_of(s + 2 * splitmix_gamma)};
  fish.drawn = fish.pos;
  world.rng_wander = s + 3 * splitmix_gamma;
  fish.dir = {steady_cos(fish.heading), steady_sin(fish.heading)};
  fish.depth = -1.0f;
  fish.rising = true;
  // The motion is built from the heading, so it has to be set up again after the heading has
  // changed.
  fish.motion = init_swim_motion(fish.key, fish.heading, 95.0f, species(fish.species).gait == Gait::Walks);
}

// Rings of places round a legendary visitor, inner radius `r0`, at least 16 points of ring per
// place; neighbouring rings turn opposite ways at different speeds.
std::vector<FigurePlace> legend_rings(std::uint64_t slots, float r0) {
  const float need = 16.0f * static_cast<float>(slots);
  std::vector<float> radii;
  float around = 0.0f;
  // Rings are added 24 points apart until their circumferences hold all the places. For 100 places
  // and `r0` 200 the need is 1600: the first ring gives about 1257, so a second of radius 224 is
  // added.
  while (around < need) {
    radii.push_back(r0 + 24.0f * static_cast<float>(radii.size()));
    around += two_pi * radii.back();
  }
  float sum = 0.0f;
  for (const float r : radii) sum += r;
  static constexpr float spins[4] = {1.0f, -0.75f, 1.3f, -1.05f};
  std::vector<FigurePlace> places;
  std::uint64_t left = slots;
  for (std::size_t j = 0; j < radii.size(); ++j) {
    std::uint64_t count = left;
    if (j + 1 < radii.size()) {
      // Places are shared out by radius and the last ring takes what is left, so rounding loses
      // none. With radii 200 and 224, 100 places split into 47 and 53. The cap at `left` keeps the
      // unsigned subtraction from wrapping.
      const float share = std::round(static_cast<float>(slots) * radii[j] / sum);
      count = std::min(saturate_cast<std::uint64_t>(share), left);
    }
    left -= count;
    // Odd rings are turned by half a place, so their places start out between those of the rings
    // beside them.
    const float offset = j % 2 == 1 ? 0.5f : 0.0f;
    for (std::uint64_t m = 0; m < count; ++m) {
      const float a = (static_cast<float>(m) + offset) * two_pi / static_cast<float>(count);
      places.push_back({radii[j] * steady_cos(a), radii[j] * steady_sin(a), 0.0f, spins[j % 4]});
    }
  }
  return places;
}

}  // namespace

// Only sets the flag. `keep_arrangement` does the fading and, once the strength is gone, clears
// the slots and sends the extra fish away.
void release_arrangement(World& world) {
  if (world.arrangement) world.arrangement->released = true;
}

std::uint64_t start_arrangement(World& world, FigureRequest arrangement) {
  const auto* anchor_key = std::get_if<std::string>(&arrangement.anchor);
  std::optional<std::size_t> anchor_fish;
  Vec2 centre;
  if (anchor_key != nullptr) {
    const Fish* fish = find_fish(world, *anchor_key);
    if (fish == nullptr) return 0;
    // The anchor is turned into an index so that it can be struck from the candidates: the fish in
    // the middle must not be given a place on the figure.
    anchor_fish = static_cast<std::size_t>(fish - world.fish.data());
    centre = fish->pos;
  } else {
    const auto& point = std::get<FigureAnchorPoint>(arrangement.anchor);
    centre = {point.x, point.y};
  }
  std::vector<std::uint64_t> candidates = show_fish(world);
  if (anchor_fish) std::erase(candidates, *anchor_fish);
  // The refusals come before the first change to the world, so an answer of 0 leaves a running
  // show as it was.
  if (candidates.empty() || world.clear_centre) return 0;

  if (world.murmuration) {
    world.murmuration.reset();
    send_extras_away(world);
    // The murmuration's extra fish have just been marked as leaving, so they are dropped here or
    // they would take places and then swim off.
    std::erase_if(candidates, [&](std::uint64_t i) { return world.fish[i].leaving; });
  }
  world.visitor_murmur = false;
  for (Fish& fish : world.fish) {
    // Old slots index the previous figure's places and mean nothing in the new one.
    fish.figure_slot.reset();
    fish.murmur_member = {};
  }

  std::vector<Vec2> places;
  places.reserve(arrangement.places.size());
  for (std::size_t i = 0; i < arrangement.places.size(); ++i) {
    const FigurePlace& p = arrangement.places[i];
    // Each place is shifted in or out by its index; with `breathe` 0.12 the factor stays between
    // 0.88 and 1.12. These points serve only to match fish to places, and the stored figure keeps
    // its own.
    const float g = 1.0f + arrangement.breathe * steady_sin(2.4f * static_cast<float>(i));
    places.push_back(centre + Vec2{p.x, p.y} * g);
  }
  std::vector<Vec2> positions;
  positions.reserve(candidates.size());
  for (const std::uint64_t i : candidates) positions.push_back(world.fish[i].pos);
  const auto slots = assign_figure_points(positions, places);
  std::uint64_t placed = 0;
  for (std::size_t c = 0; c < candidates.size(); ++c) {
    world.fish[candidates[c]].figure_slot = slots[c];
    if (slots[c]) ++placed;
  }

  // The comparison guards an unsigned subtraction: 100 places and 60 candidates leave 40 missing,
  // 60 places and 100 candidates leave none.
  const std::uint64_t missing = places.size() > candidates.size() ? places.size() - candidates.size() : 0;
  // The extra fish get no slot here; `place_waiting_fish` seats them on a later pass. This call
  // reorders `world.fish`, so `candidates` must not be used after it.
  const std::uint64_t added = add_extra_fish(world, missing, candidates, anchor_key == nullptr);
  // Moved last, because `anchor_key` points into the request.
  world.arrangement = std::move(arrangement);
  return placed + added;
}

std::uint64_t add_extra_fish(World& world, std::uint64_t wanted, std::span<const std::uint64_t> models, bool rise) {
  if (models.empty()) return 0;
  std::uint64_t extras = 0;
  // The budget starts at the show size less the cost of every extra fish still in the tank,
  // including those on their way out. It may go below zero, and then none is added.
  float budget = world.show_size;
  for (const Fish& fish : world.fish) {
    if (!is_figure_key(fish.key)) continue;
    ++extras;
    budget -= extra_cost(world, fish);
  }
  const std::uint64_t room = world.fish.size() < most_school_fish ? most_school_fish - world.fish.size() : 0;
  const std::uint64_t extra_room = extras < most_extra_fish ? most_extra_fish - extras : 0;
  // The tightest limit wins: with 40 wanted, 500 free in the school and 230 extras present, only
  // 10 may come.
  const std::uint64_t count = std::min({wanted, room, extra_room});

  std::uint64_t added = 0;
  for (std::uint64_t g = 0; g < count; ++g) {
    // Models are used in turn, so with three of them the fourth extra copies the first again. The
    // reference points into `world.fish` and may dangle once `spawn_fish` grows it, so everything
    // needed from it is copied into the record before that.
    const Fish& model = world.fish[models[g % models.size()]];
    CastFish record = new_cast_fish(std::string(extras_group), std::to_string(world.extras_added), std::nullopt,
                                    model.palette, false);
    record.species = model.species;
    record.variant = model.variant;
    spawn_fish(world, record, false);
    // The cost needs a real fish to measure, so it is spawned first and taken back if too dear.
    // That ends the loop even if a later model would have been cheaper.
    const float cost = extra_cost(world, world.fish.back());
    if (budget < cost) {
      world.fish.pop_back();
      break;
    }
    // The counter names the next extra fish, so it moves on only when one is kept.
    world.extras_added += 1;
    if (rise) rise_from_below(world, world.fish.back());
    world.show_extras.push_back(std::move(record));
    budget -= cost;
    ++added;
  }
  // Herders are moved behind the other fish, with the order otherwise unchanged. Indices taken
  // before this may now name different fish.
  std::stable_partition(world.fish.begin(), world.fish.end(), [](const Fish& f) { return !f.herder; });
  return added;
}

void send_extras_away(World& world) {
  std::unordered_set<std::string_view> keys;
  for (const CastFish& extra : world.show_extras) keys.insert(extra.key);
  for (Fish& fish : world.fish) {
    if (keys.contains(fish.key)) fish.leaving = true;
  }
  // Cleared only after the loop, since `keys` holds views into these records.
  world.show_extras.clear();
}

bool start_murmuration(World& world) {
  if (world.murmuration || world.arrangement) return false;
  const std::vector<std::uint64_t> members = show_fish(world);
  if (members.size() < 8 || world.clear_centre) return false;
  std::vector<Vec2> positions;
  std::vector<float> jitters;
  Vec2 sum;
  for (const std::uint64_t i : members) {
    positions.push_back(world.fish[i].pos);
    jitters.push_back(world.fish[i].jitter);
    sum += world.fish[i].pos;
  }
  const std::vector<SheetPlace> places = murmuration_sheet(positions, jitters);
  // The sheet's places are read in the order of `members`, the same order in which the positions
  // and jitters were collected.
  for (std::size_t k = 0; k < members.size(); ++k) {
    world.fish[members[k]].murmur_member = {true, places[k].u, places[k].v};
  }
  // One draw sets both the swing and the phase: 0.25 gives a swing of -1 and a phase of pi/2.
  const float u = splitmix_draw(world.rng_shows);
  Murmuration m;
  m.start_centre = sum / static_cast<float>(members.size());
  m.members = members.size();
  m.swing = u < 0.5f ? -1.0f : 1.0f;
  m.phase = two_pi * u;
  world.murmuration = m;
  return true;
}

void start_murmuration_show(World& world) {
  const std::vector<std::uint64_t> members = show_fish(world);
  if (members.empty() || world.murmuration || world.arrangement || world.clear_centre) return;
  // Schools of 23 or fewer are topped up, so 10 members ask for 26 more, while 24 are left as they
  // are. `members` is stale afterwards, and `start_murmuration` collects its own list.
  if (members.size() <= 23) add_extra_fish(world, 36 - members.size(), members, true);
  if (start_murmuration(world)) {
    world.last_show = {LastShowKind::Murmuration, 0};
  } else {
    // The limits may have let in too few fish to reach 8, so those that did come are sent away
    // again.
    send_extras_away(world);
  }
}

void react_to_rare_visitor(World& world, const RareVisitor& visitor, float ring_size) {
  const std::uint64_t size = world.legend_ring_size;
  const std::uint64_t n = show_fish(world).size();
  if (visitor.rarity == Rarity::Legendary && size >= 1 && size <= 3 && !world.fish.empty() && n >= 8 &&
      !world.arrangement && !world.clear_centre) {
    static constexpr float share[3] = {0.24f, 0.32f, 0.42f};
    const float near = visitor_near_distance(world, visitor.key);
    // The inner radius is a share of the tank's shorter side, but never less than the visitor's
    // clearance. At size 2 in a tank of 1600 by 900 the share is 288. The bounds tested on `size`
    // keep the table index in range.
    const float r0 = max_num(share[size - 1] * min_num(world.width, world.height), ring_size + near + 40.0f + 60.0f);
    const float u = splitmix_draw(world.rng_shows);
    FigureRequest rings;
    rings.places = legend_rings(std::max<std::uint64_t>(n, 100), r0);
    rings.anchor = visitor.key;
    // Dividing by the radius makes wide rings turn more slowly: 300 gives 0.5 and 500 gives 0.3,
    // with the sign drawn at random.
    rings.spin = (u < 0.5f ? -150.0f : 150.0f) / r0;
    rings.breathe = 0.12f;
    rings.hold = 20.0f;
    if (start_arrangement(world, std::move(rings)) > 0) return;
  }
  // Reached also when the rings were refused. The flag lets `keep_murmuration` fade the show once
  // the visitor is gone.
  if (start_murmuration(world)) world.visitor_murmur = true;
}

std::vector<FormationRow> formation_rows(const World& world) {
  const ShowEnvelopes envelopes = show_envelopes(world);
  // The stronger show alone decides, not the sum: envelopes of 0.3 and 0.8 leave 0.2.
  const float visible = 1.0f - max_num(envelopes.murmuration, envelopes.arrangement);
  std::vector<std::uint64_t> counts(world.groups.size(), 0);
  for (const Fish& fish : world.fish) {
    if (fish.group < counts.size() && takes_part_in_shows(world, fish)) ++counts[fish.group];
  }
  std::vector<FormationRow> rows;
  for (std::size_t g = 0; g < world.group_moves.size() && g < world.groups.size(); ++g) {
    const GroupMove& move = world.group_moves[g];
    const float weight = move.level * visible;
    // A formation needs at least five fish taking part and a weight that is not almost nothing.
    if (weight >= 0.01f && counts[g] > 4) rows.push_back({move.kind, move.param, world.groups[g], weight});
  }
  return rows;
}

}  // namespace kelvane
