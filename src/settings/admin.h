#pragma once
// Admin: the operator's corner of the settings, locked by a passcode of which the program holds only
// a built-in Argon2 hash (the build input KELVANE_ADMIN_HASH). Also the remembered unlock, sealed to
// this user on this machine.
//
// Start-up order:
//   1. first thing in the process, before any thread starts: `take_admin_passcode()`; keep the value;
//   2. after the settings are read: `admin_state_for_run(settings.admin || options.admin,
//      options.admin, passcode, store)` with `store = read_remembered_unlock()` (a recording passes
//      options.admin as wanted and no store).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"
#include "platform/data_folder.h"
#include "platform/seal.h"
#include "settings/admin_state.h"

namespace kelvane {

// This build's hash, or nothing for a build without Admin.
std::optional<std::string_view> built_in_admin_hash();

// The remembered unlock's storage: one sealed file.
class SecureStore {
 public:
  SecureStore(std::filesystem::path file, SealPlace place)
      : file_(std::move(file)), place_(std::move(place)) {}
  const std::filesystem::path& path() const { return file_; }

  // The text; nothing when the file is missing or unreadable, does not unseal here, or is not UTF-8.
  std::optional<std::string> read() const;
  // Seals and saves the text whole (0600).
  Status write(std::string_view text) const;
  // Deletes the file; a missing file is success.
  Status clear() const;

 private:
  std::filesystem::path file_;
  SealPlace place_;
};

// The store of the data folder's "admin-remembered"; nothing in test mode and without a data folder.
std::optional<SecureStore> read_remembered_unlock(OldFolderMove move = OldFolderMove::NothingToMove);

// Reads KELVANE_ADMIN_PASSCODE and removes it from the environment, so that no child process sees
// it. Call once, first in the process, before any other thread starts.
std::optional<std::string> take_admin_passcode();

// Works out the state from the wanted flag, the passcode taken from the environment, the hash and
// the store (which may be consulted and, when stale, cleared).
AdminState admin_state_at_start(bool wanted, std::optional<std::string> passcode,
                                std::optional<std::string_view> hash, const SecureStore* store);

// The run's admin state. A start message fails the start with "--admin: {}" when --admin was given,
// else is printed as a warning.
Result<AdminState> admin_state_for_run(bool wanted, bool admin_option, std::optional<std::string> passcode,
                                       const SecureStore* store,
                                       std::optional<std::string_view> hash = built_in_admin_hash());

// Submits the typed passcode for its check (the box is emptied whatever happens): refused with a
// note while a wait after wrong tries runs, ignored while a check is under way; else the text goes
// to `submitted` and the note says "checking…" until `answer_passcode_check`. Wrong passcodes make
// the next try wait 1, 2, 4, 8, 16, 32, then 60 seconds.
void submit_admin_passcode(AdminState& state, AdminClock::time_point now);

// The submitted passcode's check has answered. On true the caller unlocks and prints
// "kelvane: Admin unlocked for this session"; on false the wait after a wrong try starts at `now`.
bool answer_passcode_check(AdminState& state, bool right, AdminClock::time_point now);

// The passcode against an Argon2 PHC string (argon2id, argon2i or argon2d, version 19 or 16); a
// hash that does not parse counts as a wrong passcode.
bool verify_admin_passcode(std::string_view hash, std::string_view passcode);

// Seals "{hash}\n{64 random hex digits}" into the store. Failures are printed; true when remembered.
bool remember_admin_unlock(const SecureStore* store, std::optional<std::string_view> hash);

// True when the store holds a remembered unlock for this hash. A stale one (another hash, a damaged
// text) is deleted; one that does not unseal here is left alone.
bool check_remembered_unlock(const SecureStore& store, std::string_view hash);

// The forget command: deletes the remembered unlock; a failure is printed. Whether nothing is
// remembered now.
bool forget_remembered_unlock();

}  // namespace kelvane
