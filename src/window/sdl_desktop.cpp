#include "window/sdl_desktop.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

#include "base/program_line.h"
#include "platform/child_process.h"
#include "platform/data_folder.h"
#include "platform/session_lock.h"
#include "platform/stop_signals.h"
#include "platform/x11_desktop.h"
#include "platform/frame_read.h"
#include "platform/x11_pixels.h"
#include "window/headless_desktop.h"
#include "window/hotkey_thread.h"
#include "window/openers.h"
#include "window/title_bar.h"
#include "window/window_icon.h"

namespace kelvane {

namespace {

constexpr float smallest_width = 320.0f;
constexpr float smallest_height = 240.0f;

int pixels(double points, float scale) { return int(std::lround(points * double(scale))); }

SDL_HitTestResult sdl_hit(WindowHit hit) {
  switch (hit) {
    case WindowHit::Normal: return SDL_HITTEST_NORMAL;
    case WindowHit::Caption: return SDL_HITTEST_DRAGGABLE;
    case WindowHit::TopLeft: return SDL_HITTEST_RESIZE_TOPLEFT;
    case WindowHit::Top: return SDL_HITTEST_RESIZE_TOP;
    case WindowHit::TopRight: return SDL_HITTEST_RESIZE_TOPRIGHT;
    case WindowHit::Right: return SDL_HITTEST_RESIZE_RIGHT;
    case WindowHit::BottomRight: return SDL_HITTEST_RESIZE_BOTTOMRIGHT;
    case WindowHit::Bottom: return SDL_HITTEST_RESIZE_BOTTOM;
    case WindowHit::BottomLeft: return SDL_HITTEST_RESIZE_BOTTOMLEFT;
    case WindowHit::Left: return SDL_HITTEST_RESIZE_LEFT;
  }
  return SDL_HITTEST_NORMAL;
}

KeyModifiers modifiers_of(Uint16 mod) {
  return KeyModifiers{(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0, (mod & KMOD_GUI) != 0};
}

NamedKey named_key(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return NamedKey::Enter;
    case SDLK_SPACE: return NamedKey::Space;
    case SDLK_TAB: return NamedKey::Tab;
    case SDLK_PAGEUP: return NamedKey::PageUp;
    case SDLK_PAGEDOWN: return NamedKey::PageDown;
    case SDLK_ESCAPE: return NamedKey::Escape;
    case SDLK_BACKSPACE: return NamedKey::Backspace;
    default: return NamedKey::Other;
  }
}

// The input SDL reports for the window, as the App reads it; none for events the game ignores.
std::optional<WindowEvent> window_event_of(const SDL_Event& e, Uint32 window_id) {
  WindowEvent out;
  using Kind = WindowEvent::Kind;
  switch (e.type) {
    case SDL_KEYDOWN:
      if (e.key.windowID != window_id) return std::nullopt;
      out.kind = Kind::Key;
      out.down = true;
      out.key = named_key(e.key.keysym.sym);
      out.repeat = e.key.repeat != 0;
      out.modifiers = modifiers_of(e.key.keysym.mod);
      out.usage = static_cast<std::uint32_t>(e.key.keysym.scancode);  // SDL numbers keys as USB HID does
      // The key's own character: SDL's key codes of printable keys are their unshifted character.
      if (out.key == NamedKey::Other && e.key.keysym.sym > 32 && e.key.keysym.sym < 127)
        out.text = std::string(1, char(e.key.keysym.sym));
      return out;
    case SDL_TEXTINPUT:
      if (e.text.windowID != window_id) return std::nullopt;
      out.kind = Kind::Text;
      out.text = e.text.text;
      out.modifiers = modifiers_of(SDL_GetModState());
      return out;
    case SDL_MOUSEMOTION:
      if (e.motion.windowID != window_id) return std::nullopt;
      out.kind = Kind::PointerMoved;
      out.x = float(e.motion.x);
      out.y = float(e.motion.y);
      return out;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.windowID != window_id) return std::nullopt;
      out.kind = Kind::Button;
      out.down = e.type == SDL_MOUSEBUTTONDOWN;
      out.x = float(e.button.x);
      out.y = float(e.button.y);
      switch (e.button.button) {
        case SDL_BUTTON_LEFT: out.button = MouseButton::Left; break;
        case SDL_BUTTON_MIDDLE: out.button = MouseButton::Middle; break;
        case SDL_BUTTON_RIGHT: out.button = MouseButton::Right; break;
        case SDL_BUTTON_X1: out.button = MouseButton::Back; break;
        default: out.button = MouseButton::Other; break;
      }
      return out;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.windowID != window_id || e.wheel.y == 0) return std::nullopt;
      out.kind = Kind::Wheel;
      const int y = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      out.x = float(y);
      out.lines = true;
      return out;
    }
    case SDL_WINDOWEVENT:
      if (e.window.windowID != window_id) return std::nullopt;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: out.kind = Kind::Focus; out.down = true; return out;
        case SDL_WINDOWEVENT_FOCUS_LOST: out.kind = Kind::Focus; out.down = false; return out;
        case SDL_WINDOWEVENT_ENTER: out.kind = Kind::PointerEntered; return out;
        case SDL_WINDOWEVENT_LEAVE: out.kind = Kind::PointerLeft; return out;
        case SDL_WINDOWEVENT_MOVED: out.kind = Kind::Moved; return out;
        default: return std::nullopt;
      }
    default: return std::nullopt;
  }
}

