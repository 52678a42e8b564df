/*
 * Puts together the window's title from the lab's ideas, a fresh catch's name and whether visitors
 * are swimming.
 */
#include "scene/scene_title.h"

#include "scene/scene.h"
#include "scene/scene_visitors.h"
#include "visitors/lab_effects.h"

namespace kelvane {

std::string scene_title(const Scene& scene) {
  std::optional<std::string_view> new_name;
  const std::vector<CatchEffects>& marks = scene.catches.lab_scenes;
  // Just the newest catch counts, and its title lapses once `catch_title_seconds` of scene time
  // have passed since the last catch.
  if (!marks.empty() && marks.back().catch_title &&
      scene.pointer->clock - scene.catches.last_catch_at < double(catch_title_seconds))
    new_name = *marks.back().catch_title;
  return window_title(scene.visitors->lab.ideas, product_name, new_name, !scene.visitors->wild.visitors.empty());
}

std::optional<std::string> recorded_title(const Scene& scene) {
  std::string title = scene_title(scene);
  if (!scene.visitors->lab.on && title == product_name) return std::nullopt;
  return title;
}

}  // namespace kelvane
