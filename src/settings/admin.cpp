#include "settings/admin.h"

#include <argon2.h>
#include <utf8proc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <system_error>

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

void print_line(const std::string& line) {
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

std::string lower_hex(std::string_view bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 15]);
  }
  return out;
}

bool is_hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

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

template <class Keep>
void append_filtered(std::string& box, std::string_view typed, std::size_t limit, Keep keep) {
  std::size_t length = utf8_length(box);
  std::size_t pos = 0;
  while (length < limit && pos < typed.size()) {
    auto cp = decode_utf8(typed, pos);
    if (!cp) return;
    if (!keep(*cp)) continue;
    append_utf8(box, *cp);
    ++length;
  }
}

bool is_line_char(char32_t cp) { return cp >= 0x20 && !(cp >= 0x7F && cp <= 0x9F); }

bool is_letter_or_digit(char32_t cp) {
  switch (utf8proc_category(static_cast<utf8proc_int32_t>(cp))) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
    case UTF8PROC_CATEGORY_ND:
    case UTF8PROC_CATEGORY_NL:
    case UTF8PROC_CATEGORY_NO:
      return true;
    default:
      return false;
  }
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

std::optional<SecureStore> read_remembered_unlock() {
  if (test_mode()) return std::nullopt;
  auto folder = settings_folder();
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
    print_line(fmt::format("kelvane: {}\n", *state.start_message));
  }
  return state;
}

bool submit_admin_passcode(AdminState& state, AdminClock::time_point now) {
  std::string typed = std::move(state.typed);
  state.typed.clear();
  if (state.wait_until && *state.wait_until > now) {
    std::chrono::duration<double> left = *state.wait_until - now;
    state.note = fmt::format("wait {} s before trying again", static_cast<long long>(std::ceil(left.count())));
    return false;
  }
  if (state.hash && verify_admin_passcode(*state.hash, typed)) return true;
  std::uint32_t seconds = std::min<std::uint32_t>(1u << std::min<std::uint32_t>(state.wrong_tries, 6), 60);
  if (state.wrong_tries != UINT32_MAX) ++state.wrong_tries;
  state.wait_until = now + std::chrono::seconds(seconds);
  state.note = fmt::format("wrong passcode: wait {} s", seconds);
  return false;
}

bool verify_admin_passcode(std::string_view hash, std::string_view passcode) {
  auto type = argon2_type_of(hash);
  if (!type) return false;
  std::string encoded(hash);  // libargon2 wants a terminated string
  const char* bytes = passcode.empty() ? "" : passcode.data();
  return argon2_verify(encoded.c_str(), bytes, passcode.size(), *type) == ARGON2_OK;
}

bool remember_admin_unlock(const SecureStore* store, std::optional<std::string_view> hash) {
  auto refuse = [](const std::string& why) {
    print_line(fmt::format("kelvane: could not remember the unlock on this computer: {}\n", why));
    return false;
  };
  if (!store || !hash) return refuse("this computer has no secure store for it");
  auto random = random_bytes(32);
  if (!random) return refuse(random.error().message);
  if (auto written = store->write(fmt::format("{}\n{}", *hash, lower_hex(*random))); !written)
    return refuse(written.error().message);
  return true;
}

bool check_remembered_unlock(const SecureStore& store, std::string_view hash) {
  auto text = store.read();
  if (!text) return false;
  std::string_view view(*text);
  std::size_t newline = view.find('\n');
  if (newline != std::string_view::npos && view.substr(0, newline) == hash) {
    std::string_view digits = view.substr(newline + 1);
    if (digits.size() == 64 && std::all_of(digits.begin(), digits.end(), is_hex_digit)) return true;
  }
  if (auto cleared = store.clear(); !cleared)
    print_line(fmt::format("kelvane: could not clear a stale remembered unlock: {}\n", cleared.error().message));
  return false;
}

void forget_remembered_unlock() {
  auto store = read_remembered_unlock();
  if (!store) return;
  if (auto cleared = store->clear(); !cleared)
    print_line(fmt::format("kelvane: could not forget the remembered unlock: {}\n", cleared.error().message));
}

void append_name_chars(std::string& box, std::string_view typed, std::size_t limit) {
  append_filtered(box, typed, limit, [](char32_t cp) {
    return is_letter_or_digit(cp) || cp == U' ' || cp == U'\'' || cp == U'-' || cp == U'.';
  });
}

void append_line_chars(std::string& box, std::string_view typed, std::size_t limit) {
  append_filtered(box, typed, limit, is_line_char);
}

void append_text_chars(std::string& box, std::string_view typed, std::size_t limit) {
  append_filtered(box, typed, limit, [](char32_t cp) { return cp == U'\n' || is_line_char(cp); });
}

}  // namespace kelvane
