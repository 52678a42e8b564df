#pragma once
// Environment switches. Every KELVANE_<NAME> switch falls back to the older QUORL_<NAME>, but only
// when KELVANE_<NAME> is not set at all (set to empty still counts as set). Nothing is cached.

#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

std::optional<std::string> read_env(std::string_view name);

// A variable read under its own name only (APPDATA-like inputs, KELVANE_ADMIN_PASSCODE, ...).
std::optional<std::string> read_env_exact(std::string_view full_name);

// The machine's network name (gethostname); nothing when the system gives none.
std::optional<std::string> machine_name();

// The login name and home folder of the user running the program, from the user database (not the
// environment); nothing when the database has no entry.
struct LoginAccount {
  std::string name;
  std::string home;
};
std::optional<LoginAccount> login_account();

// Test mode: KELVANE_PLAYTEST is "1", or "true" in any case.
bool test_mode();

// The program's switches, read once at start-up and handed down to what each one steers.
struct EnvSwitches {
  bool playtest = false;                   // test mode, as `test_mode` reads it
  std::optional<std::string> state;        // KELVANE_STATE: test mode's own data folder
  std::optional<std::string> glass3d;      // KELVANE_GLASS3D: the menu glass's look
  std::optional<std::string> tune;         // KELVANE_TUNE: the catch tuning file
  std::optional<std::string> lab;          // KELVANE_LAB: the window's catch lab and its ideas
  std::optional<std::string> check_perf;   // KELVANE_CHECK_PERF: "short" runs the check's short plan
  std::optional<std::string> check_log;    // KELVANE_CHECK_LOG: "off" runs the check without its record
  std::optional<std::string> endpoint;     // KELVANE_ENDPOINT: the report endpoint, in test mode
  std::optional<std::string> endpoint_ca;  // KELVANE_ENDPOINT_CA: the certificate it alone trusts
};
EnvSwitches read_env_switches();

}  // namespace kelvane
