#pragma once
// The App's desktop shell: the desktop the run is on, with what the run shows there beside the
// tank (the window's overlay switches, its title, the tray icon) and the update check's answer on
// its way to Zazirav.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "window/overlay.h"
#include "window/tray.h"
#include "window/update_watch.h"
#include "window/user_events.h"

namespace kelvane {

class Desktop;

struct DesktopShell {
  Desktop* desktop = nullptr;
  Overlay overlay;  // the window's own: where it opens, and the overlay switches in force
  UpdateWatch update;
  std::optional<Tray> tray;  // none in a headless run or when the icon could not be made
  std::string shown_title;
};

// The shell on `desktop`: the glass look a re-made window takes again, the update check's answer,
// and in a window's run the tray icon, whose chosen items go to `post`.
void start_shell(DesktopShell& shell, Desktop& desktop, bool headless, std::uint32_t glass_look, UpdateTake take_update,
                 std::function<void(UserEvent)> post);

// `title` on the window, when it is not the one shown already.
void show_title(DesktopShell& shell, std::string title);

}  // namespace kelvane
