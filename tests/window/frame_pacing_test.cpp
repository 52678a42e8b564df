/*
 * Checks the timing rules of the frame loop as plain calculations: every instant is passed in as
 * an offset from t0, so no test waits. A FramePacing holds the state the functions share, and the
 * tests set its fields directly. frame_interval turns display rate and dials into an interval or
 * none; pace_frames uses it to ask for a frame and name the next wake, frame_due decides whether a
 * redraw may draw, and begin_frame measures the time since the last frame.
 */
#include "window/frame_pacing.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using std::chrono::milliseconds;

constexpr Instant t0{std::chrono::seconds(100)};

// The interval must hold a value: it is dereferenced unchecked, so callers establish that first.
double hz(std::optional<Duration> interval) { return 1.0 / std::chrono::duration<double>(*interval).count(); }

// The defaults leave the display's rate uncapped by the player and slow the game to 10 fps while
// away, so a test names only the dials it varies.
PaceDials dials(std::uint8_t quality, std::uint8_t frame_rate = 2, std::uint8_t when_away = 1) {
  PaceDials d;
  d.player.quality = quality;
  d.player.frame_rate = frame_rate;
  d.player.when_away = when_away;
  return d;
}

// The table's rows fill these fields by position, so their order matters. An empty fps expects no
// interval at all, not a rate of zero.
struct RateCase {
  float display;
  std::uint8_t quality;
  std::uint8_t frame_rate;
  std::uint64_t rung;
  bool away;
  std::uint8_t when_away;
  std::optional<double> fps;
};

TEST(FrameInterval, QualityDialsAndDisplayDecideTheRate) {
  const RateCase cases[] = {
      {144.0f, 1, 2, 0, false, 1, 30.0},   // battery saver caps a 144 Hz display at 30
      {144.0f, 2, 2, 0, false, 1, 60.0},   // balanced
      {144.0f, 4, 2, 0, false, 1, 144.0},  // max takes the display's rate
      {144.0f, 4, 0, 0, false, 1, 30.0},   // the player's 30 fps caps max
      {50.0f, 4, 1, 0, false, 1, 50.0},    // 60 fps on a 50 Hz display
      {144.0f, 0, 2, 0, false, 1, 144.0},  // auto, rung 0
      {144.0f, 0, 2, 1, false, 1, 60.0},   // auto, rung 1
      {144.0f, 0, 2, 7, false, 1, 30.0},   // auto, rungs 2 to 10
      {144.0f, 0, 2, 99, false, 1, 30.0},  // above 10 reads as 10
      {144.0f, 4, 2, 0, true, 0, 144.0},   // away, swim
      {144.0f, 4, 2, 0, true, 1, 10.0},    // away, slow
      {144.0f, 4, 2, 0, true, 2, std::nullopt},  // away, pause: no frames
      {144.0f, 4, 2, 0, false, 2, 144.0},  // pause only while away
  };
  for (const RateCase& c : cases) {
    FramePacing p;
    p.display_hz = c.display;
    p.away = c.away;
    PaceDials d = dials(c.quality, c.frame_rate, c.when_away);
    d.rung = c.rung;
    const auto interval = frame_interval(p, d);
    SCOPED_TRACE(testing::Message() << c.display << " Hz, quality " << int(c.quality) << ", rung " << c.rung);
    // Stops the test on a mismatch, since hz below would otherwise read an empty interval.
    ASSERT_EQ(interval.has_value(), c.fps.has_value());
    if (c.fps) {
      EXPECT_NEAR(hz(interval), *c.fps, 1e-3);
    }
  }
}

// The first argument is the rate held so far, the second the new reading. A reading of 23 or none
// keeps 75, while 24 is accepted and raised to 30, and 300 is lowered to 240.
TEST(FrameInterval, DisplayRateReadingKeepsOrClamps) {
  EXPECT_EQ(read_display_rate(75.0f, 23.0f), 75.0f);
  EXPECT_EQ(read_display_rate(75.0f, 300.0f), 240.0f);
  EXPECT_EQ(read_display_rate(75.0f, 24.0f), 30.0f);
  EXPECT_EQ(read_display_rate(75.0f, 144.0f), 144.0f);
  EXPECT_EQ(read_display_rate(75.0f, std::nullopt), 75.0f);
}

