/*
 * Sorts floats and doubles in place by total_less, so NaNs get a fixed place and -0 precedes +0.
 */
#include "base/numeric.h"

namespace kelvane {

void total_order_sort(std::span<float> values) {
  std::stable_sort(values.begin(), values.end(), [](float a, float b) { return total_less(a, b); });
}
void total_order_sort(std::span<double> values) {
  std::stable_sort(values.begin(), values.end(), [](double a, double b) { return total_less(a, b); });
}

}  // namespace kelvane
