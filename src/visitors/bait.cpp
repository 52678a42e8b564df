/*
 * Runs the bait clocks once a frame and applies the player's and tester's actions to the same
 * BaitHolder. A frame's elapsed time becomes whole bait milliseconds that drive both the chest
 * countdown and the session clock, and a frame reports at most one event. Worm rolls and chest
 * clocks draw from one random stream, so each draw shifts the later ones. Whatever can start or
 * end a session must be followed by set_session_flag, which tells the wild state whether bait
 * holds its clock.
 */
#include "visitors/bait.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/hash.h"
#include "base/numeric.h"
#include "base/program_line.h"
#include "visitors/visitor_clock.h"

namespace kelvane {

namespace {

std::size_t index(WormKind kind) { return static_cast<std::size_t>(kind); }

// 49 in 300 for each of the first six kinds, 6 in 300 for Golden.
WormKind roll_kind(std::uint64_t& stream) {
  stream += splitmix_gamma;
  // r / 49 maps 0 to 48 to kind 0, 49 to 97 to kind 1, and so on up to 293, which gives 5; 294 to
  // 299 are Golden.
  const std::uint64_t r = splitmix64(stream) % 300;
  return r >= 294 ? WormKind::Golden : static_cast<WormKind>(r / 49);
}

void add_worm(BaitState& state, WormKind kind) {
  std::uint32_t& count = state.held[index(kind)];
  // At the cap a further worm is lost and the count stays put.
  count = std::min(count + 1, most_worms);
}

bool usable(const WildState& wild) { return wild.early_count >= early_arrivals && wild.early_classes.empty(); }

// The same room test the visitor clock makes before it brings a worm's visitor.
bool can_come(const WildState& wild) {
  // While this is false the session clock stands still. With a bank, room means a free place in
  // it; without one, the tank must hold neither visitors nor released fish.
  if (!usable(wild) || !wild.player_active || wild.holding || wild.burst.active || wild.draw.pool.empty())
    return false;
  if (wild.bank) return wild.bank->size() < most_banked;
  return wild.visitors.empty() && wild.released.empty();
}

void set_session_flag(const BaitHolder& holder, WildState& wild) {
  wild.paused_by_bait = holder.state.session_kind.has_value() && usable(wild);
}

std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
  return b > std::numeric_limits<std::uint64_t>::max() - a ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

// The clock speed's steps: 1, 10, 60; a speed off the list counts as 1.
std::uint32_t step_speed(std::uint32_t speed, bool faster) {
  if (faster) return speed == 1 ? 10 : (speed == 10 || speed == 60) ? 60 : 10;
  return speed == 60 ? 10 : 1;
}

}  // namespace

BaitHolder new_bait_holder(const BaitState& state, std::uint64_t run_seed, BaitStore* file) {
  BaitHolder holder;
  holder.file = file;
  holder.state = state;
  holder.random = run_seed ^ bait_seed_mix;
  return holder;
}

void save_bait(BaitHolder& holder) {
  // Reset even when the write fails, so the timed save waits a full interval before trying again
  // instead of writing on each frame.
  holder.unsaved = 0;
  if (holder.off || !holder.file) return;
  if (auto saved = holder.file->write(holder.state); !saved)
    holder.file->say(program_line("could not save the bait: " + saved.error().message));
}

BaitOutcome step_bait(BaitHolder& holder, float frame_seconds, bool player_present, WildState& wild,
                      const Tune& tune) {
  if (holder.off) return {};
  BaitState& state = holder.state;
  BaitOutcome outcome;
  if (player_present) {
    // The fraction carries over so that short frames lose no time: 16.6 ms counts as 16 and leaves
    // 0.6, and the next 16.6 ms makes 17.2, which counts as 17. A negative frame time counts as 0.
    const double m = holder.clock_speed * static_cast<double>(max_num(frame_seconds, 0.0f)) * 1000.0 + holder.fraction;
    const double whole = std::trunc(m);
    holder.fraction = m - whole;
    const std::uint64_t d = saturate_cast<std::uint64_t>(whole);

    bool session_moved = false;
    bool visitor_due = false;
    if (state.session_kind && can_come(wild)) {
      const std::uint64_t reached = saturating_add(state.session_clock, d);
      visitor_due = reached >= session_minute_ms;
      // Time past the minute is dropped: 59,990 + 16 stops at 60,000.
      const std::uint64_t clock = std::min(reached, session_minute_ms);
      session_moved = clock != state.session_clock;
      state.session_clock = clock;
    }
    bool chest_moved = false;
    if (!state.chest_waiting) {
      // Testing against `d` first keeps the unsigned subtraction below from wrapping. The next
      // clock is drawn now but does not run until the waiting chest is opened.
      if (state.chest_clock <= d) {
        state.chest_waiting = true;
        state.chest_clock = fresh_chest_clock(holder.random);
        outcome.event = BaitEvent::ChestAppeared;
        chest_moved = true;
      } else {
        state.chest_clock -= d;
        chest_moved = d > 0;
      }
    }
    if (chest_moved || session_moved) holder.unsaved = saturating_add(holder.unsaved, d);

    // The chest goes first. A visitor due in the same frame is not lost, since the session clock
    // stays at the full minute and is due again once there is room.
    if (outcome.event == BaitEvent::ChestAppeared) {
      save_bait(holder);
    } else if (visitor_due) {
      // Taken before the last visit clears `session_kind`. A session has at least one visit left,
      // as Use sets ten and the reader refuses 0, so the decrement below cannot wrap.
      const VisitorRequest request = request_for_kind(*state.session_kind);
      state.session_clock = 0;
      if (--state.visits_left == 0) state.session_kind.reset();
      save_bait(holder);
      // The visit counts even when the draw brings nobody.
      visitor_from_bait(wild, tune, request);
      outcome.event = BaitEvent::VisitorBrought;
    }
    // Scaling by the speed keeps this at about one real minute: at speed 60 it is 3,600,000 bait
    // ms.
    if (holder.unsaved >= holder.clock_speed * session_minute_ms) save_bait(holder);
  }
  set_session_flag(holder, wild);
  return outcome;
}

BaitOutcome bait_action(BaitHolder& holder, std::uint8_t code, std::uint8_t parameter, WildState& wild) {
  if (holder.off || code > static_cast<std::uint8_t>(BaitOp::ClockSpeed)) return {};
  BaitState& state = holder.state;
  BaitOutcome outcome;
  switch (static_cast<BaitOp>(code)) {
    case BaitOp::Use:
    case BaitOp::UseAsPlain: {
      if (parameter >= worm_kind_count) return {};
      const WormKind kind = static_cast<WormKind>(parameter);
      // A refused use spends no worm and saves nothing; a running session cannot be replaced.
      if (!usable(wild) || state.held[index(kind)] == 0 || state.session_kind) return {};
      --state.held[index(kind)];
      state.session_clock = 0;
      state.visits_left = session_visits;
      // UseAsPlain still spends a worm of the chosen kind, but the session runs as Plain.
      state.session_kind = static_cast<BaitOp>(code) == BaitOp::Use ? kind : WormKind::Plain;
      outcome = {BaitEvent::WormUsed, state.session_kind};
      break;
    }
    case BaitOp::OpenChest:
      if (state.chest_waiting) {
        state.chest_waiting = false;
        const WormKind found = roll_kind(holder.random);
        add_worm(state, found);
        outcome = {BaitEvent::ChestOpened, found};
      }
      break;
    case BaitOp::GiveWorm:
      add_worm(state, roll_kind(holder.random));
      break;
    case BaitOp::DropChest:
      state.chest_waiting = true;
      outcome.event = BaitEvent::ChestAppeared;
      break;
    case BaitOp::ClockSpeed:
      // The parameter's low bit picks the direction, 1 being faster. Returns without saving, as
      // the speed is not part of BaitState.
      holder.clock_speed = step_speed(holder.clock_speed, (parameter & 1) != 0);
      return {};
  }
  save_bait(holder);
  set_session_flag(holder, wild);
  return outcome;
}

BaitView bait_view(const BaitHolder& holder, const WildState& wild) {
  const BaitState& state = holder.state;
  // Filled by position, so the order must follow BaitView's fields.
  return BaitView{state.session_clock, state.visits_left, state.session_kind, state.chest_clock, state.held,
                  state.chest_waiting, holder.clock_speed, usable(wild), can_come(wild)};
}

}  // namespace kelvane
