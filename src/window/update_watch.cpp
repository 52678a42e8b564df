#include "window/update_watch.h"

#include "scene/scene.h"
#include "settings/settings.h"
#include "window/app.h"
#include "window/update_notice.h"
#include "window/player_saves.h"

namespace kelvane {

void watch_update(App& app) {
  UpdateWatch& watch = app.shell.update;
  if (!app.scene) return;
  SceneMenu& menu = app.scene->menu;
  if (watch.handed && !menu.update) {
    // The guide drops the answer once said (and only then, with the check on).
    app.settings.update_told = version_text(*watch.handed);
    watch.handed.reset();
    save_app_settings(app);
  }
  if (!watch.take || menu.update) return;
  std::optional<UpdateAnswer> answer = watch.take();
  if (!answer) return;
  watch.take = nullptr;
  if (!app.settings.update_check || !pending_update(answer->version, app.settings.update_told)) return;
  watch.handed = answer->version;
  menu.update = std::move(*answer);
}

}  // namespace kelvane
