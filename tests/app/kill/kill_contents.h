// The two contents the kill test's child alternates between, of different lengths, so a torn or
// mixed file cannot pass for either.
#pragma once

#include <string>
#include <vector>

#include "catch/catch_log.h"
#include "collection/collection.h"
#include "settings/settings.h"
#include "visitors/bait_file.h"

namespace kelvane {

// The list goes from one name to four, so the two texts differ by more than the transparent flag.
inline Settings kill_settings(bool second) {
  Settings s;
  s.hidden = second ? std::vector<std::string>{"clownfish", "blue-tang", "kingfish", "whale-shark"}
                    : std::vector<std::string>{"albacore"};
  s.transparent = second;
  return s;
}

inline Collection kill_collection(bool second) {
  Collection c;
  c.caught = {{"clownfish", 1760000000, 3}};
  if (second) {
    c.caught.push_back({"kingfish--golden", 1760000100, 1});
    c.seen = {{"kingfish", 4}, {"albacore", 9}};
  }
  return c;
}

// The second log has 201 entries: the first one, then 200 with times from 1760000000 to 1760000199
// and last numbers from 1000 to 1199. The first two entries share a time, and both must be kept.
inline std::vector<CatchLogEntry> kill_catch_log(bool second) {
  std::vector<CatchLogEntry> log{{"clownfish", 1760000000, 412}};
  if (second) {
    for (std::uint64_t i = 0; i < 200; ++i) log.push_back({"kingfish", 1760000000 + i, 1000 + std::uint32_t(i)});
  }
  return log;
}

// The clock and held[0] are the same in both states; fields not set here keep the defaults of
// BaitState.
inline BaitState kill_bait(bool second) {
  BaitState b;
  b.chest_clock = 7200000;
  b.held[0] = 1;
  if (second) {
    b.session_kind = WormKind(3);
    b.visits_left = 7;
    b.session_clock = 12345;
    b.held[2] = 4;
    b.chest_waiting = true;
  }
  return b;
}

}  // namespace kelvane
