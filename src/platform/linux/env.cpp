/*
 * Answers questions about the process's surroundings: environment variables, the host name and the
 * user's login record. Prefixed lookups go through read_env, and read_env_switches gathers them,
 * with test_mode, into one EnvSwitches. Nothing is cached, so a later call sees the environment as
 * it then stands.
 */
#include "platform/env.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/utf8.h"

namespace kelvane {

std::optional<std::string> read_env_exact(std::string_view full_name) {
  const char* value = std::getenv(std::string(full_name).c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

// A set but empty variable counts as a value: KELVANE_ then still wins, and QUORL_ is asked only
// when the first name is unset.
std::optional<std::string> read_env(std::string_view name) {
  if (auto value = read_env_exact("KELVANE_" + std::string(name))) return value;
  return read_env_exact("QUORL_" + std::string(name));
}

std::optional<std::string> machine_name() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return std::nullopt;
  return std::string(name);
}

std::optional<LoginAccount> login_account() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // ERANGE means the buffer was too small, so it doubles (16384, 32768 and on) until the entry
  // fits or it has reached 1 MiB.
  while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < (1u << 20))
    buffer.resize(buffer.size() * 2);
  if (!found) return std::nullopt;
  return LoginAccount{found->pw_name ? found->pw_name : "", found->pw_dir ? found->pw_dir : ""};
}

bool test_mode() {
  auto value = read_env("PLAYTEST");
  return value && (*value == "1" || equals_ignore_ascii_case(*value, "true"));
}

EnvSwitches read_env_switches() {
  EnvSwitches env;
  env.playtest = test_mode();
  env.state = read_env("STATE");
  env.glass3d = read_env("GLASS3D");
  env.tune = read_env("TUNE");
  env.lab = read_env("LAB");
  env.check_perf = read_env("CHECK_PERF");
  env.check_log = read_env("CHECK_LOG");
  env.endpoint = read_env("ENDPOINT");
  env.endpoint_ca = read_env("ENDPOINT_CA");
  return env;
}

}  // namespace kelvane
