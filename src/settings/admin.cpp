/*
 * Settles at start-up whether Admin is off, locked or unlocked, and later handles typed passcodes
 * and the remembered unlock. A passcode from the environment is judged before the sealed store is
 * looked at, and both are measured against the built-in hash. A typed one goes through
 * submit_admin_passcode, is checked elsewhere while `checking` is set, and comes back through
 * answer_passcode_check, which sets the wait that the next submit obeys. remember_admin_unlock
 * writes the text that check_remembered_unlock later accepts or deletes as stale.
 */
#include "settings/admin.h"

#include <argon2.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <system_error>

#include <fmt/format.h>

#include "base/program_line.h"
#include "base/text_line.h"
#include "base/utf8.h"
#include "platform/files.h"
#include "platform/data_folder.h"
#include "platform/env.h"

#if __has_include("admin_hash.h")
#include "admin_hash.h"
#endif

namespace kelvane {

namespace fs = std::filesystem;

namespace {

// The remembered text is a hash line and 64 digits; anything near this size is not ours.
constexpr std::size_t sealed_file_cap = 65536;

bool is_hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The closing $ is part of each test, so $argon2id$ cannot pass as $argon2i$ and the order of the
// lines does not matter.
std::optional<argon2_type> argon2_type_of(std::string_view hash) {
  if (hash.starts_with("$argon2id$")) return Argon2_id;
  if (hash.starts_with("$argon2i$")) return Argon2_i;
  if (hash.starts_with("$argon2d$")) return Argon2_d;
  return std::nullopt;
}

std::string without_line_ends(std::string value) {
  while (!value.empty() && (value.back() == '\r' || value.back() == '\n')) value.pop_back();
  return value;
}

}  // namespace

std::optional<std::string_view> built_in_admin_hash() {
#ifdef KELVANE_ADMIN_HASH
  return std::string_view(KELVANE_ADMIN_HASH);
#else
  return std::nullopt;
#endif
}

std::optional<std::string> SecureStore::read() const {
  auto bytes = read_file_capped(file_, sealed_file_cap + 1);
  if (!bytes || !*bytes || (*bytes)->size() > sealed_file_cap) return std::nullopt;
  auto text = unseal_secret(**bytes, place_);
  if (!text || !is_valid_utf8(*text)) return std::nullopt;
  return text;
}

Status SecureStore::write(std::string_view text) const {
  auto sealed = seal_secret(text, place_);
  if (!sealed) return std::unexpected(sealed.error());
  if (auto saved = save_file(file_, *sealed); !saved) return fail("{}: {}", file_.string(), saved.error().message);
  return {};
}

Status SecureStore::clear() const {
  std::error_code error;
  fs::remove(file_, error);
  if (error) return fail("{}: {}", file_.string(), error.message());
  return {};
}

// Only builds the store from its path and seal place; the sealed file is not opened until the
// store's read is called.
std::optional<SecureStore> read_remembered_unlock(OldFolderMove move) {
  if (test_mode()) return std::nullopt;
  auto folder = settings_folder(move);
  if (!folder) return std::nullopt;
  return SecureStore(*folder / "admin-remembered", seal_place(*folder));
}

std::optional<std::string> take_admin_passcode() { return take_secret_env("KELVANE_ADMIN_PASSCODE"); }

AdminState admin_state_at_start(bool wanted, std::optional<std::string> passcode,
                                std::optional<std::string_view> hash, const SecureStore* store) {
  AdminState state;
  if (hash) state.hash = std::string(*hash);
  if (!wanted) return state;
  if (passcode) {
    // A passcode that is not UTF-8, or is empty once its line ends are cut, counts as not given,
    // so the remembered unlock may still answer.
    if (!is_valid_utf8(*passcode)) passcode.reset();
    else if (*passcode = without_line_ends(std::move(*passcode)); passcode->empty()) passcode.reset();
  }
  if (!hash) {
    state.start_message = "this build was made without KELVANE_ADMIN_HASH, so it has no Admin";
    return state;
  }
  if (passcode) {
    if (verify_admin_passcode(*hash, *passcode)) {
      state.kind = AdminKind::Unlocked;
    } else {
      // The wrong passcode ends it here: a remembered unlock is not tried after it, even one that
      // would match.
      state.kind = AdminKind::Locked;
      state.start_message = "KELVANE_ADMIN_PASSCODE is not the admin passcode";
    }
    return state;
  }
  if (store && check_remembered_unlock(*store, *hash)) {
    state.kind = AdminKind::Unlocked;
    state.unlocked_by_remembered = true;
    return state;
  }
  state.kind = AdminKind::Locked;
  return state;
}

Result<AdminState> admin_state_for_run(bool wanted, bool admin_option, std::optional<std::string> passcode,
                                       const SecureStore* store, std::optional<std::string_view> hash) {
  AdminState state = admin_state_at_start(wanted, std::move(passcode), hash, store);
  if (state.start_message) {
    if (admin_option) return fail("--admin: {}", *state.start_message);
    write_program_line(*state.start_message);
  }
  return state;
}

void submit_admin_passcode(AdminState& state, AdminClock::time_point now) {
  // Emptied before the early returns, so refused and ignored text leaves the box too.
  std::string typed = std::move(state.typed);
  state.typed.clear();
  if (state.checking) return;  // one check at a time: its answer comes for the first Enter
  if (state.wait_until && *state.wait_until > now) {
    std::chrono::duration<double> left = *state.wait_until - now;
    // Rounded up, so 0.2 s left reads as 1 and the note cannot say 0.
    state.note = fmt::format("wait {} s before trying again", static_cast<long long>(std::ceil(left.count())));
    return;
  }
  state.submitted = std::move(typed);
  state.checking = true;
  ++state.checks;
  state.note = "checking…";
}

bool answer_passcode_check(AdminState& state, bool right, AdminClock::time_point now) {
  state.checking = false;
  state.submitted.reset();
  if (right) {
    state.note.reset();
    return true;
  }
  // Doubles from 1: with 5 earlier wrong tries 1 << 5 gives 32, and from 6 on 64 is cut to 60. The
  // inner cap also keeps the shift below the width of the type when the count is large.
  std::uint32_t seconds = std::min<std::uint32_t>(1u << std::min<std::uint32_t>(state.wrong_tries, 6), 60);
  // Stops at the top, since wrapping to 0 would bring the wait back to 1 s.
  if (state.wrong_tries != UINT32_MAX) ++state.wrong_tries;
  state.wait_until = now + std::chrono::seconds(seconds);
  state.note = fmt::format("wrong passcode: wait {} s", seconds);
  return false;
}

bool verify_admin_passcode(std::string_view hash, std::string_view passcode) {
  auto type = argon2_type_of(hash);
  if (!type) return false;
  std::string encoded(hash);  // libargon2 wants a terminated string
  // An empty view may hold a null pointer, so libargon2 gets a real address with length 0.
  const char* bytes = passcode.empty() ? "" : passcode.data();
  return argon2_verify(encoded.c_str(), bytes, passcode.size(), *type) == ARGON2_OK;
}

bool remember_admin_unlock(const SecureStore* store, std::optional<std::string_view> hash) {
  auto refuse = [](const std::string& why) {
    write_program_line(fmt::format("could not remember the unlock on this computer: {}", why));
    return false;
  };
  if (!store) return refuse("this computer has no secure store for it");
  if (!hash) return refuse("this build has no admin passcode");
  auto random = random_bytes(32);
  if (!random) return refuse(random.error().message);
  // The hash on the first line ties the unlock to the passcode it was made under: a build with
  // another hash finds it stale.
  if (auto written = store->write(fmt::format("{}\n{}", *hash, lower_hex(*random))); !written)
    return refuse(written.error().message);
  return true;
}

bool check_remembered_unlock(const SecureStore& store, std::string_view hash) {
  auto text = store.read();
  // read gives nothing alike for a missing file and for one that does not unseal here, so neither
  // is deleted.
  if (!text) return false;
  if (auto parts = cut_first(*text, '\n'); parts && parts->first == hash) {
    std::string_view digits = parts->second;
    if (digits.size() == 64 && std::all_of(digits.begin(), digits.end(), is_hex_digit)) return true;
  }
  if (auto cleared = store.clear(); !cleared)
    write_program_line(fmt::format("could not clear a stale remembered unlock: {}", cleared.error().message));
  return false;
}

bool forget_remembered_unlock() {
  auto store = read_remembered_unlock();
  // No store means no place for a remembered unlock, so there is nothing to forget.
  if (!store) return true;
  if (auto cleared = store->clear(); !cleared) {
    write_program_line(fmt::format("could not forget the remembered unlock: {}", cleared.error().message));
    return false;
  }
  return true;
}

}  // namespace kelvane
