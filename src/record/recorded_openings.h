#pragma once
// What a recording's options open in its scene as it starts, each at its point of the set-up: the
// caption strip and the hover, the panel's place, page, card and filters, the selection, Zazirav's
// words, the report form, the held-back openings and the menu's walk, the school editor and the
// catch made before the first frame.

#include <optional>
#include <string>

#include "base/error.h"
#include "cli/options.h"
#include "scene/scene_openings.h"

namespace kelvane {

struct MenuState;
struct RecordScript;
struct World;

class RecordedOpenings final : public SceneOpenings {
 public:
  // The script keeps what --search and --later hold back for the frames.
  RecordedOpenings(const Options& options, RecordScript& script) : options_(options), script_(script) {}

  // --passing, --hover, --caption: the strip and its hovered button.
  void chrome(SceneMenu& scene) override;
  // --tab (with its sub-tab or settings page), --card and --panel's place, --page, --side-scroll,
  // --prestige-ask then --about (the later wins), --advanced, --crashed, --link and --client, the
  // dive's --dive-search and --dive-show, --pick and --pick-search, --pattern, --hotkey-pressed,
  // --quick; then --again.
  void menu(Scene& scene) override;
  // --select, then --guide, --hint, --move-offer or --offer, --update, then --feedback and --attach.
  Status guide(Scene& scene) override;
  // --search kept for the first frame and --later's openings held back.
  void before_walk(Scene& scene) override;
  // --scroll, then --steps.
  Status walk(Scene& scene) override;
  // --pick-filter, --edit, --save-name, then --catch.
  void schools(Scene& scene, const std::optional<std::string>& visitor) override;

 private:
  const Options& options_;
  RecordScript& script_;
};

// --select: the fish of the key becomes the selected one; it must be swimming (not leaving) as the
// recording starts.
Status select_fish(MenuState& menu, const World& world, const std::optional<std::string>& key);

// --edit (a warning past the saved schools) and --save-name typed into the Compose page's name box
// as keys are.
void open_school_editor(MenuState& menu, const Options& options);

}  // namespace kelvane
