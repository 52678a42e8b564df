#pragma once
// What a click on the window did, as the session record's "click" event carries it: one byte, the
// switch's number (0 to 17) for a toggle, otherwise 18 and the outcome's place in ClickOutcome.

#include <cstdint>

#include "session/click_outcome.h"
#include "session/session_event.h"
#include "settings/setting_id.h"

namespace kelvane {

// `toggled` is read only for Toggle.
constexpr ClickByte click_byte(ClickOutcome outcome, Switch toggled = Switch::Transparent) {
  if (outcome == ClickOutcome::Toggle) return static_cast<ClickByte>(toggled);
  return static_cast<ClickByte>(18 + static_cast<std::uint8_t>(outcome));
}

}  // namespace kelvane
