/*
 * Each call resumes from the index kept in the split, so 7 fish over 3 choices come out as 3, 2,
 * 2.
 */
#include "school/fish_choice.h"

namespace kelvane {

std::optional<CountShare> split_count_next(CountSplit& split) {
  const std::uint64_t k = split.choices.size();
  if (k == 0) return std::nullopt;
  while (split.index < k) {
    const std::uint64_t i = split.index++;
    const std::uint64_t share = split.count / k + (i < split.count % k ? 1 : 0);
    if (share > 0) return CountShare{split.choices[i], share};
  }
  return std::nullopt;
}

}  // namespace kelvane