// A frame at 30 a second comes 33 ms after the last; the pointer asked longer ago is asked afresh.
constexpr auto pointer_ahead_for = std::chrono::milliseconds(50);

}  // namespace

struct SdlDesktop::State {
  DesktopPrepared prepared;
  Uint32 wake_event = 0;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  DesktopHandle handle;
  float scale = 1.0f;
  bool redraw = false;
  bool exposed = false;
  std::optional<bool> shown;            // shown again or hidden since the last news
  std::vector<WindowEvent> events;      // the window's input since the last wake
  std::optional<WindowSize> told_size;  // the drawable's size as the App last heard it
  bool see_through = false;
  bool above = false;
  std::atomic<bool> closing = false;
  std::mutex mutex;
  std::deque<std::function<void()>> posted;
  DisplayWait wait;  // the loop's sleep, which `post` and `close` end
  bool slept_out = false;  // the last sleep ran to its deadline
  // The pointer's place as the server gave it with the last picture sent, and when: the next frame
  // reads it rather than asking again.
  std::optional<PointerAnswer> pointer_ahead;
  Instant pointer_ahead_at{};
  SDL_AudioDeviceID audio = 0;
  bool audio_failed = false;
  std::mutex openers_mutex;
  std::vector<std::jthread> openers;
  std::optional<StopSignals> signals;
  std::unique_ptr<HotkeyGrab> back_keys;
  std::unique_ptr<HotkeyGrab> lock_in_keys;
  std::unique_ptr<SessionLockWatch> session_lock;
  std::unique_ptr<WindowPixels> pixels;  // the frame's changed part put straight into the window
  bool put_whole = true;                 // the window has not had the last frame whole: the next goes whole
  // Read from the server once and kept until its events say they changed: asked every frame, each
  // would cost a round trip.
  std::optional<RootCorner> corner;  // the window's inner top left on the root
  std::optional<bool> maximised;     // the window manager's word

  // The window moved, was resized, framed, shown or asked to change: both are asked again.
  void forget_place() {
    corner.reset();
    maximised.reset();
  }
};

namespace {

// The window manager's word, read from the server: SDL's own flag is lost when a maximised window
// is minimised and brought back, and SDL then refuses to restore a window it thinks is not maximised.
bool maximised(SdlDesktop::State& s) {
  if (s.handle.window) {
    if (!s.maximised) s.maximised = window_maximised(s.handle);
    return *s.maximised;
  }
  return s.window && (SDL_GetWindowFlags(s.window) & SDL_WINDOW_MAXIMIZED) != 0;
}

}  // namespace

SdlDesktop::SdlDesktop() : state_(std::make_unique<State>()) {}

