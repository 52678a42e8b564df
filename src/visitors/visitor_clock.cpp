/*
 * Decides when wild visitors come and go. visitor_tick, run once a frame, ages the visitors,
 * removes those whose stay is over, then lets in the next from a burst, from the released queue or
 * from the countdown. A visitor that falls due goes into the bank if bank mode is on, else into
 * the held queue during a hold, else straight into the tank. Releasing the bank moves it to the
 * released queue, and ending a hold spreads the held queue over a burst. The random waits come
 * from stream_a of the draw state.
 */
#include "visitors/visitor_clock.h"

#include <algorithm>
#include <utility>

#include "base/hash.h"
#include "collection/collection.h"
#include "species/variants.h"
#include "visitors/visitor_life.h"

namespace kelvane {

namespace {

constexpr std::uint64_t stream_b_mix = 0x6D6F72706873ULL;

// For u from 0 to 1 this gives 20 to 70 seconds, and the regular wait 900 to 1500.
float early_wait(float u) { return u * 50.0f + 20.0f; }
float regular_wait(float u) { return u * 600.0f + 900.0f; }

bool bring_front(WildState& state, const Tune& tune, std::deque<QueuedVisitor>& queue) {
  if (queue.empty()) return false;
  // A copy, because the pop destroys the queue's own element before bring_visitor uses it.
  const QueuedVisitor front = queue.front();
  queue.pop_front();
  bring_visitor(state, tune, front.entry, front.arrival);
  return true;
}

// Leaving on its own: Regular, not albino, not practice, not being worked on, its stay used up.
bool expire_visitors(WildState& state) {
  const auto before = state.visitors.size();
  std::erase_if(state.visitors, [&](const Visitor& v) {
    return v.arrival == ArrivalClass::Regular && v.entry.variant != Variant::Albino && !v.practice &&
           std::ranges::find(state.held_names, v.fish.name) == state.held_names.end() && v.stay_clock >= v.stay;
  });
  return state.visitors.size() != before;
}

bool step_burst(WildState& state, const Tune& tune, float frame_seconds) {
  Burst& burst = state.burst;
  if (!burst.active || !state.player_active) return false;
  burst.remaining -= frame_seconds;
  burst.timer -= frame_seconds;
  bool brought = false;
  // The timer goes on falling while the tank is occupied, so an overdue visitor comes as soon as
  // it is free. Adding the interval, rather than setting it, keeps the planned rhythm.
  if (burst.timer <= 0.0f && !state.bank && state.released.empty() && state.visitors.empty()) {
    brought = bring_front(state, tune, state.held);
    burst.timer += burst.interval;
  }
  // When the window closes with visitors still held, they stay queued and due_arrival brings them
  // one to a countdown.
  burst.active = !state.held.empty() && burst.remaining > 0.0f;
  return brought;
}

// Whether an arrival fell due this frame.
bool run_countdown(WildState& state, float frame_seconds) {
  if (state.paused_by_bait || !state.player_active) return false;
  // A full bank or held queue stops the countdown where it stands, and it goes on once there is
  // room.
  if (state.bank && state.bank->size() >= most_banked) return false;
  if (state.holding && state.held.size() >= most_held) return false;
  if (!state.bank && !state.holding && (!state.visitors.empty() || !state.released.empty())) {
    // Once the early visitors have come, the wait runs from the last arrival and a due visitor
    // comes as soon as the tank is free.
    if (state.early_count >= early_arrivals && state.clock_mode == ClockMode::Real) {
      state.countdown = std::max(state.countdown - frame_seconds, 0.0f);
    }
    return false;
  }
  state.countdown -= frame_seconds;
  // Stays true on later frames until the countdown is reset, so an arrival for which no visitor
  // could be chosen is tried again next frame.
  return !(state.countdown > 0.0f);
}

bool due_arrival(WildState& state, const Tune& tune) {
  // Visitors left over from a hold go before a newly chosen one and keep the arrival class they
  // were queued with.
  if (!state.bank && !state.holding && !state.burst.active && !state.held.empty()) {
    visitor_clock_reset(state);
    return bring_front(state, tune, state.held);
  }
  const auto chosen = choose_visitor(state.draw, VisitorRequest{});
  if (!chosen) return false;
  const VisitorEntry entry = visitor_entry(state.draw, *chosen);
  // The class comes from the count before this arrival, and the reset below uses the count after
  // it, so the last early visitor is followed by a regular wait.
  const ArrivalClass arrival = class_for_early_count(state.early_count);
  state.early_count = std::min(state.early_count + 1, early_arrivals);
  visitor_clock_reset(state);
  if (state.bank) {
    state.bank->push_back(entry);
    // Early visitors are banked ahead of regular ones, so their classes are enough: release_bank
    // pairs them with the bank's entries from the front. The false here means that nothing entered
    // the tank.
    if (arrival != ArrivalClass::Regular) state.early_classes.push_back(arrival);
    return false;
  }
  if (state.holding) {
    state.held.push_back({entry, arrival});
    return false;
  }
  bring_visitor(state, tune, entry, arrival);
  return true;
}

std::string entry_key(const VisitorEntry& entry) { return variant_key(entry.species, entry.variant); }

}  // namespace

std::uint64_t wild_seed(std::uint64_t start_nanos, std::uint64_t seed) { return start_nanos ^ seed; }

WildState new_wild_state(WildPool pool, const WildStart& start, const Tune& tune) {
  WildState state;
  state.draw.stream_a = start.seed + splitmix_gamma;
  const float u = splitmix_draw(state.draw.stream_a);
  state.countdown = start.saved_early_count < early_arrivals ? early_wait(u) : regular_wait(u);
  state.draw.stream_b = start.seed ^ stream_b_mix;
  state.early_count = std::min(start.saved_early_count, early_arrivals);
  state.catch_count = start.catch_count;
  state.fight_setting = start.fight_setting;
  // The slugs are looked up before the next line moves the pool away. restore_visitors comes last
  // because it reads the pool, real_only and the early count.
  state.draw.legends_seen = legends_from_slugs(start.legends_seen, pool);
  state.draw.pool = std::move(pool);
  state.draw.real_only = start.real_only;
  restore_visitors(state, tune, start.bank_mode, start.banked);
  return state;
}

void visitor_clock_reset(WildState& state) {
  // A fixed wait returns without drawing, so stream_a does not advance.
  if (state.clock_mode == ClockMode::Fixed) {
    state.countdown = static_cast<float>(state.fixed_seconds);
    return;
  }
  const float u = splitmix_draw(state.draw.stream_a);
  state.countdown = state.early_count < early_arrivals ? early_wait(u) : regular_wait(u);
}

// In Real mode, once the early visitors have come, the countdown is left alone: it has been
// running since the last arrival, and a reset would lengthen the wait.
void rearm_visitor_clock(WildState& state) {
  if (state.early_count < early_arrivals || state.clock_mode == ClockMode::Fixed) visitor_clock_reset(state);
}

bool visitor_tick(WildState& state, const Tune& tune, float frame_seconds) {
  // Stays stand still while the bank is on, during a hold and while the player is inactive; a
  // visitor being worked on does not age either.
  if (!state.bank && !state.holding && state.player_active) {
    for (Visitor& visitor : state.visitors) {
      if (std::ranges::find(state.held_names, visitor.fish.name) == state.held_names.end()) {
        visitor.stay_clock += frame_seconds;
      }
    }
  }
  const bool left = expire_visitors(state);
  bool arrived = false;
  if (left && state.visitors.empty() && !state.burst.active) {
    rearm_visitor_clock(state);
  } else {
    arrived = step_burst(state, tune, frame_seconds);
  }
  // The call stands before "|| arrived" here and below, since the other way round an earlier
  // arrival would skip it.
  if (state.visitors.empty()) arrived = bring_front(state, tune, state.released) || arrived;
  if (run_countdown(state, frame_seconds)) arrived = due_arrival(state, tune) || arrived;
  return left || arrived;
}

bool visitor_from_bait(WildState& state, const Tune& tune, const VisitorRequest& request) {
  // Bait does nothing until the early visitors have come and their banked classes have been
  // released, nor during a hold or burst.
  if (state.early_count < early_arrivals || !state.early_classes.empty() || !state.player_active ||
      state.holding || state.burst.active || state.draw.pool.empty()) {
    return false;
  }
  if (!state.bank) {
    if (!state.visitors.empty() || !state.released.empty()) return false;
    // A visitor still held from earlier answers the bait first, whatever was requested.
    if (bring_front(state, tune, state.held)) return true;
  } else if (state.bank->size() >= most_banked) {
    return false;
  }
  const auto chosen = choose_visitor(state.draw, request);
  if (!chosen) return false;
  const VisitorEntry entry = visitor_entry(state.draw, *chosen);
  if (state.bank) {
    state.bank->push_back(entry);
  } else {
    bring_visitor(state, tune, entry, ArrivalClass::Regular);
  }
  return true;
}

void release_bank(WildState& state, const Tune& tune) {
  // Takes the classes and empties the list in one go. With 2 classes and 5 banked entries, the
  // first two keep theirs and the other three become Regular.
  std::vector<ArrivalClass> classes = std::exchange(state.early_classes, {});
  std::size_t next_class = 0;
  // Releasing with bank mode off has nothing to release and must not turn bank mode on.
  if (state.bank) {
    for (const VisitorEntry& entry : *state.bank) {
      const ArrivalClass arrival = next_class < classes.size() ? classes[next_class++] : ArrivalClass::Regular;
      state.released.push_back({entry, arrival});
    }
    state.bank->clear();
  }
  // One visitor comes at once if the tank is empty; visitor_tick brings the others as it empties
  // again.
  if (state.visitors.empty()) bring_front(state, tune, state.released);
}

void set_bank_mode(WildState& state, const Tune& tune, bool on) {
  if (on) {
    if (!state.bank) state.bank = std::vector<VisitorEntry>{};
    return;
  }
  // Must come before the reset, which would destroy the entries still banked.
  release_bank(state, tune);
  state.bank.reset();
}

void set_visitor_clock(WildState& state, ClockMode mode, std::uint32_t seconds) {
  state.clock_mode = mode;
  state.fixed_seconds = seconds;
  visitor_clock_reset(state);
}

// Steps along Real, 15 and 60 seconds, stopping at both ends. Values in between go to the nearest
// step in that direction: from 30, forward gives 60 and back gives 15. Going back to Real keeps
// the seconds.
ClockSetting step_visitor_clock(ClockSetting now, bool forward) {
  const bool fixed = now.mode == ClockMode::Fixed;
  if (forward) {
    if (!fixed || now.seconds < 15) return {ClockMode::Fixed, 15};
    if (now.seconds < 60) return {ClockMode::Fixed, 60};
    return now;
  }
  if (!fixed) return now;
  if (now.seconds > 60) return {ClockMode::Fixed, 60};
  if (now.seconds > 15) return {ClockMode::Fixed, 15};
  return {ClockMode::Real, now.seconds};
}

void set_visitor_stay(WildState& state, std::optional<float> seconds) {
  // Visitors already in the tank are judged by their own stay, which this leaves unchanged.
  state.base_stay = seconds.value_or(base_stay_seconds);
}

void drop_all_visitors(WildState& state) {
  // The held and released queues are not touched, so those visitors can still come.
  state.visitors.clear();
  if (!state.burst.active) rearm_visitor_clock(state);
}

void hold_arrivals(WildState& state) {
  state.holding = true;
  // Visitors a stopped burst had not yet brought stay held, and count towards the next one.
  state.burst.active = false;
}

void end_hold(WildState& state, float window_seconds) {
  state.holding = false;
  Burst& burst = state.burst;
  burst.active = !state.held.empty();
  burst.remaining = window_seconds;
  // Three held over a 30 second window give an interval of 10 and, with the first after half of
  // that, arrivals at 5, 15 and 25 seconds. The 1 avoids dividing by zero when none are held.
  burst.interval = state.held.empty() ? 1.0f : window_seconds / static_cast<float>(state.held.size());
  burst.timer = burst.interval / 2.0f;
}

void start_over_visitors(WildState& state) {
  state.early_count = 0;
  state.catch_count = 0;
  state.draw.legends_seen.clear();
  if (state.clock_mode == ClockMode::Fixed) {
    state.countdown = static_cast<float>(state.fixed_seconds);
  } else {
    state.countdown = early_wait(splitmix_draw(state.draw.stream_a));
  }
}

void restore_visitors(WildState& state, const Tune& tune, bool bank_mode, std::span<const std::string> saved_keys) {
  std::vector<VisitorEntry> restored;
  for (const std::string& key : saved_keys) {
    const auto parsed = parse_species_key(key);
    const auto index = parsed ? find_species(parsed->slug) : std::nullopt;
    const bool wild = index && std::ranges::find(state.draw.pool, *index, &WildSpecies::species) != state.draw.pool.end();
    if (!wild) {
      // Keys that name no species of this pool are set aside, and banked_keys writes them out
      // again unchanged.
      state.kept_keys.push_back(key);
      continue;
    }
    // Goes on rather than stopping, so that unknown keys later in the list are still kept.
    if (restored.size() >= most_banked) continue;
    restored.push_back({*index, real_variant(parsed->variant, state.draw.real_only)});
  }
  state.early_classes.clear();
  if (state.early_count < early_arrivals) {
    const auto count = static_cast<std::uint32_t>(restored.size());
    // The restored entries are taken as the latest early arrivals: with a count of 3, still short
    // of the early total, and 2 restored, n runs over 1 and 2.
    for (std::uint32_t n = state.early_count > count ? state.early_count - count : 0; n < state.early_count; ++n) {
      state.early_classes.push_back(class_for_early_count(n));
    }
  }
  state.bank = std::move(restored);
  // The bank is filled first in either mode; with bank mode off this releases it, so the saved
  // visitors queue up for the tank.
  if (!bank_mode) set_bank_mode(state, tune, false);
  // Cleared last, so nothing logged during the restore remains.
  state.arrival_log.clear();
}

std::vector<std::string> banked_keys(const WildState& state) {
  std::vector<std::string> keys;
  if (state.bank) {
    for (const VisitorEntry& entry : *state.bank) keys.push_back(entry_key(entry));
  }
  keys.insert(keys.end(), state.kept_keys.begin(), state.kept_keys.end());
  for (const QueuedVisitor& queued : state.held) keys.push_back(entry_key(queued.entry));
  const std::size_t banked = state.bank ? state.bank->size() : 0;
  // The space the bank leaves, shared by the visitors in the tank and then the released queue. The
  // minimum keeps the unsigned subtraction from wrapping. Kept keys and held visitors are written
  // without using up any of it.
  std::size_t room = most_banked - std::min(banked, most_banked);
  for (const Visitor& visitor : state.visitors) {
    if (visitor.practice || room == 0) continue;
    keys.push_back(entry_key(visitor.entry));
    --room;
  }
  for (const QueuedVisitor& queued : state.released) {
    if (room == 0) break;
    keys.push_back(entry_key(queued.entry));
    --room;
  }
  return keys;
}

}  // namespace kelvane
