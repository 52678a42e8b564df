#pragma once
// The catch of one wild visitor as the school holds it: the fight numbers the visitor fights by
// and the state of the attempt. The school keeps at most one `Catch`, and a copy of each
// visitor's numbers, matched to its fish by key.
//
// Only the numbers the school reads so far are here; the fight adds its own.

#include <string>

namespace kelvane {

struct FightNumbers {
  float grace = 0.0f;  // points past the ring that still count as near the visitor
};

struct Catch {
  std::string key;  // the caught-at fish's key
  FightNumbers fight;
};

}  // namespace kelvane
