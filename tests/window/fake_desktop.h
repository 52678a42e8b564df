#pragma once
// A desktop for tests: a clock that moves only when the App waits (to the deadline it asks for) or
// the test moves it, and a record of what the App asked of the window.

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "window/desktop.h"

namespace kelvane::test {

class FakeDesktop final : public Desktop {
 public:
  Instant clock{std::chrono::seconds(1000)};
  std::optional<std::uint64_t> wall = 1'700'000'000;
  bool window = false;
  bool closing = false;
  std::size_t waits_left = 100'000;  // the run ends when the test's budget of waits is spent
  std::vector<std::optional<Instant>> deadlines;
  std::deque<std::function<void()>> posted;
  int redraws = 0;
  std::vector<std::string> titles;
  WindowNews news;  // handed over at the next wake
  std::optional<PointerSample> pointer_at;
  std::optional<WindowSize> size;
  FrameSurface surface = FrameSurface::Ready;
  int presented = 0;
  int sounds = 0;
  std::optional<std::string> clipboard;  // none: the clipboard cannot be reached

  Instant now() override { return clock; }
  std::optional<std::uint64_t> wall_seconds() override { return wall; }
  bool wait_until(std::optional<Instant> deadline) override {
    deadlines.push_back(deadline);
    if (closing || waits_left == 0) return false;
    --waits_left;
    if (!posted.empty()) {
      auto work = std::move(posted);
      posted.clear();
      for (auto& job : work) job();
    } else if (deadline && *deadline > clock) {
      if (wall) *wall += static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(*deadline - clock).count());
      clock = *deadline;
    } else if (!deadline) {
      return false;  // nothing would ever wake it
    }
    return !closing;
  }
  void post(std::function<void()> work) override { posted.push_back(std::move(work)); }
  void close() override { closing = true; }
  bool has_window() const override { return window; }
  void request_redraw() override {
    ++redraws;
    news.redraw = true;
  }
  WindowNews take_window_news() override { return std::exchange(news, {}); }
  std::vector<WindowEvent> events;  // handed over at the next wake
  std::vector<WindowEvent> take_window_events() override { return std::exchange(events, {}); }
  std::optional<PointerSample> pointer() override { return pointer_at; }
  std::optional<WindowSize> window_size() override { return size; }
  FrameSurface acquire_frame() override { return surface; }
  void present_frame(const GpuTarget&, std::optional<std::span<const GpuRect>>) override { ++presented; }
  void play_sound(std::span<const std::uint8_t>) override { ++sounds; }
  void set_title(std::string_view title) override { titles.emplace_back(title); }

  // The desktop's answers to the watch, and what the App asked of it.
  ForegroundWindow foreground_window;
  bool hidden = false;
  bool away = false;
  std::optional<double> idle;
  std::optional<float> rate;
  bool registers = false;  // whether a registration of either hotkey succeeds
  int registrations = 0;
  int unregistrations = 0;
  std::vector<Hotkey> lock_in_chords;  // each registration of the lock-in keys
  int restacked = 0;
  int fronted = 0;
  std::vector<bool> shows;
  std::vector<std::pair<bool, bool>> overlay_styles;
  ForegroundWindow foreground() override { return foreground_window; }
  bool window_hidden() override { return hidden; }
  bool screen_away() override { return away; }
  std::optional<double> idle_seconds() override { return idle; }
  std::optional<float> display_rate() override { return rate; }
  bool register_back_keys(const Hotkey&, HotkeyFlags&) override {
    ++registrations;
    return registers;
  }
  void unregister_back_keys() override { ++unregistrations; }
  bool register_lock_in_keys(const Hotkey& keys, HotkeyFlags&) override {
    lock_in_chords.push_back(keys);
    return registers;
  }
  void keep_above() override { ++restacked; }
  void bring_to_front() override { ++fronted; }
  void show_window(bool shown) override { shows.push_back(shown); }
  void set_overlay_style(bool topmost, bool through) override { overlay_styles.emplace_back(topmost, through); }
  bool maximised = false;
  int minimised = 0;
  WindowChrome chrome() override { return WindowChrome{maximised, false, false}; }
  void minimise_window() override { ++minimised; }
  void set_maximised(bool on) override { maximised = on; }
  std::optional<std::string> clipboard_text() override { return clipboard; }
  bool clipboard_reachable = true;
  bool set_clipboard_text(std::string_view text) override {
    if (!clipboard_reachable) return false;
    clipboard = std::string(text);
    return true;
  }
};

}  // namespace kelvane::test
