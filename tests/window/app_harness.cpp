// The App tests' harness, compiled once: the tests' desktop (fake_desktop.h) and the small start
// (small_start.h).
#include "fake_desktop.h"
#include "small_start.h"

#include <chrono>

#include "school/cast.h"
#include "school/school_source.h"
#include "species/packs.h"

namespace kelvane::test {

// Stands in for the desktop with plain fields: queries answer from what a test stored in them, and
// actions are counted, listed or written back for the test to check. Among these methods only
// wait_until moves the clock, by jumping to the deadline, so a run never really sleeps. Window
// news and events are handed over once and then emptied. The small start at the end builds the
// headless settings, cast and school that an App is started with on this desktop.
FakeDesktop::FakeDesktop() = default;
FakeDesktop::~FakeDesktop() = default;

Instant FakeDesktop::now() {
  return clock;
}

std::optional<std::uint64_t> FakeDesktop::wall_seconds() {
  return wall;
}

// Each wait that goes ahead spends one of waits_left, so a loop driven by this ends even if
// nothing closes it. Posted work goes first and leaves the clock alone.
bool FakeDesktop::wait_until(std::optional<Instant> deadline) {
  deadlines.push_back(deadline);
  if (closing || waits_left == 0) return false;
  --waits_left;
  if (!posted.empty()) {
    // The batch is moved out before it runs, so a job that posts again fills the next wait's batch
    // instead of changing the vector being walked.
    auto work = std::move(posted);
    posted.clear();
    for (auto& job : work) job();
  } else if (deadline && *deadline > clock) {
    // Must come before the clock moves, since it needs the gap. Only whole seconds count: a wait
    // of 1.9 s adds 1 to the wall time.
    if (wall) *wall += static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(*deadline - clock).count());
    clock = *deadline;
  } else if (!deadline) {
    return false;  // nothing would ever wake it
  }
  // A job run above may have called close().
  return !closing;
}

void FakeDesktop::post(std::function<void()> work) {
  posted.push_back(std::move(work));
}

void FakeDesktop::close() {
  closing = true;
}

bool FakeDesktop::has_window() const {
  return window;
}

void FakeDesktop::request_redraw() {
  ++redraws;
  news.redraw = true;
}

WindowNews FakeDesktop::take_window_news() {
  return std::exchange(news, {});
}

std::vector<WindowEvent> FakeDesktop::take_window_events() {
  return std::exchange(events, {});
}

std::optional<PointerSample> FakeDesktop::pointer() {
  return pointer_at;
}

std::optional<WindowSize> FakeDesktop::window_size() {
  return size;
}

FrameSurface FakeDesktop::acquire_frame() {
  return surface;
}

void FakeDesktop::present_frame(const GpuTarget& frame, std::optional<std::span<const GpuRect>>) {
  ++presented;
  if (on_present) on_present(frame);
}

void FakeDesktop::play_sound(std::span<const std::uint8_t>) {
  ++sounds;
}

void FakeDesktop::set_title(std::string_view title) {
  titles.emplace_back(title);
}

ForegroundWindow FakeDesktop::foreground() {
  return foreground_window;
}

bool FakeDesktop::window_hidden() {
  return hidden;
}

bool FakeDesktop::screen_away() {
  return away;
}

std::optional<double> FakeDesktop::idle_seconds() {
  return idle;
}

std::optional<float> FakeDesktop::display_rate() {
  return rate;
}

bool FakeDesktop::register_back_keys(const Hotkey&, HotkeyFlags&) {
  ++registrations;
  return registers;
}

void FakeDesktop::unregister_back_keys() {
  ++unregistrations;
}

bool FakeDesktop::register_lock_in_keys(const Hotkey& keys, HotkeyFlags&) {
  // The chord is listed even when registration is refused, so tests can count attempts.
  lock_in_chords.push_back(keys);
  return registers;
}

void FakeDesktop::keep_above() {
  ++restacked;
}

void FakeDesktop::bring_to_front() {
  ++fronted;
}

void FakeDesktop::show_window(bool shown) {
  shows.push_back(shown);
}

void FakeDesktop::set_overlay_style(bool topmost, bool through) {
  overlay_styles.emplace_back(topmost, through);
}

WindowChrome FakeDesktop::chrome() {
  return WindowChrome{maximised, false, false};
}

void FakeDesktop::minimise_window() {
  ++minimised;
}

void FakeDesktop::set_maximised(bool on) {
  maximised = on;
}

std::optional<std::string> FakeDesktop::clipboard_text() {
  return clipboard;
}

bool FakeDesktop::set_clipboard_text(std::string_view text) {
  if (!clipboard_reachable) return false;
  clipboard = std::string(text);
  return true;
}

WindowStart small_window_start(TuningHost& host, std::uint64_t demo) {
  WindowStart start;
  start.run.headless = true;
  start.run.size = {320.0f, 240.0f};
  start.run.warmup = 0.0;
  // Zero leaves the demo setting at its default.
  if (demo) start.run.demo = demo;
  start.cast = build_cast(load_builtin_packs(), {}, {});
  // Reads the demo, seed and cast, so those must be set first.
  start.school = make_school_source(start.run.demo, start.run.seed, start.cast, AquariumKind{});
  start.tuning_host = &host;
  return start;
}

}  // namespace kelvane::test