Result<std::unique_ptr<SdlDesktop>> SdlDesktop::start() {
  std::unique_ptr<SdlDesktop> desktop(new SdlDesktop());
  State& s = *desktop->state_;
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return fail("the aquarium window needs an X display, and DISPLAY is not set");
  auto prepared = prepare_x11_desktop();
  if (!prepared) return fail("the X display {} could not be opened", display);
  s.prepared = *prepared;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  // SDL's GLX path fails with BadMatch on a depth-32 visual under Mesa; EGL takes it.
  SDL_SetHint("SDL_VIDEO_X11_FORCE_EGL", "1");
  // Left to SDL, the hint turns compositing off for this window, and with it the see-through tank.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Left to SDL, the screen saver is held off by resetting the server's idle counter every 30 s:
  // the tank would never see the player go away, and the screen it sleeps under would never come.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // SDL opens the display again for itself. When that fails, the display is asked whether it is
  // still there: gone, the run says so; there, SDL is given it again (a busy server can drop a
  // connection while it is being set up), and only a display that keeps failing SDL ends the run.
  for (int attempt = 1;; ++attempt) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) break;
    const std::string error = SDL_GetError();
    if (!display_answers(display)) return fail("the X display {} could not be opened", display);
    if (attempt == 3) return fail("the window system could not start: {}", error);
  }
  s.wake_event = SDL_RegisterEvents(1);
  // The server's own events too: they say when the window's kept place and state are out of date.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  SdlDesktop* self = desktop.get();
  s.signals.emplace([self] { self->close(); });
  s.session_lock = std::make_unique<SessionLockWatch>();
  return desktop;
}

SdlDesktop::~SdlDesktop() {
  State& s = *state_;
  s.back_keys.reset();
  s.lock_in_keys.reset();
  s.signals.reset();
  s.session_lock.reset();
  {
    std::lock_guard lock(s.openers_mutex);
    s.openers.clear();  // each joins: the openers wait only for their program
  }
  if (s.audio) SDL_CloseAudioDevice(s.audio);
  s.pixels.reset();  // before the display connection goes
  if (s.context) SDL_GL_DeleteContext(s.context);
  if (s.window) SDL_DestroyWindow(s.window);
  SDL_Quit();
}

Instant SdlDesktop::now() { return PaceClock::now(); }

std::optional<std::uint64_t> SdlDesktop::wall_seconds() { return unix_seconds(std::chrono::system_clock::now()); }

void SdlDesktop::request_redraw() { state_->redraw = true; }

WindowNews SdlDesktop::take_window_news() {
  State& s = *state_;
  WindowNews news;
  news.redraw = std::exchange(s.redraw, false);
  news.exposed = std::exchange(s.exposed, false);
  news.shown = std::exchange(s.shown, std::nullopt);
  const std::optional<WindowSize> size = window_size();
  const auto same = [](const WindowSize& a, const WindowSize& b) {
    return a.width == b.width && a.height == b.height && a.scale == b.scale;
  };
  if (size && (!s.told_size || !same(*size, *s.told_size))) {
    if (s.told_size) news.resized = size;
    s.told_size = size;
  }
  return news;
}

std::vector<WindowEvent> SdlDesktop::take_window_events() { return std::exchange(state_->events, {}); }

WindowChrome SdlDesktop::chrome() {
  State& s = *state_;
  WindowChrome chrome;
  chrome.maximised = maximised(s);
  chrome.see_through = s.see_through;
  chrome.on_top = s.above;
  return chrome;
}

