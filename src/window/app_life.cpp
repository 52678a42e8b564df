// An App's members made and ended here alone: every member's constructor and destructor (the
// scene's and the link's among them) compile in this one unit.
#include "window/app.h"

#include "scene/scene.h"
#include "window/app_work.h"
#include "window/link_switch.h"

namespace kelvane {

App::App() { saves.saver = std::make_unique<FileSaver>(); }
App::~App() {
  // The hotkey threads write to this App's flags: they end before the flags do.
  if (shell.desktop) {
    shell.desktop->unregister_back_keys();
    shell.desktop->unregister_lock_in_keys();
  }
}

}  // namespace kelvane
