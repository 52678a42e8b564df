#pragma once
// `kelvane --claude-school`: every 30 s runs `claude agents --json` and rewrites the school file
// `claude-code.json`, whose sessions the game shows as a school of fish, one a session.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "base/error.h"
#include "platform/child_process.h"
#include "platform/data_folder.h"

namespace kelvane {

inline constexpr std::size_t claude_output_max_bytes = std::size_t{4} << 20;
inline constexpr std::size_t claude_school_max_agents = 200;
inline constexpr std::size_t claude_text_max_characters = 64;
inline constexpr auto claude_answer_wait = std::chrono::seconds(10);
inline constexpr auto claude_poll_interval = std::chrono::milliseconds(20);
inline constexpr auto claude_stop_grace = std::chrono::seconds(2);
inline constexpr auto claude_school_pause = std::chrono::seconds(30);

struct ClaudeAgent {
  std::optional<std::uint64_t> started;  // whole seconds since 1970
  std::string id;
  std::string group;
  std::optional<std::string> state;
};

// Control characters gone, trimmed, the first 64 characters, trimmed again; none when empty.
std::optional<std::string> clean_agent_text(std::string_view text);

// One element of the tool's list; none without a usable "sessionId".
std::optional<ClaudeAgent> read_agent_entry(const nlohmann::json& entry);

// The school file's text: pretty, sorted keys, a final line feed.
std::string claude_school_text(std::span<const ClaudeAgent> agents, std::uint64_t updated);

// The school file's text from the tool's output (its first 200 usable sessions), or why the
// output gives none: "claude agents --json is not JSON: ..." or "... is not a list".
Result<std::string> claude_school_from_output(std::string_view bytes, std::uint64_t updated);

// The reader thread's body: at most one byte over the limit, read until the output ends or `stop`;
// the bytes or the read error.
Result<std::string> read_agent_output(const PipedChild& child, std::stop_token stop);

// One pass with `command` (the program first): none when the file was written, else the failure's
// message for "kelvane: {message}".
std::optional<std::string> claude_school_pass(const std::filesystem::path& school_file,
                                              std::span<const std::string> command);

// Loops for the life of the process.
[[noreturn]] void run_claude_school(const std::filesystem::path& schools);

Status run_claude_school_mode(OldFolderMove move);

}  // namespace kelvane
