#pragma once
// Secrets kept on this machine for this user: sealing a small text for the disk, random bytes, and
// taking a secret out of the environment.
//
// A sealed text can be opened again only with the same per-user key file and on the same machine:
// the key is derived from a random key file in the data folder (readable by this user only) mixed
// with the machine's id. A copy of a sealed file made by another user (who has another key file)
// or on another machine (another machine id) does not open.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"

namespace kelvane {

// What a seal is tied to.
struct SealPlace {
  std::filesystem::path key_file;         // 32 random bytes, made 0600 on the first seal
  std::filesystem::path machine_id_file;  // this machine's id, read as text
};

// The seal of the data folder: its key file and the system's machine id.
SealPlace seal_place(const std::filesystem::path& data_folder);

// The sentence of a seal that the system refused.
inline constexpr std::string_view seal_refused = "Linux would not protect the secret";

// Seals the text; makes the key file (and its folder) when missing. The error names what failed.
Result<std::string> seal_secret(std::string_view text, const SealPlace& place);

// Opens a sealed text; nothing when it was sealed elsewhere, is damaged, or the key file or the
// machine id cannot be read. Never makes a key file.
std::optional<std::string> unseal_secret(std::string_view sealed, const SealPlace& place);

// Bytes from the system's random source.
Result<std::string> random_bytes(std::size_t count);

// Reads an environment variable under its own name, then wipes its value and removes it from this
// process's environment, so that neither child processes nor a later reader see it. Only safe
// before any other thread starts. Nothing when the variable is not set.
std::optional<std::string> take_secret_env(std::string_view full_name);

}  // namespace kelvane
