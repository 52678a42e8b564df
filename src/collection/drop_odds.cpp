#include "collection/drop_odds.h"

#include <fmt/format.h>

#include <array>
#include <charconv>


namespace kelvane {

namespace {

std::string upper_word(std::string_view word) {
  std::string out(word);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace

std::string fixed_decimal(double value, int decimals) {
  // to_chars with a precision writes the exact binary value correctly rounded, ties to even.
  std::array<char, 400> text{};
  const auto written = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
  if (written.ec != std::errc{}) fatal("a drop chance did not fit its text");
  return std::string(text.data(), written.ptr);
}

std::string print_odds(std::span<const DropWeight> drops) {
  double total = 0.0;
  {
    std::uint64_t sum = 0;
    for (const DropWeight& drop : drops) sum += drop.weight;
    total = static_cast<double>(sum);
  }
  std::string out = fmt::format(
      "Kelvane: the odds of each fish a visitor brings\n"
      "\n"
      "Every visitor drops one fish, at most one each {} minutes of play. The odds below are exact and the\n"
      "same for every player. Bait in the game changes only the game's own visitors, never these drops.\n"
      "Generated from the game's data by `scripts/run --odds`.\n",
      drop_interval_minutes);
  for (std::size_t t = 0; t < rarity_count; ++t) {
    const Rarity tier = static_cast<Rarity>(t);
    std::uint64_t tier_weight = 0;
    bool present = false;
    for (const DropWeight& drop : drops) {
      if (drop.tier != tier) continue;
      present = true;
      tier_weight += drop.weight;
    }
    if (!present) continue;
    const double share = static_cast<double>(tier_weight) / total;
    out += fmt::format("\n{} ({}%, 1 in {} visitors)\n", upper_word(rarity_word(tier)), fixed_decimal(share * 100.0, 2),
                       fixed_decimal(1.0 / share, 0));
    for (const DropWeight& drop : drops) {
      if (drop.tier != tier) continue;
      const double fish_share = static_cast<double>(drop.weight) / total;
      out += fmt::format("  {:<40} {:>9}%   1 in {}\n", fish_label(drop.species, drop.kind),
                         fixed_decimal(fish_share * 100.0, 5), fixed_decimal(1.0 / fish_share, 0));
    }
  }
  return out;
}

std::string print_odds() { return print_odds(drop_weights()); }

}  // namespace kelvane
