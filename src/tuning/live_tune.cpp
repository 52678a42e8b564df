#include "tuning/live_tune.h"

#include <system_error>

#include "base/hash.h"
#include "base/utf8.h"
#include "platform/data_folder.h"
#include "platform/env.h"
#include "platform/files.h"
#include "tuning/overlay.h"
#include "tuning/stderr_line.h"
#include "tuning/tune_text.h"

namespace kelvane {

namespace fs = std::filesystem;
using tuning_detail::write_stderr_line;

namespace {

// The path as text; bytes that are not UTF-8 show as U+FFFD.
std::string path_text(const fs::path& path) {
  const std::string& bytes = path.native();
  std::string out;
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (auto cp = decode_utf8(bytes, at)) {
      append_utf8(out, *cp);
    } else {
      append_utf8(out, U'\uFFFD');
      ++at;
    }
  }
  return out;
}

std::optional<fs::file_time_type> file_write_time(const fs::path& path) {
  std::error_code error;
  fs::file_time_type time = fs::last_write_time(path, error);
  if (error) return std::nullopt;
  return time;
}

bool tuning_file_named() {
  auto value = read_env("TUNE");
  return value && !value->empty();
}

}  // namespace

LiveTuneSetup live_tune_setup_from_environment() {
  LiveTuneSetup setup;
  if (auto named = read_env("TUNE"); named && !named->empty()) {
    setup.path = fs::path(*named);
  } else if (is_playtest()) {
    setup.path = find_playtest_tune_path();
  }
  setup.test_mode = is_playtest();
  return setup;
}

LiveTune::LiveTune(LiveTuneSetup setup)
    : path_(std::move(setup.path)), test_mode_(setup.test_mode), tune_(shipped_tune()) {
  if (!path_) return;
  modified_ = file_write_time(*path_);
  if (auto loaded = load_tuning_file(*path_, test_mode_)) tune_ = *loaded;
}

Tune LiveTune::get() const {
  std::lock_guard lock(mutex_);
  return tune_;
}

void LiveTune::poll(float step_seconds) {
  std::lock_guard lock(mutex_);
  if (!path_) return;
  since_look_ += step_seconds;
  if (!(since_look_ >= 1.0f)) return;
  since_look_ = 0.0f;
  std::optional<fs::file_time_type> now = file_write_time(*path_);
  if (now == modified_) return;  // same time, or gone and already known gone
  // Taken before the reload, so a file that fails is not read again until it changes again.
  modified_ = now;
  if (auto loaded = load_tuning_file(*path_, test_mode_)) tune_ = *loaded;
}

namespace {

LiveTune& process_live_tune() {
  static LiveTune live(live_tune_setup_from_environment());
  return live;
}

}  // namespace

Tune get_live_tune() { return process_live_tune().get(); }

void poll_tuning_file(float step_seconds) { process_live_tune().poll(step_seconds); }

fs::path applied_marker_path(const fs::path& tuning_file) {
  return fs::path(tuning_file.native() + ".applied");
}

std::string applied_marker_text(std::string_view bytes) { return fmt::format("{:016x}", fnv1a64(bytes)); }

std::optional<Tune> load_tuning_file(const fs::path& path, bool test_mode) {
  std::string shown = path_text(path);
  auto bytes = read_file(path);
  if (!bytes) {
    write_stderr_line(fmt::format("kelvane: catch tuning {} not used: {}", shown, bytes.error().message));
    return std::nullopt;
  }
  if (!is_valid_utf8(*bytes)) {
    write_stderr_line(fmt::format("kelvane: catch tuning {} not used: the file is not valid UTF-8 text", shown));
    return std::nullopt;
  }
  auto tune = overlay_tuning_text(*bytes);
  if (!tune) {
    write_stderr_line(fmt::format("kelvane: catch tuning {} not used: {}", shown, tune.error().message));
    return std::nullopt;
  }
  write_stderr_line(fmt::format("kelvane: catch tuning from {}: {}", shown, dump_text(*tune)));
  if (test_mode) {
    // A whole-file save, so a tool never reads half a marker; a failure changes nothing.
    (void)save_file(applied_marker_path(path), applied_marker_text(*bytes));
  }
  return *tune;
}

bool is_playtest() { return test_mode(); }

std::optional<fs::path> find_playtest_tune_path() {
  auto folder = settings_folder();
  if (!folder) return std::nullopt;
  return *folder / "playtest" / "tune.toml";
}

std::uint64_t profiles_mode(const Tune& tune, bool playtest, bool named) {
  if (tune.profiles == 0) return 0;
  if (!playtest && !named) return 0;
  return tune.profiles_calm_trial == 1 ? 2 : 1;
}

std::uint64_t get_profiles_mode() {
  Tune tune = get_live_tune();
  return profiles_mode(tune, is_playtest(), tuning_file_named());
}

}  // namespace kelvane
