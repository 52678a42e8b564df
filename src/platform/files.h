#pragma once
// Files the program keeps: whole-file saves, setting aside an unreadable file, reading whole files.

#include <cstdint>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/error.h"

namespace kelvane {

// The path with its extension (after the last dot of the file name, if any) replaced by `extension`,
// or with `extension` added when it has none: ("mcp.json", "tmp-42") gives "mcp.tmp-42".
std::filesystem::path with_extension(const std::filesystem::path& path, std::string_view extension);

// How save_file brings a whole file to its path.
enum class SaveKind : std::uint8_t {
  // A file the program keeps: missing folders are made first (0700), then a temporary file
  // "<name>.tmp-<pid>" (0600) beside it is written, flushed to the disk and renamed over the target,
  // and the folder is synced. On failure the target is as before and no temporary file remains.
  Kept,
  // A file made for the person at the terminal (a recording's frames, bench.json, a check's
  // pictures): written in place in its existing folder, with the modes the umask leaves, nothing
  // flushed to the disk.
  Output,
};

// The one writer of whole files: writes the bytes as the whole new contents of the path. Every write
// and the close are checked, so a full disk is an error, never a short file passed off as written.
// The error text is the system's description of what failed.
Status save_file(const std::filesystem::path& path, std::string_view bytes, SaveKind kind = SaveKind::Kept);
Status save_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                 SaveKind kind = SaveKind::Kept);

// Creates the folder and every missing ancestor, each new one readable by this user only (0700).
Status create_private_folders(const std::filesystem::path& folder);

// Renames the file to its first free set-aside name "<name>.unreadable-<stamp>", then
// "<name>.unreadable-<stamp>-1", "-2" and so on. Returns the new path.
Result<std::filesystem::path> set_aside_unreadable(const std::filesystem::path& path, std::uint64_t stamp);

// Seconds since 1970 for set-aside stamps (0 when the clock reads earlier).
std::uint64_t unix_seconds_now();

// True when the path's metadata cannot be read (an existing but unreadable file is not missing).
bool path_is_missing(const std::filesystem::path& path);

// Reads a whole file; the error text is the system's description. Only a regular file is read, and
// the open never waits: a FIFO, a device or a socket fails with "not a regular file" (a folder keeps
// the system's text), so a FIFO planted in place of a file cannot hold the program up.
Result<std::string> read_file(const std::filesystem::path& path);

// Reads at most `max_bytes` bytes from the start of a file, for the readers of the player's files:
// a file grown far past its cap is never read whole into memory. Nothing when the file does not
// exist (a missing file is not an error for these readers); otherwise the error text is as for
// read_file.
Result<std::optional<std::string>> read_file_capped(const std::filesystem::path& path, std::size_t max_bytes);

// Reads at most `max_bytes` bytes from the start of a regular file that only this user may change:
// owned by this user, written by no group or other user. Nothing when the file is there but fails
// that test (another user could have put words in it); the error as for read_file when it cannot be
// read at all.
Result<std::optional<std::string>> read_own_file(const std::filesystem::path& path, std::size_t max_bytes);

// The OS's description of an error number, for messages.
std::string describe_os_error(int error_number);

// Writes `text` whole to `out` and flushes it. Output that cannot be written (a full disk, a
// closed pipe) is the error "could not write {what}: {reason}", never a quiet success.
Status write_output(std::FILE* out, std::string_view text, std::string_view what);

std::uint32_t process_id();

}  // namespace kelvane
