#pragma once
// Bait at run time: the chest clock counting down to the next sunken chest, worm sessions that
// bring up to ten visitors (one for each minute of room in the tank), the player's and the
// tester's actions, saving, and the copy the menu reads.

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/error.h"
#include "tuning/tune.h"
#include "visitors/bait_file.h"
#include "visitors/bait_view.h"
#include "visitors/wild_state.h"

namespace kelvane {

// Where the bait is kept between runs. The bait code makes no OS call: app/ supplies the file, a
// test its own.
class BaitStore {
 public:
  virtual ~BaitStore() = default;
  // The whole state saved; the error is "{path}: {system's text}".
  virtual Status write(const BaitState& state) = 0;
  // One whole "kelvane: ..." line for the person at the terminal.
  virtual void say(std::string_view line) = 0;
};

inline constexpr std::uint64_t bait_seed_mix = 0x62616974;
inline constexpr std::uint32_t session_visits = 10;
inline constexpr std::uint64_t session_minute_ms = 60000;

struct BaitHolder {
  BaitStore* file = nullptr;  // none: kept in memory only (a recording)
  bool off = false;           // bait is off for the run: every operation is skipped
  BaitState state;
  std::uint64_t random = 0;   // splitmix64: chest worms and chest clocks
  std::uint64_t unsaved = 0;  // bait ms since the last save
  double fraction = 0.0;      // of a ms, carried from frame to frame
  std::uint32_t clock_speed = 1;  // 1, 10 or 60 bait ms a real ms; never saved
};

// The window's holder: the state read at start-up, the stream from the run seed.
BaitHolder new_bait_holder(const BaitState& state, std::uint64_t run_seed, BaitStore* file);

enum class BaitOp : std::uint8_t { Use = 0, UseAsPlain = 1, OpenChest = 2, GiveWorm = 3, DropChest = 4, ClockSpeed = 5 };

enum class BaitEvent : std::uint8_t { ChestAppeared = 0, ChestOpened = 1, WormUsed = 2, VisitorBrought = 3, None = 255 };

struct BaitOutcome {
  BaitEvent event = BaitEvent::None;
  std::optional<WormKind> kind;  // the worm found (ChestOpened), the session kind (WormUsed)
  bool operator==(const BaitOutcome&) const = default;
};

// One frame. Bait time stands still while the player is away.
BaitOutcome step_bait(BaitHolder& holder, float frame_seconds, bool player_present, WildState& wild, const Tune& tune);

// The window's `Bait` action (the code in the low byte, the parameter in the high byte) and the
// reward of a finished themed set (GiveWorm). An unknown code, or a kind past Golden, does nothing.
BaitOutcome bait_action(BaitHolder& holder, std::uint8_t code, std::uint8_t parameter, WildState& wild);

// Saves now; a failure says "kelvane: could not save the bait: {error}" and changes nothing else.
void save_bait(BaitHolder& holder);

BaitView bait_view(const BaitHolder& holder, const WildState& wild);

}  // namespace kelvane
