#pragma once
// Holding every number of a tuning in the range the catch works with. Used on every tuning that
// comes from outside (a tuning file, a tool); the shipped tuning already lies inside every range.
// One bounds table a record says how each of its numbers is held; the tests read the same tables,
// and hold them to the member tables, so a new key cannot go unclamped.

#include <cstdint>
#include <span>
#include <string_view>

#include "tuning/tune.h"

namespace kelvane {

// Returns the tuning with every number held; a number already in range comes back bit for bit.
// Bounds worked out from other keys use those keys' held values. Infinities go to the bound on
// their side. A value that is not a number is held at its range's lowest (0, off, for the keys that
// 0 switches off), and a non-finite phase number of the five fights without phases becomes 0, so
// nothing non-finite ever comes out. Never fails.
Tune clamp_tune(Tune tune);

// How one number is held.
enum class Hold : std::uint8_t {
  Range,       // under lo (or not a number) becomes lo, over hi becomes hi
  Between,     // raised to lo, then lowered to hi; a bound that is not a number is passed over
  OffOrRange,  // 0 or less (or not a number) is off (0), and so is every value when hi is under lo;
               // anything else as Range
  Cap,         // a whole number, at most hi
  Clamp,       // a whole number, lo to hi
  Switch,      // a whole number: anything but 0 is 1
};

// One number of a record R: its key in the record's member table and how it is held. A bound worked
// out from other numbers of the record (already held, as they stand earlier in the table) comes from
// `lo_of` or `hi_of` in place of `lo` or `hi`. The rows are applied in table order.
template <class R>
struct Bound {
  std::string_view key;
  Hold hold = Hold::Range;
  float lo = 0.0f;
  float hi = 0.0f;
  float (*lo_of)(const R&) = nullptr;
  float (*hi_of)(const R&) = nullptr;
  // Held in `fierce` alone, the fight with phases; in the other fights only a non-finite number is
  // touched (it becomes 0).
  bool legend_only = false;
};

// The bounds table of a record: Tune (its own numbers, held after its tables), Fight, Moves, Landing,
// Focus, Effects and Far.
template <class R>
std::span<const Bound<R>> bounds_of();
template <> std::span<const Bound<Tune>> bounds_of<Tune>();
template <> std::span<const Bound<Fight>> bounds_of<Fight>();
template <> std::span<const Bound<Moves>> bounds_of<Moves>();
template <> std::span<const Bound<Landing>> bounds_of<Landing>();
template <> std::span<const Bound<Focus>> bounds_of<Focus>();
template <> std::span<const Bound<Effects>> bounds_of<Effects>();
template <> std::span<const Bound<Far>> bounds_of<Far>();

}  // namespace kelvane
