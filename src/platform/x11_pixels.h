#pragma once
// Puts rectangles of a picture straight into an X11 window. A GL window on a software rasteriser
// presents by copying its whole back buffer and sending all of it to the server every frame,
// however little changed; a frame that knows where it changed sends only that. Shared memory with
// the server when it offers it, the picture over the connection when not.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "platform/x11_desktop.h"

namespace kelvane {

class WindowPixels {
 public:
  WindowPixels();
  ~WindowPixels();
  WindowPixels(const WindowPixels&) = delete;
  WindowPixels& operator=(const WindowPixels&) = delete;

  // A picture the window's size to fill, BGRA 8 bits a channel (premultiplied on a see-through
  // window), rows from the top; empty when the window's visual does not take such pixels. `fresh`
  // is set when the picture is new (another window or size): it holds nothing of the last. Waits
  // first for the server to have read the last put, unless an answer since has already told so.
  std::span<std::uint8_t> picture(const DesktopHandle& handle, std::uint32_t width, std::uint32_t height,
                                  bool& fresh);

  // Sends those rectangles of the picture to the window, and the pointer's question in the same
  // flush, and waits for its answer: one wake of the server for the two, and the answer also tells
  // that the server has read the pixels (without it, the next `picture` waits for that). None when
  // the server gave no answer.
  std::optional<PointerAnswer> put(const DesktopHandle& handle, std::span<const ScreenRect> rects);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace kelvane
