/*
 * Shows an information box through SDL, but only when nobody reads standard error and DISPLAY is
 * set and not empty; otherwise does nothing.
 */
#include "platform/notice.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/process.h"

namespace kelvane {

void show_notice(std::string_view title, std::string_view text) {
  if (stderr_is_read()) return;
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return;
  std::string t(title), m(text);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, t.c_str(), m.c_str(), nullptr);
}

}  // namespace kelvane
