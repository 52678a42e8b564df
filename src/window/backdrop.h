#pragma once
// The desktop's brightness behind a see-through tank, as the glass and text colours read it: the
// sampler thread's readings arrive in a mailbox, only the newest counts, and a new level is eased
// in over 0.6 s while small changes are ignored so the glass does not flicker.

#include <deque>
#include <functional>
#include <mutex>
#include <optional>

#include "text/look_state.h"
#include "window/frame_pacing.h"

namespace kelvane {

// Where the sampler thread posts its readings; a reading without a value means it could not sample.
class BackdropMailbox {
 public:
  void post(std::optional<float> sample);
  // The newest reading since the last take, when any came.
  std::optional<std::optional<float>> take_newest();

 private:
  std::mutex mutex_;
  std::optional<std::optional<float>> newest_;
};

struct BackdropReceiver {
  BackdropMailbox* mailbox = nullptr;        // owned beside the sampler thread
  std::function<void()> request;             // asks the sampler for a reading
  std::optional<Instant> requested_at;
  bool outstanding = false;
  std::optional<Instant> sample_at;          // the last accepted sample
  float eased_from = 0.0f;
  float target = 0.0f;
};

struct BackdropReading {
  Backdrop kind = Backdrop::None;
  float value = 0.0f;
};

// The reading now; with `ask` a new sample is requested at most every 0.5 s and only while none is
// outstanding.
BackdropReading backdrop_brightness(BackdropReceiver& receiver, Instant now, bool ask);

// The look's backdrop for a frame: the window's own water when not see-through, else the reading.
void set_look_backdrop(LookState& look, bool see_through, const BackdropReading& reading);

}  // namespace kelvane
