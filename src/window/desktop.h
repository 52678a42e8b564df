#pragma once
// The App's view of its desktop toolkit: the clocks, the wait for the next deadline with a post
// that wakes it from any thread, the window and its queries, the pointer, the clipboard, the sound,
// the openers, the hotkeys and the tray. The SDL and X11 desktop, the headless one and the tests'
// fake each fill it in, so the App itself makes no OS call.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/gpu.h"
#include "window/frame_pacing.h"

namespace kelvane {

struct PointerSample {
  float x = 0.0f;  // points, from the window's inner top left
  float y = 0.0f;
  bool over_window = true;  // no other window lies in front of the pointer
};

struct WindowSize {
  std::uint32_t width = 0;  // pixels
  std::uint32_t height = 0;
  float scale = 1.0f;
};

// The window's state that the panel shows.
struct WindowChrome {
  bool maximised = false;
  bool see_through = false;
  bool on_top = false;
};

// What getting the window's surface for a frame came to.
enum class FrameSurface : std::uint8_t {
  Ready,     // draw and present
  Occluded,  // nothing on screen shows it: frames stop until the window shows again
  Outdated,  // the surface no longer fits the window: configure it again, no frame
  Failed,    // no frame this time
};

// What the window went through since the last wake, taken at each.
struct WindowNews {
  std::optional<WindowSize> resized;  // the inner area's new size or scale
  std::optional<bool> shown;          // shown again, or occluded, hidden or minimised
  bool redraw = false;                // the system or a request_redraw asks for a frame
};

class Desktop {
 public:
  virtual ~Desktop() = default;

  // Clocks: the monotonic one that paces frames, and the wall clock in whole seconds since 1970
  // (none before 1970).
  virtual Instant now() = 0;
  virtual std::optional<std::uint64_t> wall_seconds() = 0;

  // Sleeps until the deadline (none: until woken), a post or the end of the run; false once the
  // run is to end (the window closed, or SIGINT or SIGTERM in a headless run).
  virtual bool wait_until(std::optional<Instant> deadline) = 0;
  // Runs `work` on the UI thread at its next wake; safe from any thread.
  virtual void post(std::function<void()> work) = 0;
  // Asks the loop to end as closing the window does.
  virtual void close() = 0;

  // The window, when there is one.
  virtual bool has_window() const = 0;
  virtual void request_redraw() {}
  virtual void set_title(std::string_view) {}
  virtual std::optional<WindowSize> window_size() { return std::nullopt; }
  virtual WindowNews take_window_news() { return {}; }
  virtual WindowChrome chrome() { return {}; }
  // The surface for the next frame, and the finished frame put on screen.
  virtual FrameSurface acquire_frame() { return FrameSurface::Ready; }
  virtual void present_frame(const GpuTexture& /*frame*/) {}
  // None when the pointer could not be read.
  virtual std::optional<PointerSample> pointer() { return std::nullopt; }
  // The display's refresh rate as the system reports it.
  virtual std::optional<float> display_rate() { return std::nullopt; }
  // Seconds since the player last used the keyboard or mouse; none when it cannot be told.
  virtual std::optional<double> idle_seconds() { return std::nullopt; }
  // Display off, session locked or screen saver running.
  virtual bool screen_away() { return false; }

  virtual std::optional<std::string> clipboard_text() { return std::nullopt; }
  virtual void set_clipboard_text(std::string_view) {}
  virtual void play_sound(std::span<const std::uint8_t> /*wav*/) {}
  // An https:// link or a folder shown in the file manager.
  virtual void open_link(std::string_view) {}
  virtual void open_folder(std::string_view) {}
};

}  // namespace kelvane
