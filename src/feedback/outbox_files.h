#pragma once
// The names and caps of the feedback files the game writes and reads back: the outbox's report files
// and the install id.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

inline constexpr std::size_t max_report_bytes = 27262976;  // 26 MiB
// What a reader of the game's own feedback files takes: a little above the largest the game writes.
inline constexpr std::size_t outbox_file_max_bytes = max_report_bytes + 1048576;  // 27 MiB
inline constexpr std::size_t install_file_max_bytes = 256;                        // 32 digits and a line end

// "{made, at least 12 digits}-{id}.json": names sort oldest first.
std::string outbox_file_name(std::uint64_t made, std::string_view id);

// The install id a file's text holds: 32 lower-case hexadecimal digits, white space around them
// allowed; none for anything else.
std::optional<std::string> install_id_in(std::string_view text);

}  // namespace kelvane
