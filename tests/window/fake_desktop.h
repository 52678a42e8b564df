#pragma once
// A desktop for tests: a clock that moves only when the App waits (to the deadline it asks for) or
// the test moves it, and a record of what the App asked of the window. Its bodies are in
// app_harness.cpp, compiled once for the test programs that use it.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "window/desktop.h"

namespace kelvane::test {

class FakeDesktop final : public Desktop {
 public:
  FakeDesktop();
  ~FakeDesktop() override;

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
  std::function<void(const GpuTarget&)> on_present;  // what a real present would also do with the frame
  int sounds = 0;
  std::optional<std::string> clipboard;  // none: the clipboard cannot be reached

  Instant now() override;
  std::optional<std::uint64_t> wall_seconds() override;
  bool wait_until(std::optional<Instant> deadline) override;
  void post(std::function<void()> work) override;
  void close() override;
  bool has_window() const override;
  void request_redraw() override;
  WindowNews take_window_news() override;
  std::vector<WindowEvent> events;  // handed over at the next wake
  std::vector<WindowEvent> take_window_events() override;
  std::optional<PointerSample> pointer() override;
  std::optional<WindowSize> window_size() override;
  FrameSurface acquire_frame() override;
  void present_frame(const GpuTarget&, std::optional<std::span<const GpuRect>>) override;
  void play_sound(std::span<const std::uint8_t>) override;
  void set_title(std::string_view title) override;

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
  ForegroundWindow foreground() override;
  bool window_hidden() override;
  bool screen_away() override;
  std::optional<double> idle_seconds() override;
  std::optional<float> display_rate() override;
  bool register_back_keys(const Hotkey&, HotkeyFlags&) override;
  void unregister_back_keys() override;
  bool register_lock_in_keys(const Hotkey& keys, HotkeyFlags&) override;
  void keep_above() override;
  void bring_to_front() override;
  void show_window(bool shown) override;
  void set_overlay_style(bool topmost, bool through) override;
  bool maximised = false;
  int minimised = 0;
  WindowChrome chrome() override;
  void minimise_window() override;
  void set_maximised(bool on) override;
  std::optional<std::string> clipboard_text() override;
  bool clipboard_reachable = true;
  bool set_clipboard_text(std::string_view text) override;
};

}  // namespace kelvane::test
