/*
 * Sets up the shell's state and keeps the window title current; start_shell must run before
 * show_title, which uses the desktop it stores.
 */
#include "window/desktop_shell.h"

#include <utility>

#include "window/desktop.h"

namespace kelvane {

void start_shell(DesktopShell& shell, Desktop& desktop, bool headless, std::uint32_t glass_look, UpdateTake take_update,
                 std::function<void(UserEvent)> post) {
  shell.desktop = &desktop;
  shell.overlay.glass_look = glass_look;
  shell.update.take = std::move(take_update);
  // A tray already present is kept, so starting again makes no second icon.
  if (!headless && !shell.tray) shell.tray = build_tray_menu(desktop, std::move(post));
}

void show_title(DesktopShell& shell, std::string title) {
  if (title == shell.shown_title) return;
  if (shell.desktop->has_window()) shell.desktop->set_title(title);
  shell.shown_title = std::move(title);
}

}  // namespace kelvane
