/*
 * Carries one update answer from the check to the guide and then into the settings. `watch_update`
 * moves through three stages over successive calls: asking until an answer comes, waiting while
 * the menu holds it, and saving the version once the menu has let it go.
 */
#include "window/update_watch.h"

#include "feedback/update_check.h"
#include "menu/guide/guide_bubble.h"
#include "scene/scene.h"
#include "scene/scene_menu.h"
#include "scene/scene_window.h"
#include "settings/settings.h"
#include "window/app.h"
#include "window/app_settings.h"
#include "window/update_notice.h"
#include "window/player_saves.h"

namespace kelvane {

UpdateTake update_take(UpdateCheck& check) {
  return [&check]() -> std::optional<UpdateAnswer> {
    std::optional<std::optional<LatestVersion>> taken = check.take();
    // Both layers must be filled: a check with no result and a result without a newer version each
    // read as nothing.
    if (!taken || !*taken) return std::nullopt;
    LatestVersion& latest = **taken;
    return UpdateAnswer{latest.version, std::move(latest.note), latest.link.value_or("")};
  };
}

void watch_update(App& app) {
  UpdateWatch& watch = app.shell.update;
  if (!app.scene) return;
  const SceneMenu& menu = *app.scene->menu;
  if (watch.handed && !menu.update) {
    // The guide drops the answer once said (and only then, with the check on).
    remember_update_told(app, version_text(*watch.handed));
    watch.handed.reset();
  }
  if (!watch.take || menu.update) return;
  std::optional<UpdateAnswer> answer = watch.take();
  if (!answer) return;
  // Dropped before the tests below, so an answer that is refused there is not asked for again.
  watch.take = nullptr;
  if (!app.settings.update_check || !pending_update(answer->version, app.settings.update_told)) return;
  watch.handed = answer->version;
  hand_update(*app.scene, std::move(*answer));
}

}  // namespace kelvane
