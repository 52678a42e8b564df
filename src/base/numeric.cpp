#include "base/numeric.h"

#include <bit>

namespace kelvane {

namespace {

// Maps the bit pattern to a signed key whose integer order is the IEEE total order.
std::int32_t total_key(float v) {
  auto bits = std::bit_cast<std::int32_t>(v);
  return bits ^ static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 31) >> 1);
}
std::int64_t total_key(double v) {
  auto bits = std::bit_cast<std::int64_t>(v);
  return bits ^ static_cast<std::int64_t>(static_cast<std::uint64_t>(bits >> 63) >> 1);
}

}  // namespace

bool total_less(float a, float b) { return total_key(a) < total_key(b); }
bool total_less(double a, double b) { return total_key(a) < total_key(b); }

void total_order_sort(std::span<float> values) {
  std::stable_sort(values.begin(), values.end(), [](float a, float b) { return total_less(a, b); });
}
void total_order_sort(std::span<double> values) {
  std::stable_sort(values.begin(), values.end(), [](double a, double b) { return total_less(a, b); });
}

}  // namespace kelvane
