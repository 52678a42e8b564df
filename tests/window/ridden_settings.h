#pragma once
// The settings a game ridden by the pointer starts from: its link open at the watch level (so the
// test can ask where the fish swim), no tips, Zazirav away and the calm pace that keeps a fish
// within the pointer's reach.

#include "settings/settings.h"
#include "window/link_eyes.h"

namespace kelvane::test {

inline Settings ridden_settings() {
  Settings s = parse_settings(link_settings);
  s.tips = Tips::Off;
  s.zazirav_away = true;
  s.pace = Pace::Calm;
  return s;
}

}  // namespace kelvane::test
