/*
 * Drives the bait rules through a holder whose saves land in memory and a wild state far enough
 * along for worms to work. Player actions go through bait_action and passing time through
 * step_bait; both take the holder and the wild state, and the tests then read the outcome, the
 * holder, the store and the wild state. The view is checked last, as a reading of the same two
 * states.
 */
#include "visitors/bait.h"

#include <gtest/gtest.h>

#include "visitors/visitor_clock.h"

namespace kelvane {
namespace {

std::size_t at(WormKind kind) { return static_cast<std::size_t>(kind); }
// Codes reach bait_action as raw bytes, which lets a test also send a bare number such as 9.
std::uint8_t op(BaitOp code) { return static_cast<std::uint8_t>(code); }
std::uint8_t k(WormKind kind) { return static_cast<std::uint8_t>(kind); }

// Keeps each state it is given, so a test can count saves. With broken set, write fails and
// records nothing, which exercises the path for a failed save.
struct MemoryStore final : BaitStore {
  std::vector<BaitState> saved;
  std::vector<std::string> lines;
  bool broken = false;
  Status write(const BaitState& state) override {
    if (broken) return fail("/p/bait: No space left on device");
    saved.push_back(state);
    return {};
  }
  void say(std::string_view line) override { lines.emplace_back(line); }
};

// The first three arrivals are behind the player, so worms can be used.
WildState wild_after_three() {
  WildStart start;
  start.seed = 11;
  start.saved_early_count = 3;
  return new_wild_state(builtin_wild_pool(), start, shipped_tune());
}

// The store is declared before the holder because the holder is built with its address. For the
// same reason a Bait must stay where it was made: a copy's holder would still save into the first
// one's store.
struct Bait {
  MemoryStore store;
  BaitHolder holder;
  WildState wild = wild_after_three();
  explicit Bait(BaitState state = {}) : holder(new_bait_holder(state, 5, &store)) {}
  BaitOutcome act(BaitOp code, std::uint8_t parameter = 0) { return bait_action(holder, op(code), parameter, wild); }
  BaitOutcome step(float dt, bool present = true) { return step_bait(holder, dt, present, wild, shipped_tune()); }
};

BaitState holding(WormKind kind, std::uint32_t count) {
  BaitState state;
  // Ten million milliseconds is well beyond the longest run here, 660 seconds, so no chest comes
  // due by accident.
  state.chest_clock = 10000000;
  state.held[at(kind)] = count;
  return state;
}

TEST(Bait, UsingAWormStartsASessionOnce) {
  Bait bait(holding(WormKind::Reef, 3));
  // One use takes a single worm, 3 to 2, grants ten visits, saves once and marks the wild state as
  // paused.
  EXPECT_EQ(bait.act(BaitOp::Use, k(WormKind::Reef)), (BaitOutcome{BaitEvent::WormUsed, WormKind::Reef}));
  EXPECT_EQ(bait.holder.state.held[at(WormKind::Reef)], 2u);
  EXPECT_EQ(bait.holder.state.visits_left, 10u);
  EXPECT_EQ(bait.holder.state.session_kind, WormKind::Reef);
  EXPECT_EQ(bait.store.saved.size(), 1u);
  EXPECT_TRUE(bait.wild.paused_by_bait);
  // While a session runs, another use gives the empty outcome and costs no worm.
  EXPECT_EQ(bait.act(BaitOp::Use, k(WormKind::Reef)), BaitOutcome{});
  EXPECT_EQ(bait.holder.state.held[at(WormKind::Reef)], 2u);
}

TEST(Bait, WhatDoesNothing) {
  Bait none(holding(WormKind::Plain, 0));
  EXPECT_EQ(none.act(BaitOp::Use, k(WormKind::Plain)), BaitOutcome{});
  Bait early(holding(WormKind::Plain, 1));
  // Two arrivals are one short of the three a worm needs.
  early.wild.early_count = 2;
  EXPECT_EQ(early.act(BaitOp::Use, k(WormKind::Plain)), BaitOutcome{});
  Bait past_golden(holding(WormKind::Plain, 1));
  // Bytes that name no kind or no action must give the empty outcome before they are used as an
  // index into held. The state comparison below shows that nothing was spent.
  EXPECT_EQ(past_golden.act(BaitOp::Use, 7), BaitOutcome{});
  EXPECT_EQ(past_golden.act(BaitOp::UseAsPlain, 200), BaitOutcome{});
  EXPECT_EQ(bait_action(past_golden.holder, 9, 0, past_golden.wild), BaitOutcome{});
  EXPECT_EQ(past_golden.act(BaitOp::OpenChest), BaitOutcome{});  // no chest waits
  EXPECT_EQ(past_golden.holder.state, holding(WormKind::Plain, 1));
  EXPECT_TRUE(past_golden.store.saved.size() <= 1u);
}

TEST(Bait, AGoldenWormUsedAsPlain) {
  Bait bait(holding(WormKind::Golden, 1));
  // The worm comes off the golden count, but the session and the reported kind are plain.
  EXPECT_EQ(bait.act(BaitOp::UseAsPlain, k(WormKind::Golden)), (BaitOutcome{BaitEvent::WormUsed, WormKind::Plain}));
  EXPECT_EQ(bait.holder.state.held[at(WormKind::Golden)], 0u);
  EXPECT_EQ(bait.holder.state.session_kind, WormKind::Plain);
}

TEST(Bait, TenVisitsAMinuteApartEndTheSession) {
  Bait bait(holding(WormKind::Plain, 1));
  bait.wild.bank = std::vector<VisitorEntry>{};  // the bank takes the visitors, so the tank stays free
  bait.act(BaitOp::Use, k(WormKind::Plain));
  int brought = 0;
  // Ten visits a minute apart need about 600 one-second steps, so 660 leave a spare minute. The
  // loop stops as soon as the session ends.
  for (int second = 0; second < 60 * 11 && bait.holder.state.session_kind; ++second) {
    // Emptying the bank at its limit keeps a full bank from holding up the count.
    if (bait.wild.bank->size() >= most_banked) bait.wild.bank->clear();
    if (bait.step(1.0f).event == BaitEvent::VisitorBrought) ++brought;
  }
  EXPECT_EQ(brought, 10);
  EXPECT_FALSE(bait.holder.state.session_kind);
  EXPECT_FALSE(bait.wild.paused_by_bait);
}

TEST(Bait, AFullTankHoldsTheSessionClock) {
  Bait bait(holding(WormKind::Plain, 1));
  bait.act(BaitOp::Use, k(WormKind::Plain));
  bait.step(20.0f);
  // Seconds become milliseconds: 20 give 20000, the 30 spent waiting add nothing, and the next 10
  // make 30000.
  EXPECT_EQ(bait.holder.state.session_clock, 20000u);
  bait.wild.released.push_back({});  // a visitor waits for the tank
  bait.step(30.0f);
  EXPECT_EQ(bait.holder.state.session_clock, 20000u);
  bait.wild.released.clear();
  bait.step(10.0f);
  EXPECT_EQ(bait.holder.state.session_clock, 30000u);
  bait.step(5.0f, false);  // the player is away: bait time stands
  EXPECT_EQ(bait.holder.state.session_clock, 30000u);
}

TEST(Bait, ChestsComeOnTheClockAndCanBeDroppedAndOpened) {
  BaitState state;
  // A clock at zero is due at once, so even a step of no time brings the chest and draws a new
  // wait.
  state.chest_clock = 0;
  Bait bait(state);
  EXPECT_EQ(bait.step(0.0f).event, BaitEvent::ChestAppeared);
  EXPECT_TRUE(bait.holder.state.chest_waiting);
  EXPECT_GE(bait.holder.state.chest_clock, 7200000u);
  const BaitOutcome opened = bait.act(BaitOp::OpenChest);
  EXPECT_EQ(opened.event, BaitEvent::ChestOpened);
  // The kind is drawn, so the count is checked for whichever came. All counts began at zero, hence
  // exactly 1.
  ASSERT_TRUE(opened.kind);
  EXPECT_EQ(bait.holder.state.held[at(*opened.kind)], 1u);
  EXPECT_EQ(bait.act(BaitOp::DropChest).event, BaitEvent::ChestAppeared);
  // Dropping onto a waiting chest still reports one, but a single flag holds it, so chests do not
  // pile up.
  EXPECT_EQ(bait.act(BaitOp::DropChest).event, BaitEvent::ChestAppeared);
  EXPECT_TRUE(bait.holder.state.chest_waiting);

  BaitState full;
  // With every kind at its limit, no gift can raise a count, whichever kind is drawn.
  full.held.fill(most_worms);
  Bait capped(full);
  for (int i = 0; i < 50; ++i) capped.act(BaitOp::GiveWorm);
  EXPECT_EQ(capped.holder.state.held, full.held);
}

TEST(Bait, TheClockSpeedStepsAndCountsBaitTime) {
  Bait bait(holding(WormKind::Plain, 0));
  EXPECT_EQ(bait.act(BaitOp::ClockSpeed, 0), BaitOutcome{});
  EXPECT_EQ(bait.holder.clock_speed, 1u);
  // The speeds run 1, 10, 60. Parameter 1 steps up and 0 steps down, and both ends hold instead of
  // wrapping.
  for (std::uint32_t expected : {10u, 60u, 60u}) {
    bait.act(BaitOp::ClockSpeed, 1);
    EXPECT_EQ(bait.holder.clock_speed, expected);
  }
  bait.step(1.0f);
  // One second at speed 60 takes 60 x 1000 milliseconds off the chest clock.
  EXPECT_EQ(bait.holder.state.chest_clock, 10000000u - 60000u);
  bait.act(BaitOp::ClockSpeed, 0);
  EXPECT_EQ(bait.holder.clock_speed, 10u);
}

TEST(Bait, AFailedSaveSaysSoAndKeepsTheState) {
  Bait bait(holding(WormKind::Plain, 0));
  bait.store.broken = true;
  bait.act(BaitOp::GiveWorm);
  ASSERT_EQ(bait.store.lines.size(), 1u);
  EXPECT_EQ(bait.store.lines[0], "kelvane: could not save the bait: /p/bait: No space left on device\n");
  // The gift's kind is drawn, so the counts are summed to show that the worm stays in memory
  // although the save failed.
  std::uint32_t total = 0;
  for (std::uint32_t n : bait.holder.state.held) total += n;
  EXPECT_EQ(total, 1u);
}

TEST(Bait, TheViewSaysWhenAWormCanBeUsedAndAVisitorCome) {
  Bait bait(holding(WormKind::Plain, 1));
  BaitView view = bait_view(bait.holder, bait.wild);
  EXPECT_TRUE(view.usable);
  EXPECT_TRUE(view.can_come);
  bait.wild.holding = true;
  EXPECT_FALSE(bait_view(bait.holder, bait.wild).can_come);
  bait.wild.early_count = 1;
  EXPECT_FALSE(bait_view(bait.holder, bait.wild).usable);
}

}  // namespace
}  // namespace kelvane
