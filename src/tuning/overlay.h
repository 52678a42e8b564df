#pragma once
// Laying a tester's tuning file over the shipped defaults: the only road by which a tuning file
// reaches the catch.

#include <string>
#include <string_view>

#include "base/error.h"
#include "tuning/raw.h"
#include "tuning/tune.h"

namespace kelvane {

// A tuning file laid over the defaults, and the notice naming its retired keys: a whole line for
// the caller to write before anything else it says about the file (empty when none).
struct OverlaidTuning {
  Tune tune;
  std::string notice;
};

// The shipped defaults with every key the text gives laid over them, then held in range. The
// top-level `fill`, `drain` and `grace` fill in that key of every difficulty whose own table lacks
// it (the top-level `fill` also sets the calm fish's fill). The error is the TOML reader's message
// for a text that does not read. Writes nothing.
Result<OverlaidTuning> overlay_tuning_text(std::string_view text);

// The parts of the above, for tests and tools: the notice for the retired keys a file gives
// ("kelvane: catch tuning: ignored type, track.* (...)" and a line end; empty when none), and the
// overlay of a read file on a base without holding it in range.
std::string retired_keys_notice(const Raw& raw);
Tune lay_over(const Tune& base, const Raw& raw);

}  // namespace kelvane
