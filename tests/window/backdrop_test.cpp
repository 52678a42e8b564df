/*
 * Checks how brightness levels posted to a mailbox become a smoothed reading, and when a new
 * measurement is asked for. Each reading takes the newest post, eases towards it and, when its
 * last argument is true, may send a request. The time is passed in, so the tests step through the
 * easing and the request interval without waiting.
 */
#include "window/backdrop.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using std::chrono::milliseconds;

constexpr Instant t0{std::chrono::seconds(10)};

// The receiver points at this fixture's own mailbox and its callback captures this, so a copied
// fixture would still read and count through the original.
struct Fixture {
  BackdropMailbox mailbox;
  int requests = 0;
  BackdropReceiver receiver{&mailbox, [this] { ++requests; }, std::nullopt, false, std::nullopt, 0.0f, 0.0f};
};

TEST(BackdropBrightness, NothingMeasuredYetReadsNone) {
  Fixture f;
  EXPECT_EQ(backdrop_brightness(f.receiver, t0, false).kind, Backdrop::None);
  f.mailbox.post(std::nullopt);  // the sampler could not read the desktop
  EXPECT_EQ(backdrop_brightness(f.receiver, t0, false).kind, Backdrop::None);
}

TEST(BackdropBrightness, ANewLevelEasesInOverSixTenthsOfASecond) {
  Fixture f;
  f.mailbox.post(0.2f);
  f.mailbox.post(0.3f);  // only the newest counts
  BackdropReading first = backdrop_brightness(f.receiver, t0, false);
  EXPECT_EQ(first.kind, Backdrop::Measured);
  EXPECT_FLOAT_EQ(first.value, 0.3f);

  f.mailbox.post(0.8f);
  // The ease starts at the reading that first sees the new level, not at the post, so this one
  // still gives the old 0.3.
  EXPECT_FLOAT_EQ(backdrop_brightness(f.receiver, t0 + milliseconds(1000), false).value, 0.3f);
  const Instant change = t0 + milliseconds(1000);
  // Halfway through the 600 ms: 0.3 + 0.5 * (0.8 - 0.3) = 0.55.
  EXPECT_NEAR(backdrop_brightness(f.receiver, change + milliseconds(300), false).value, 0.55f, 1e-5);  // s(0.5) = 0.5
  EXPECT_FLOAT_EQ(backdrop_brightness(f.receiver, change + milliseconds(600), false).value, 0.8f);
  EXPECT_FLOAT_EQ(backdrop_brightness(f.receiver, change + milliseconds(5000), false).value, 0.8f);
}

TEST(BackdropBrightness, ASmallChangeIsIgnored) {
  Fixture f;
  f.mailbox.post(0.5f);
  (void)backdrop_brightness(f.receiver, t0, false);
  f.mailbox.post(0.55f);
  EXPECT_FLOAT_EQ(backdrop_brightness(f.receiver, t0 + milliseconds(100), false).value, 0.5f);
  // A step of 0.05 from 0.5 was ignored, while this one of 0.07 is taken. Its ease begins at 200
  // ms and so ends at 800 ms.
  f.mailbox.post(0.57f);
  EXPECT_FLOAT_EQ(backdrop_brightness(f.receiver, t0 + milliseconds(200), false).value, 0.5f);
  EXPECT_FLOAT_EQ(backdrop_brightness(f.receiver, t0 + milliseconds(800), false).value, 0.57f);
}

TEST(BackdropBrightness, RequestsAtMostEveryHalfSecondWhileNoneIsOutstanding) {
  Fixture f;
  (void)backdrop_brightness(f.receiver, t0, true);
  EXPECT_EQ(f.requests, 1);
  (void)backdrop_brightness(f.receiver, t0 + milliseconds(900), true);
  EXPECT_EQ(f.requests, 1);  // still outstanding
  f.mailbox.post(0.4f);
  (void)backdrop_brightness(f.receiver, t0 + milliseconds(950), true);
  EXPECT_EQ(f.requests, 2);
  f.mailbox.post(0.4f);
  (void)backdrop_brightness(f.receiver, t0 + milliseconds(1000), true);
  EXPECT_EQ(f.requests, 2);  // the last went out 50 ms ago
  (void)backdrop_brightness(f.receiver, t0 + milliseconds(1450), true);
  // The second request went out at 950 ms, so 1450 ms is exactly half a second later: the limit
  // itself is enough.
  EXPECT_EQ(f.requests, 3);
}

TEST(BackdropBrightness, TheLookReadsItOnlyWhenSeeThrough) {
  LookState look;
  // A window that is not see-through stays Opaque even when a measured level is at hand.
  set_look_backdrop(look, false, {Backdrop::Measured, 0.7f});
  EXPECT_EQ(look.backdrop, Backdrop::Opaque);
  set_look_backdrop(look, true, {Backdrop::Measured, 0.7f});
  EXPECT_EQ(look.backdrop, Backdrop::Measured);
  EXPECT_FLOAT_EQ(backdrop_brightness(look), 0.7f);
  set_look_backdrop(look, true, {Backdrop::None, 0.0f});
  EXPECT_FLOAT_EQ(backdrop_brightness(look), 0.0f);
}

}  // namespace
}  // namespace kelvane