bool SdlDesktop::wait_until(std::optional<Instant> deadline) {
  State& s = *state_;
  const auto handle = [&](const SDL_Event& event) {
    if (s.window)
      if (std::optional<WindowEvent> input = window_event_of(event, SDL_GetWindowID(s.window)))
        s.events.push_back(std::move(*input));
    switch (event.type) {
      // The pointer asked with the last picture may be older than where this says it is now.
      case SDL_MOUSEMOTION:
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: s.pointer_ahead.reset(); break;
      case SDL_QUIT: s.closing = true; break;
      case SDL_SYSWMEVENT:
        if (event.syswm.msg && event.syswm.msg->subsystem == SDL_SYSWM_X11) {
          const WindowChange change = window_change_of(s.handle, &event.syswm.msg->msg.x11.event);
          if (change.place) s.corner.reset();
          if (change.state) s.maximised.reset();
        }
        break;
      case SDL_WINDOWEVENT:
        s.forget_place();
        s.pointer_ahead.reset();
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) s.closing = true;
        if (event.window.event == SDL_WINDOWEVENT_SHOWN || event.window.event == SDL_WINDOWEVENT_RESTORED)
          s.shown = true;
        if (event.window.event == SDL_WINDOWEVENT_HIDDEN || event.window.event == SDL_WINDOWEVENT_MINIMIZED)
          s.shown = false;
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_SHOWN || event.window.event == SDL_WINDOWEVENT_RESTORED) {
          s.redraw = true;
          s.exposed = true;
        }
        break;
      default: break;
    }
  };
  const auto pending = [&] {
    std::lock_guard lock(s.mutex);
    return s.redraw || s.closing || !s.posted.empty();
  };
  SDL_Event event;
  // One look at the server a turn, and one after a sleep the server or another thread ended: each
  // of SDL's polls and waits looks at it again, several reads of the connection each.
  const auto take_events = [&] {
    SDL_PumpEvents();
    bool took = false;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      handle(event);
      took = true;
    }
    return took;
  };
  s.wait.take_wakes();
  // The frame the pacer asks for once a sleep ran to its deadline comes at once: the server sent
  // nothing during the sleep, and what comes meanwhile is taken in the next turn, straight after the
  // frame, and handled then as it would have been (the loop hands events on after the frame).
  const bool frame_now = std::exchange(s.slept_out, false) && s.redraw && !DisplayWait::queued(s.handle);
  const bool any = !frame_now && take_events();
  if (!any && !pending() && s.handle.display && s.wait.ready()) {
    if (s.wait.wait(s.handle, deadline)) {
      take_events();
    } else {
      s.slept_out = true;
    }
  } else if (!any && !pending()) {
    int timeout = -1;
    if (deadline) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - now()).count();
      timeout = int(std::clamp<long long>(left, 0, 60'000));
    }
    const int got = timeout < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeout);
    if (got) {
      handle(event);
      while (SDL_PollEvent(&event)) handle(event);
    }
  }
  // A deque allocates even empty, and most turns have no work: it is made only for some.
  const bool posted = [&] {
    std::lock_guard lock(s.mutex);
    return !s.posted.empty();
  }();
  if (posted) {
    std::deque<std::function<void()>> work;
    {
      std::lock_guard lock(s.mutex);
      work.swap(s.posted);
    }
    for (auto& job : work) job();
  }
  return !s.closing;
}

void SdlDesktop::post(std::function<void()> work) {
  {
    std::lock_guard lock(state_->mutex);
    state_->posted.push_back(std::move(work));
  }
  SDL_Event wake{};
  wake.type = state_->wake_event;
  SDL_PushEvent(&wake);
  state_->wait.wake();
}

bool SdlDesktop::register_back_keys(const Hotkey& keys, HotkeyFlags& flags) {
  state_->back_keys.reset();
  state_->back_keys = start_hotkey_thread(keys, 0, flags, *this);
  return state_->back_keys != nullptr;
}

void SdlDesktop::unregister_back_keys() { state_->back_keys.reset(); }

bool SdlDesktop::register_lock_in_keys(const Hotkey& keys, HotkeyFlags& flags) {
  state_->lock_in_keys.reset();
  state_->lock_in_keys = start_hotkey_thread(keys, 1, flags, *this);
  return state_->lock_in_keys != nullptr;
}

void SdlDesktop::unregister_lock_in_keys() { state_->lock_in_keys.reset(); }

void SdlDesktop::close() {
  state_->closing = true;
  SDL_Event wake{};
  wake.type = state_->wake_event;
  SDL_PushEvent(&wake);
  state_->wait.wake();
}

void SdlDesktop::set_title(std::string_view title) {
  if (state_->window) SDL_SetWindowTitle(state_->window, std::string(title).c_str());
}

std::optional<WindowSize> SdlDesktop::window_size() {
  State& s = *state_;
  if (!s.window) return std::nullopt;
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(s.window, &width, &height);
  if (width <= 0 || height <= 0) return std::nullopt;
  return WindowSize{std::uint32_t(width), std::uint32_t(height), s.scale};
}

std::optional<PointerSample> SdlDesktop::pointer() {
  State& s = *state_;
  if (!s.window) return std::nullopt;
  // Asked of the server each time: SDL's global mouse state is only refreshed by input events that
  // a window-manager-less or click-through desktop may never send it. Mostly asked with the last
  // frame's picture; asked afresh after a frame sent none, longer ago than a slow frame, or when an
  // event of the window's since says where the pointer went (a frame must not take it back).
  const std::optional<PointerAnswer> ahead = std::exchange(s.pointer_ahead, std::nullopt);
  const std::optional<PointerQuery> query = ahead && now() - s.pointer_ahead_at < pointer_ahead_for
                                                ? read_pointer(s.handle, *ahead, s.corner)
                                                : query_pointer(s.handle, s.corner);
  if (!query) return std::nullopt;
  PointerSample sample;
  sample.x = float(query->x) / s.scale;
  sample.y = float(query->y) / s.scale;
  sample.over_window = query->over_window;
  sample.button_down = query->button_down;
  return sample;
}

