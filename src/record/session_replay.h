#pragma once
// --replay FILE: a session record turned into recording options (the window's size, the seed, a
// made-up school as big as the session's, every click at its time), and replay-report.txt, which
// says what was replayed and what a recording cannot reproduce.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "base/error.h"
#include "cli/options.h"

namespace kelvane {

// The most frames a replay asks for unless --frames says otherwise; the record's rate.
inline constexpr std::uint64_t replay_max_frames = 1800;
inline constexpr std::uint64_t replay_fps = 30;

// Replaces the first "--replay FILE" of the arguments by the options the record gives, so options
// after it win and options before it are overridden; the report comes back with them. Without
// "--replay" the arguments come back as they are, without a report. A record that cannot be read
// or is refused by the checker is the error: nothing is recorded.
Result<ReplayRewrite> replay_record(std::span<const std::string> args);

// The report of a record's text, and the options it gives (for replay_record and tests).
// `file` names the record in refusals.
Result<ReplayRewrite> replay_options(std::string_view text, std::string_view file);

// The report's text for a recording of `frames` frames at `fps` a second: the clicks it counts as
// replayed are those within those frames.
std::string replay_report_text(const ReplayReport& report, std::uint32_t frames, std::uint32_t fps);

// Prints the report on standard output and writes it as replay-report.txt in the record folder.
// A report that cannot be printed or written is the run's failure (the recording itself stays).
Status write_replay_report(const std::filesystem::path& record_folder, std::string_view report);

}  // namespace kelvane
