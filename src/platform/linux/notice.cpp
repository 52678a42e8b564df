#include "platform/notice.h"

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace kelvane {

namespace {

// A terminal, a regular file or a pipe (or socket) on standard error means someone reads the line.
bool stderr_is_read() {
  struct stat st;
  if (::fstat(STDERR_FILENO, &st) != 0) return false;
  if (S_ISCHR(st.st_mode)) return ::isatty(STDERR_FILENO) != 0;
  return S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode);
}

}  // namespace

void show_notice(std::string_view title, std::string_view text) {
  if (stderr_is_read()) return;
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return;
  std::string t(title), m(text);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, t.c_str(), m.c_str(), nullptr);
}

}  // namespace kelvane