std::optional<float> SdlDesktop::display_rate() {
  if (!state_->window) return std::nullopt;
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(state_->window, &mode) != 0 || mode.refresh_rate <= 0) return std::nullopt;
  return float(mode.refresh_rate);
}

std::optional<double> SdlDesktop::idle_seconds() { return kelvane::idle_seconds(state_->handle); }

bool SdlDesktop::screen_away() {
  return session_locked() || display_off(state_->handle) || screen_saver_on(state_->handle);
}

std::optional<std::string> SdlDesktop::clipboard_text() {
  if (!SDL_HasClipboardText()) return std::nullopt;
  char* text = SDL_GetClipboardText();
  if (!text) return std::nullopt;
  std::string copy = text;
  SDL_free(text);
  return copy;
}

bool SdlDesktop::set_clipboard_text(std::string_view text) {
  return SDL_SetClipboardText(std::string(text).c_str()) == 0;
}

void SdlDesktop::play_sound(std::span<const std::uint8_t> wav) {
  State& s = *state_;
  if (s.audio_failed) return;
  SDL_AudioSpec spec{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1, &spec, &samples, &length)) {
    write_program_line(fmt::format("the chime could not be read: {}", SDL_GetError()));
    return;
  }
  if (!s.audio) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) s.audio = SDL_OpenAudioDevice(nullptr, 0, &spec, nullptr, 0);
    if (!s.audio) {
      // Said once: a machine without sound stays quiet for the rest of the run.
      s.audio_failed = true;
      write_program_line(fmt::format("no sound: {}", SDL_GetError()));
      SDL_FreeWAV(samples);
      return;
    }
    SDL_PauseAudioDevice(s.audio, 0);
  }
  // Queued, never waited for; a chime still playing is cut short by the next.
  SDL_ClearQueuedAudio(s.audio);
  SDL_QueueAudio(s.audio, samples, length);
  SDL_FreeWAV(samples);
}

namespace {

void start_opener(SdlDesktop::State& s, std::string target, std::function<std::string(std::string_view)> failure);

}  // namespace

void SdlDesktop::open_link(std::string_view link) {
  if (auto refused = link_refusal(link)) {
    write_program_line(link_failure(link, *refused));
    return;
  }
  std::string text(link);
  start_opener(*state_, text, [text](std::string_view reason) { return link_failure(text, reason); });
}

void SdlDesktop::open_folder(std::string_view folder) {
  std::optional<std::filesystem::path> sessions;
  if (const auto data = settings_folder()) sessions = *data / "sessions";
  if (auto refused = record_folder_refusal(std::filesystem::path(folder), sessions)) {
    write_program_line(record_folder_failure(*refused));
    return;
  }
  start_opener(*state_, std::string(folder), [](std::string_view reason) { return record_folder_failure(reason); });
}

namespace {

void start_opener(SdlDesktop::State& s, std::string target, std::function<std::string(std::string_view)> failure) {
  std::lock_guard lock(s.openers_mutex);
  s.openers.emplace_back([target = std::move(target), failure = std::move(failure)] {
    const std::string argv[] = {"xdg-open", target};
    if (auto ran = run_program(argv); !ran) write_program_line(failure(ran.error().message));
  });
}

}  // namespace

std::vector<ScreenRect> SdlDesktop::monitors() {
  std::vector<ScreenRect> rects;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(i, &bounds) == 0) rects.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
  }
  return rects;
}

float SdlDesktop::monitor_scale() { return scale_of_dpi(state_->prepared.dpi); }

namespace {

SDL_HitTestResult hit_test(SDL_Window* window, const SDL_Point* area, void* data) {
  SdlDesktop::State& s = *static_cast<SdlDesktop::State*>(data);
  const float scale = s.scale;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window, &width, &height);
  return sdl_hit(window_hit(float(area->x) / scale, float(area->y) / scale, float(width) / scale,
                            float(height) / scale, maximised(s)));
}

}  // namespace

