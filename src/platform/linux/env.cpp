#include "platform/env.h"

#include <cstdlib>
#include <string>

#include "base/utf8.h"

namespace kelvane {

std::optional<std::string> read_env_exact(std::string_view full_name) {
  const char* value = std::getenv(std::string(full_name).c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

std::optional<std::string> read_env(std::string_view name) {
  if (auto value = read_env_exact("KELVANE_" + std::string(name))) return value;
  return read_env_exact("QUORL_" + std::string(name));
}

bool test_mode() {
  auto value = read_env("PLAYTEST");
  return value && (*value == "1" || equals_ignore_ascii_case(*value, "true"));
}

}  // namespace kelvane
