#pragma once
// The keys the session record's header and panic lines may hold, shared by the record's check and
// the schema --log-schema prints.

#include <array>
#include <cstddef>
#include <string_view>

namespace kelvane::session_keys {

inline constexpr std::array<std::string_view, 13> header_keys{
    "v", "k", "sid", "ver", "build", "os", "arch", "gpu", "scale", "win", "seed", "src", "settings"};
inline constexpr std::array<std::string_view, 2> header_texts{"os", "gpu"};
inline constexpr std::array<std::string_view, 5> header_words{"sid", "ver", "build", "arch", "src"};
inline constexpr std::array<std::string_view, 3> settings_keys{"quality", "catch", "reduce_motion"};
inline constexpr std::array<std::string_view, 3> panic_keys{"thread", "at", "msg"};
inline constexpr std::size_t panic_message_max = 200;
inline constexpr std::size_t panic_thread_max = 40;

}  // namespace kelvane::session_keys