Result<WindowOpened> SdlDesktop::open_window(const WindowAsk& ask) {
  State& s = *state_;
  s.scale = monitor_scale();
  // Without a compositor a depth-32 window would show black where it is clear: it is made opaque.
  const char* display = std::getenv("DISPLAY");
  const bool argb = ask.see_through && s.prepared.argb_visual && display &&
                    compositor_on_display(display).value_or(false);
  if (argb) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, fmt::format("{:#x}", *s.prepared.argb_visual).c_str());
  } else {
    SDL_ResetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID);
  }
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, argb ? 8 : 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  const Placement& place = ask.placement;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
  // Given at creation, SDL sets _NET_WM_STATE before the window is mapped.
  if (place.open_maximized) flags |= SDL_WINDOW_MAXIMIZED;
  if (ask.above) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  const int x = place.position ? pixels(place.position->x, s.scale) : int(SDL_WINDOWPOS_UNDEFINED);
  const int y = place.position ? pixels(place.position->y, s.scale) : int(SDL_WINDOWPOS_UNDEFINED);
  SDL_Window* window = SDL_CreateWindow(ask.title.c_str(), x, y, pixels(place.width, s.scale),
                                        pixels(place.height, s.scale), flags);
  if (!window) return fail("the window could not be made: {}", SDL_GetError());
  SDL_SetWindowMinimumSize(window, pixels(smallest_width, s.scale), pixels(smallest_height, s.scale));
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    s.handle = DesktopHandle{info.info.x11.display, std::uint64_t(info.info.x11.window)};
  }
  set_undecorated(s.handle);
  const std::vector<IconPicture> icons = window_icons();
  set_window_icons(s.handle, icons);

  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    std::string error = SDL_GetError();
    SDL_DestroyWindow(window);
    s.handle = {};
    return fail("no GPU device: the window's OpenGL 4.5 core context could not be made: {}", error);
  }
  if (s.context) SDL_GL_DeleteContext(s.context);
  if (s.window) SDL_DestroyWindow(s.window);
  s.window = window;
  s.context = context;
  SDL_GL_MakeCurrent(window, context);
  // Vertical sync where the driver offers it; the pacer keeps the beat where it does not.
  if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  SDL_SetWindowHitTest(window, hit_test, &s);
  SDL_ShowWindow(window);
  s.forget_place();
  s.redraw = true;

  WindowOpened opened;
  opened.size = window_size().value_or(WindowSize{std::uint32_t(pixels(place.width, s.scale)),
                                                  std::uint32_t(pixels(place.height, s.scale)), s.scale});
  opened.see_through = argb;
  s.see_through = argb;
  s.told_size = opened.size;
  return opened;
}

void SdlDesktop::present_frame(const GpuTarget& frame, std::optional<std::span<const GpuRect>> changed) {
  State& s = *state_;
  if (!s.window) {
    s.put_whole = true;
    return;
  }
  const auto size = window_size();
  if (!size) {
    s.put_whole = true;
    return;
  }
  // A frame the window's size goes straight into the window, only where it changed: the swap would
  // copy the whole window and send all of it to the server. A frame of another size (the window
  // is being resized) is stretched by the swap.
  if (frame.width == size->width && frame.height == size->height) {
    if (!s.pixels) s.pixels = std::make_unique<WindowPixels>();
    bool fresh = false;
    const std::span<std::uint8_t> picture = s.pixels->picture(s.handle, size->width, size->height, fresh);
    if (!picture.empty()) {
      const GpuRect whole{0, 0, std::int32_t(size->width), std::int32_t(size->height)};
      const bool all = !changed || fresh || std::exchange(s.put_whole, false);
      const std::span<const GpuRect> rects = all ? std::span<const GpuRect>(&whole, 1) : *changed;
      std::vector<ScreenRect> put;
      put.reserve(rects.size());
      for (const GpuRect& rect : rects) {
        const std::int32_t x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
        const std::int32_t x1 = std::min(rect.x + rect.width, whole.width), y1 = std::min(rect.y + rect.height, whole.height);
        const GpuRect r{x0, y0, x1 - x0, y1 - y0};
        if (r.width <= 0 || r.height <= 0) continue;
        read_frame_rect(frame, r, picture, size->width);
        put.push_back({r.x, r.y, r.width, r.height});
      }
      s.pointer_ahead = s.pixels->put(s.handle, put);
      s.pointer_ahead_at = now();
      return;
    }
  }
  kelvane::present(frame, size->width, size->height);
  SDL_GL_SwapWindow(s.window);
  s.put_whole = false;
}

