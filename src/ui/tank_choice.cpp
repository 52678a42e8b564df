/*
 * Steps through a list of choices as a ring. Both public overloads supply their own test for the
 * current entry and share one template that finds it and moves by one.
 */
#include "ui/tank_choice.h"

#include "base/error.h"

namespace kelvane {
namespace {

template <class T, class Same>
const T& step(std::span<const T> list, Same same, bool forward) {
  if (list.empty()) fatal("a choice list with no entries");
  std::size_t at = 0;
  while (at < list.size() && !same(list[at])) ++at;
  if (at == list.size()) at = 0;
  // Adding the size first keeps the unsigned index from wrapping below zero: back from 0 of 3 is
  // (0 + 3 - 1) % 3 = 2.
  return list[forward ? (at + 1) % list.size() : (at + list.size() - 1) % list.size()];
}

}  // namespace

std::uint8_t step_tank_choice(std::span<const std::uint8_t> codes, std::uint8_t current, bool forward) {
  return step(codes, [&](std::uint8_t code) { return code == current; }, forward);
}

TankChoice step_tank_choice(std::span<const TankChoice> choices, TankChoice current, bool forward,
                            bool (*carries_number)(std::uint32_t kind)) {
  auto same = [&](const TankChoice& entry) {
    // For a kind without a number, entries match whatever their numbers are.
    return entry.kind == current.kind && (!carries_number(entry.kind) || entry.number == current.number);
  };
  return step(choices, same, forward);
}

}  // namespace kelvane
