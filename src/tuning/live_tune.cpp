/*
 * Keeps one immutable tuning behind a shared pointer and replaces it whole when its file changes.
 * live_tune_setup settles the path and test mode that the constructor takes. The constructor and
 * poll both load through load_tuning_file, which returns nothing on a refusal, so the caller keeps
 * the tuning it had. poll holds look_mutex_ throughout and takes tune_mutex_ inside it just for
 * the swap; code that needs both must keep that order or risk a deadlock.
 */
#include "tuning/live_tune.h"

#include "base/hash.h"
#include "base/program_line.h"
#include "base/utf8.h"
#include "tuning/overlay.h"
#include "tuning/tune_text.h"

namespace kelvane {

namespace fs = std::filesystem;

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

bool tuning_file_named(TuningHost& host) {
  auto value = host.tuning_file_variable();
  return value && !value->empty();
}

}  // namespace

LiveTuneSetup live_tune_setup(TuningHost& host) {
  LiveTuneSetup setup;
  setup.test_mode = host.test_mode();
  if (auto named = host.tuning_file_variable(); named && !named->empty()) {
    setup.path = fs::path(*named);
  } else if (setup.test_mode) {
    setup.path = find_playtest_tune_path(host);
  }
  return setup;
}

LiveTune::LiveTune(TuningHost& host, LiveTuneSetup setup)
    : host_(host), path_(std::move(setup.path)), test_mode_(setup.test_mode),
      tune_(std::make_shared<const Tune>(shipped_tune())) {
  if (!path_) return;
  // Read before the load, so a write that lands between the two shows a different time at a later
  // look and is picked up.
  modified_ = host_.last_write_time(*path_);
  if (auto loaded = load_tuning_file(host_, *path_, test_mode_)) tune_ = std::make_shared<const Tune>(*loaded);
}

// The copy is made after current has released its lock; the temporary pointer keeps the tuning
// alive until it is done.
Tune LiveTune::get() const { return *current(); }

std::shared_ptr<const Tune> LiveTune::current() const {
  std::lock_guard lock(tune_mutex_);
  return tune_;
}

void LiveTune::poll(float step_seconds) {
  if (!path_) return;
  std::lock_guard look(look_mutex_);
  since_look_ += step_seconds;
  // Steps of 0.4 give 0.4, 0.8, then 1.2, so the third one looks. A single step of 5 still makes
  // one look, not five.
  if (!(since_look_ >= 1.0f)) return;
  since_look_ = 0.0f;
  std::optional<fs::file_time_type> now = host_.last_write_time(*path_);
  if (now == modified_) return;  // same time, or gone and already known gone
  // Taken before the reload, so a file that fails is not read again until it changes again.
  modified_ = now;
  if (auto loaded = load_tuning_file(host_, *path_, test_mode_)) {
    // Built before the lock, so readers wait only for a pointer swap. The old tuning ends up in
    // this variable, which is declared before the lock and so destroyed after it: if this was the
    // last holder, the freeing also happens unlocked.
    auto taken = std::make_shared<const Tune>(*loaded);
    std::lock_guard lock(tune_mutex_);
    tune_.swap(taken);
  }
}

std::uint64_t LiveTune::get_profiles_mode() const {
  return profiles_mode(get(), host_.test_mode(), tuning_file_named(host_));
}

fs::path applied_marker_path(const fs::path& tuning_file) {
  // Appends to the whole name, so tune.toml becomes tune.toml.applied; replacing the extension
  // would drop the .toml.
  return fs::path(tuning_file.native() + ".applied");
}

// Zero padding keeps the length fixed: a hash of 0x1f is written as 000000000000001f.
std::string applied_marker_text(std::string_view bytes) { return fmt::format("{:016x}", fnv1a64(bytes)); }

std::optional<Tune> load_tuning_file(TuningHost& host, const fs::path& path, bool test_mode) {
  std::string shown = path_text(path);
  auto refuse = [&](std::string_view reason) -> std::optional<Tune> {
    host.write_line(program_line(fmt::format("catch tuning {} not used: {}", shown, reason)));
    return std::nullopt;
  };
  // One byte past the cap tells an oversized file from one exactly at it.
  auto bytes = host.read_file(path, tuning_file_max_bytes + 1);
  if (!bytes) return refuse(bytes.error().message);
  if (bytes->size() > tuning_file_max_bytes) {
    return refuse(fmt::format("the file is over {} bytes", tuning_file_max_bytes));
  }
  if (!is_valid_utf8(*bytes)) return refuse("the file is not valid UTF-8 text");
  auto overlaid = overlay_tuning_text(*bytes);
  if (!overlaid) return refuse(overlaid.error().message);
  if (!overlaid->notice.empty()) host.write_line(overlaid->notice);
  host.write_line(program_line(fmt::format("catch tuning from {}: {}", shown, dump_text(overlaid->tune))));
  if (test_mode) {
    // A whole-file save, so a tool never reads half a marker; a failure changes nothing.
    (void)host.save_file(applied_marker_path(path), applied_marker_text(*bytes));
  }
  return overlaid->tune;
}

std::optional<fs::path> find_playtest_tune_path(TuningHost& host) {
  auto folder = host.data_folder();
  if (!folder) return std::nullopt;
  return *folder / "playtest" / "tune.toml";
}

std::uint64_t profiles_mode(const Tune& tune, bool playtest, bool named) {
  if (tune.profiles == 0) return 0;
  if (!playtest && !named) return 0;
  // Only a calm trial of exactly 1 gives 2; another value still gives 1, as both gates above have
  // passed.
  return tune.profiles_calm_trial == 1 ? 2 : 1;
}

}  // namespace kelvane
