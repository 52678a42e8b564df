/*
 * Turns brightness samples that arrive through a locked mailbox into one smoothly moving level for
 * the look. Each reading takes the newest message, may ask for another sample, then moves the
 * target and returns the eased level. The mailbox has the only lock here, so a receiver's other
 * fields need one thread.
 */
#include "window/backdrop.h"

#include <cmath>
#include <utility>

#include "base/numeric.h"

namespace kelvane {

namespace {

constexpr float ease_seconds = 0.6f;
constexpr float smallest_change = 0.06f;
constexpr auto request_every = std::chrono::milliseconds(500);

float eased(const BackdropReceiver& r, Instant now) {
  const float since = std::chrono::duration<float>(now - *r.sample_at).count();
  const float t = clamp_num(since / ease_seconds, 0.0f, 1.0f);
  // Needs sample_at set. From 0.2 to 0.8 after 0.15 s, t is 0.25, the curve gives 0.15625 and the
  // level is about 0.294.
  return r.eased_from + (r.target - r.eased_from) * (t * t * (3.0f - 2.0f * t));
}

}  // namespace

void BackdropMailbox::post(std::optional<float> sample) {
  std::lock_guard lock(mutex_);
  newest_ = sample;
}

std::optional<std::optional<float>> BackdropMailbox::take_newest() {
  std::lock_guard lock(mutex_);
  return std::exchange(newest_, std::nullopt);
}

BackdropReading backdrop_brightness(BackdropReceiver& r, Instant now, bool ask) {
  std::optional<std::optional<float>> message;
  if (r.mailbox) message = r.mailbox->take_newest();
  // A message without a value also ends the wait, and the last level stays.
  if (message) r.outstanding = false;
  if (ask && !r.outstanding && (!r.requested_at || now - *r.requested_at >= request_every)) {
    if (r.request) r.request();
    r.requested_at = now;
    r.outstanding = true;
  }
  if (message && *message) {
    const float v = **message;
    if (!r.sample_at) {
      r.eased_from = v;
      r.target = v;
      r.sample_at = now;
    } else if (std::fabs(v - r.target) > smallest_change) {
      // Taken before target and sample_at change, so a new ease starts from the level now showing,
      // without a jump.
      r.eased_from = eased(r, now);
      r.target = v;
      r.sample_at = now;
    }
  }
  if (!r.sample_at) return {Backdrop::None, 0.0f};
  return {Backdrop::Measured, eased(r, now)};
}

void set_look_backdrop(LookState& look, bool see_through, const BackdropReading& reading) {
  look.backdrop = see_through ? reading.kind : Backdrop::Opaque;
  look.measured_brightness = see_through && reading.kind == Backdrop::Measured ? reading.value : 0.0f;
}

}  // namespace kelvane
