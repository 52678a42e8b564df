#pragma once
// The desktop of the windowed game: SDL2 on X11 with an OpenGL 4.5 core context (8 alpha bits for
// a see-through tank), the X11 extras of platform/x11_desktop for what SDL lacks, SIGINT and
// SIGTERM closing the window as the close button does. SDL stays inside the .cpp.

#include <memory>

#include "window/desktop.h"

namespace kelvane {

class SdlDesktop final : public Desktop {
 public:
  // Sets the video hints and starts SDL's video; an error when no X display answers.
  static Result<std::unique_ptr<SdlDesktop>> start();
  ~SdlDesktop() override;
  SdlDesktop(const SdlDesktop&) = delete;
  SdlDesktop& operator=(const SdlDesktop&) = delete;

  Instant now() override;
  std::optional<std::uint64_t> wall_seconds() override;
  bool wait_until(std::optional<Instant> deadline) override;
  void post(std::function<void()> work) override;
  void close() override;
  bool has_window() const override { return true; }
  void request_redraw() override;
  void set_title(std::string_view title) override;
  std::optional<WindowSize> window_size() override;
  std::optional<PointerSample> pointer() override;
  std::optional<float> display_rate() override;
  std::optional<double> idle_seconds() override;
  bool screen_away() override;
  std::optional<std::string> clipboard_text() override;
  bool set_clipboard_text(std::string_view text) override;
  void play_sound(std::span<const std::uint8_t> wav) override;
  void open_link(std::string_view link) override;
  void open_folder(std::string_view folder) override;

  std::vector<ScreenRect> monitors() override;
  float monitor_scale() override;
  Result<WindowOpened> open_window(const WindowAsk& ask) override;
  WindowNews take_window_news() override;
  std::vector<WindowEvent> take_window_events() override;
  WindowChrome chrome() override;
  void present_frame(const GpuTarget& frame, std::optional<std::span<const GpuRect>> changed) override;
  void set_overlay_style(bool topmost, bool through) override;
  std::optional<LivePlace> live_place() override;
  void fit_window() override;
  void minimise_window() override;
  void set_maximised(bool maximised) override;
  void bring_to_front() override;
  ForegroundWindow foreground() override;
  bool window_hidden() override;
  void show_window(bool shown) override;
  void keep_above() override;
  bool register_back_keys(const Hotkey& keys, HotkeyFlags& flags) override;
  void unregister_back_keys() override;
  bool register_lock_in_keys(const Hotkey& keys, HotkeyFlags& flags) override;
  void unregister_lock_in_keys() override;
  Result<std::unique_ptr<TrayIcon>> make_tray_icon(const TrayIconAsk& ask, TrayChosen chosen) override;
  // The login manager's lock of this session; false where there is none to ask.
  bool session_locked() const;

  struct State;

 private:
  SdlDesktop();
  std::unique_ptr<State> state_;
};

}  // namespace kelvane