void SdlDesktop::set_overlay_style(bool topmost, bool through) {
  State& s = *state_;
  if (!s.window) return;
  SDL_SetWindowAlwaysOnTop(s.window, topmost ? SDL_TRUE : SDL_FALSE);
  s.above = topmost;
  set_input_passes(s.handle, through);
}

void SdlDesktop::show_window(bool shown) {
  State& s = *state_;
  if (!s.window) return;
  s.forget_place();
  if (shown) {
    SDL_ShowWindow(s.window);
  } else {
    // SDL gives a window-manager-less window the focus with nowhere to revert to: hidden, it would
    // leave the keyboard dead, and the lock-in keys with it.
    hand_focus_back(s.handle);
    SDL_HideWindow(s.window);
  }
}

void SdlDesktop::keep_above() {
  State& s = *state_;
  // Asked again, the window manager puts the window back on top of the newcomer; without one the
  // window is raised itself, still without taking the focus.
  if (!s.window || !s.above) return;
  SDL_SetWindowAlwaysOnTop(s.window, SDL_TRUE);
  raise_window(s.handle);
}

std::optional<LivePlace> SdlDesktop::live_place() {
  State& s = *state_;
  if (!s.window) return std::nullopt;
  LivePlace live;
  live.maximized = maximised(s);
  SDL_GetWindowSize(s.window, &live.width_px, &live.height_px);
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(s.window, &x, &y);
  live.corner = PixelCorner{x, y};
  live.scale = s.scale;
  return live;
}

void SdlDesktop::fit_window() {
  State& s = *state_;
  if (!s.window) return;
  const int index = SDL_GetWindowDisplayIndex(s.window);
  SDL_Rect bounds{};
  if (index < 0 || SDL_GetDisplayBounds(index, &bounds) != 0) return;
  const bool maximized = maximised(s);
  const FitStep step = kelvane::fit_window({bounds.x, bounds.y, bounds.w, bounds.h}, s.scale, maximized);
  SDL_RestoreWindow(s.window);
  if (maximized) set_maximised(false);
  SDL_SetWindowSize(s.window, step.fitted.width_px, step.fitted.height_px);
  SDL_SetWindowPosition(s.window, step.fitted.corner_x_px, step.fitted.corner_y_px);
  s.forget_place();
  if (step.maximize_again) set_maximised(true);
}

void SdlDesktop::minimise_window() {
  state_->forget_place();
  if (state_->window) SDL_MinimizeWindow(state_->window);
}

void SdlDesktop::set_maximised(bool maximise) {
  State& s = *state_;
  if (!s.window) return;
  s.forget_place();
  if (s.handle.window) {
    ask_maximised(s.handle, maximise);
  } else if (maximise) {
    SDL_MaximizeWindow(s.window);
  } else {
    SDL_RestoreWindow(s.window);
  }
  s.redraw = true;
}

void SdlDesktop::bring_to_front() {
  State& s = *state_;
  if (!s.window) return;
  SDL_ShowWindow(s.window);
  SDL_RestoreWindow(s.window);
  SDL_RaiseWindow(s.window);
  s.redraw = true;
  ScreenRect outer{};
  SDL_GetWindowPosition(s.window, &outer.x, &outer.y);
  SDL_GetWindowSize(s.window, &outer.width, &outer.height);
  if (const auto corner = kelvane::bring_to_front(outer, monitors(), work_area(s.handle)))
    SDL_SetWindowPosition(s.window, corner->x, corner->y);
  s.forget_place();
}

ForegroundWindow SdlDesktop::foreground() {
  if (!state_->window) return {};
  const std::vector<ScreenRect> screens = monitors();
  const ForegroundAnswer answer = foreground_of(state_->handle, screens);
  return ForegroundWindow{answer.window, answer.kind};
}

bool SdlDesktop::window_hidden() {
  State& s = *state_;
  if (!s.window) return false;
  if (session_locked()) return true;  // a locked session shows nothing of the desktop
  if (SDL_GetWindowFlags(s.window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) return true;
  return kelvane::window_hidden(s.handle);
}

Result<std::unique_ptr<TrayIcon>> SdlDesktop::make_tray_icon(const TrayIconAsk& ask, TrayChosen chosen) {
  return kelvane::make_tray_icon(ask, std::move(chosen));
}

bool SdlDesktop::session_locked() const { return state_->session_lock && state_->session_lock->locked(); }

}  // namespace kelvane
