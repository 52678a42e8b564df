#pragma once
// Hashes that shape seeded randomness; wrapping 64-bit arithmetic throughout.

#include <cstdint>
#include <string_view>

namespace kelvane {

inline constexpr std::uint64_t fnv_offset = 0xcbf29ce484222325ULL;
inline constexpr std::uint64_t fnv_prime = 0x100000001b3ULL;
inline constexpr std::uint64_t splitmix_gamma = 0x9E3779B97F4A7C15ULL;

// FNV-1a 64 of the bytes, continuing from `state` (start from fnv_offset).
constexpr std::uint64_t fnv1a64(std::string_view bytes, std::uint64_t state = fnv_offset) {
  for (unsigned char c : bytes) {
    state ^= c;
    state *= fnv_prime;
  }
  return state;
}

// The splitmix64 finaliser.
constexpr std::uint64_t splitmix64(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// Top 24 bits of a 64-bit value as a fraction in [0, 1).
constexpr float top24_fraction(std::uint64_t z) {
  return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
}

// One draw of a splitmix64 stream: the state advances by the gamma, the new state goes through
// the finaliser, and its top 24 bits give a fraction in [0, 1).
constexpr float splitmix_draw(std::uint64_t& state) {
  state += splitmix_gamma;
  return top24_fraction(splitmix64(state));
}

}  // namespace kelvane
