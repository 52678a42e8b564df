#pragma once
// Admin as the settings rows and the passcode box see it: locked, unlocked or off, and what the box
// holds. The passcode checks and the remembered unlock's sealed file are settings/admin.h, which
// brings <filesystem> with them.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace kelvane {

using AdminClock = std::chrono::steady_clock;

enum class AdminKind : std::uint8_t { Off, Locked, Unlocked };

struct AdminState {
  AdminKind kind = AdminKind::Off;
  std::string typed;                              // the passcode box while Locked
  std::optional<std::string> note;                // the last refusal, shown under the box
  std::optional<AdminClock::time_point> wait_until;  // no typed passcode is tried before this
  std::uint32_t wrong_tries = 0;                  // wrong typed passcodes this run
  // A passcode submitted with Enter: its hash takes long, so the check runs away from the frame.
  std::optional<std::string> submitted;           // waiting for the check to take it
  bool checking = false;                          // submitted and not yet answered
  std::uint32_t checks = 0;                       // passcodes submitted: an answer names its own
  bool remember = false;                          // remember the unlock on this computer
  bool unlocked_by_remembered = false;
  std::optional<std::string> start_message;
  std::optional<std::string> hash;                // the built-in hash, or none
};

}  // namespace kelvane
