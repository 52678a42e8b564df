// The environment switches as the start reads them (`read_env_switches`, each KELVANE_ name falling
// back to its QUORL_ one) and what each one steers: the lab, the report endpoint, the record's log
// level, the performance log, test mode's data folder made absolute, and the Admin passcode taken out
// of the environment. Input: lines "NAME=VALUE"; only the switches' own names and the data folder's
// HOME and XDG_DATA_HOME are set, every other of them is unset.
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <string>

#include "base/text_line.h"
#include "feedback/courier.h"
#include "fuzz/fuzz_check.h"
#include "platform/data_folder.h"
#include "platform/env.h"
#include "render/perf_log.h"
#include "session/session_event.h"
#include "settings/admin.h"
#include "visitors/lab_ideas.h"

using namespace kelvane;

namespace {

constexpr std::array switches{"PLAYTEST", "STATE", "GLASS3D", "TUNE", "LAB", "CHECK_PERF", "CHECK_LOG",
                              "ENDPOINT", "ENDPOINT_CA", "LOG", "PERF", "ADMIN_PASSCODE"};

bool settable(std::string_view name) {
  if (name == "HOME" || name == "XDG_DATA_HOME") return true;
  for (std::string_view prefix : {"KELVANE_", "QUORL_"}) {
    if (!name.starts_with(prefix)) continue;
    for (std::string_view known : switches)
      if (name.substr(prefix.size()) == known) return true;
  }
  return false;
}

void unset_all() {
  ::unsetenv("HOME");
  ::unsetenv("XDG_DATA_HOME");
  for (std::string_view known : switches) {
    ::unsetenv(("KELVANE_" + std::string(known)).c_str());
    ::unsetenv(("QUORL_" + std::string(known)).c_str());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  unset_all();
  for (std::string_view line : split_at(fuzz::as_text(data, size), '\n')) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || !settable(line.substr(0, equals))) continue;
    // The environment holds C strings: a value ends at its first NUL.
    const std::string value(line.substr(equals + 1));
    ::setenv(std::string(line.substr(0, equals)).c_str(), value.c_str(), 1);
  }

  // The passcode leaves the environment before anything else reads it.
  std::optional<std::string> passcode = take_admin_passcode();
  fuzz::check(!read_env_exact("KELVANE_ADMIN_PASSCODE"), "the passcode stays in the environment");
  (void)admin_state_at_start(true, std::move(passcode), std::nullopt, nullptr);

  const EnvSwitches env = read_env_switches();
  fuzz::check(env.playtest == test_mode(), "test mode read two ways differs");

  const LabSwitch lab = read_lab_switch(env.lab ? std::optional<std::string_view>(*env.lab) : std::nullopt);
  fuzz::check(!(lab.lab.on && lab.warning), "a lab switch that did not read turns the lab on");

  const Endpoint endpoint = endpoint_for_run(env);
  fuzz::check(!endpoint.base.ends_with('/'), "an endpoint ending in a slash");
  if (!env.playtest) fuzz::check(endpoint.base == "https://relay.kelvane.invalid", "the endpoint moved outside test mode");

  if (const std::optional<std::string> level = read_env("LOG")) (void)parse_log_level(*level);
  if (const std::optional<PerfLog> perf = read_perf_env(PerfClock::now()))
    fuzz::check(perf->path.string() == read_env("PERF"), "the performance log's path is not the switch's");

  if (settle_state_folder()) {
    const std::optional<std::filesystem::path> folder = settings_folder();
    fuzz::check(!folder || folder->is_absolute(), "a data folder that is not absolute");
  }
  return 0;
}