// At 60 Hz the interval is about 16.67 ms. Other redraws are due from 14.67 ms, so 14 is refused
// and 15 drawn; a pacer's frame is due from 8.33 ms, so 8 is refused and 9 drawn.
TEST(FrameDue, PacerFramesRunAtHalfAnIntervalOtherRedrawsAtTheIntervalLessTwoMs) {
  const Duration interval = *frame_interval(FramePacing{}, dials(4));  // 1/60 s
  FramePacing p;
  p.last_frame_at = t0;
  EXPECT_FALSE(frame_due(p, t0 + milliseconds(5), interval, true));  // a system redraw 5 ms after
  EXPECT_FALSE(frame_due(p, t0 + milliseconds(14), interval, true));
  EXPECT_TRUE(frame_due(p, t0 + milliseconds(15), interval, true));
  p.pacer_asked = true;
  EXPECT_TRUE(frame_due(p, t0 + milliseconds(9), interval, true));
  EXPECT_FALSE(p.pacer_asked);
  // Set again because the frame granted above used up the request.
  p.pacer_asked = true;
  EXPECT_FALSE(frame_due(p, t0 + milliseconds(8), interval, true));
  // 30 ms is past both thresholds, so the refusals from here on come from the missing target, the
  // stop or the absent interval, not from timing.
  EXPECT_FALSE(frame_due(p, t0 + milliseconds(30), interval, false));  // no GPU target
  p.frames_stopped = true;
  EXPECT_FALSE(frame_due(p, t0 + milliseconds(30), interval, true));
  p.frames_stopped = false;
  EXPECT_FALSE(frame_due(p, t0 + milliseconds(30), std::nullopt, true));
}

TEST(PaceFrames, ALateFrameMovesTheBeatFromNowWithoutCatchingUp) {
  const Duration interval = *frame_interval(FramePacing{}, dials(4));
  FramePacing p;
  p.next_frame_at = t0;
  const Instant late = t0 + milliseconds(50);
  const FrameAsk ask = pace_frames(p, late, interval, t0, t0);
  EXPECT_TRUE(ask.draw);
  EXPECT_TRUE(p.pacer_asked);
  // Counted from the late frame, the next beat is at about 66.67 ms; counted from the old beat it
  // would be 16.67 ms, already past.
  EXPECT_EQ(p.next_frame_at, late + interval);
  EXPECT_EQ(ask.wake, late + interval);

  // On time: the old beat goes on.
  FramePacing q;
  q.next_frame_at = t0;
  EXPECT_TRUE(pace_frames(q, t0 + milliseconds(1), interval, t0, t0).draw);
  EXPECT_EQ(q.next_frame_at, t0 + interval);
  // Before the beat: no frame, wake at it.
  const FrameAsk early = pace_frames(q, t0 + milliseconds(5), interval, t0, t0);
  EXPECT_FALSE(early.draw);
  EXPECT_EQ(early.wake, t0 + interval);
}

TEST(PaceFrames, NoFramesWakeForTheChecksAndTheWatch) {
  FramePacing away;
  away.away = true;
  const auto none = frame_interval(away, dials(4, 2, 2));
  EXPECT_FALSE(none.has_value());
  const FrameAsk idle = pace_frames(away, t0, none, t0, t0 + milliseconds(250));
  EXPECT_FALSE(idle.draw);
  EXPECT_EQ(idle.wake, t0 + std::chrono::seconds(1));

  // Unlike the away case, sleep leaves an interval in place, yet no frame is drawn and the wake is
  // the last argument's instant.
  FramePacing asleep;
  asleep.asleep = true;
  const FrameAsk slept = pace_frames(asleep, t0, *frame_interval(asleep, dials(4)), t0, t0 + milliseconds(250));
  EXPECT_FALSE(slept.draw);
  EXPECT_EQ(slept.wake, t0 + milliseconds(250));
}

TEST(BeginFrame, AStallStepsAQuarterSecondAndPausedStepsNothing) {
  FramePacing p;
  p.last_frame_at = t0;
  const FrameTime stall = begin_frame(p, t0 + std::chrono::seconds(2));
  EXPECT_DOUBLE_EQ(stall.elapsed, 2.0);
  EXPECT_DOUBLE_EQ(stall.step, 0.25);
  EXPECT_EQ(p.last_frame_at, t0 + std::chrono::seconds(2));
  // This call also moves last_frame_at to 2.016 s, which is why the paused frame at 4 s measures
  // 1.984 s elapsed although its step is zero.
  EXPECT_NEAR(begin_frame(p, t0 + std::chrono::seconds(2) + milliseconds(16)).step, 0.016, 1e-9);
  p.paused = true;
  const FrameTime paused = begin_frame(p, t0 + std::chrono::seconds(4));
  EXPECT_DOUBLE_EQ(paused.step, 0.0);
  EXPECT_NEAR(paused.elapsed, 1.984, 1e-9);
}

}  // namespace
}  // namespace kelvane
