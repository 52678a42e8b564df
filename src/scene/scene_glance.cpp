/*
 * Runs the cards' part of a frame in two steps. step_scene_cards settles which tuning the frame
 * uses, refreshes the lab overlay and the tries pill in the menu, and moves the catch card on.
 * step_scene_glance then moves the fish glance with the pointer and hit regions, reading the
 * tuning through the same panel inputs, so it belongs after the first step.
 */
#include "scene/scene_glance.h"

#include <algorithm>
#include <span>
#include <vector>

#include "menu/cards/catch_card.h"
#include "menu/cards/glance.h"
#include "scene/scene_menu.h"
#include "scene/scene_visitors.h"
#include "scene/scene.h"
#include "school/focus.h"
#include "school/visitor_motion.h"
#include "species/sizes.h"
#include "species/species_table.h"
#include "catch/fight_words.h"
#include "catch/visitor_fight.h"
#include "visitors/catch_lab.h"

namespace kelvane {

namespace {

// The visitor slow-motion focus holds: a visitor that never flees, or none held, shows no pill.
TriesPill held_visitor_tries(const World& world, const WildState& wild) {
  const std::optional<std::string> held = held_fish_key(world);
  if (!held) return {};
  const auto visitor = std::ranges::find(wild.visitors, *held, [](const Visitor& v) -> const std::string& { return v.fish.key; });
  // The end() test comes first because the later ones dereference the visitor. A tier above
  // Legendary shows no pill either.
  if (visitor == wild.visitors.end() || !visitor->allowance || visitor->tier > static_cast<std::uint8_t>(Rarity::Legendary)) return {};
  // Tries left, held at zero: an allowance of 3 with 1 breakout gives 2, and with 5 breakouts
  // gives 0 instead of wrapping or going negative.
  return {visitor->tier, *visitor->allowance - std::min(*visitor->allowance, visitor->breakouts)};
}

// The catch lab's hints, rings and labels over the tank.
void update_lab_overlay(Scene& scene) {
  LabOverlay& lab = scene.menu->lab_overlay;
  const WildState& wild = scene.visitors->wild;
  // Cleared before the early return, so no label outlives the lab when it is switched off.
  lab.entries.clear();
  if (!scene.visitors->catch_lab) {
    lab.hints = LabHints::Off;
    return;
  }
  lab.hints = wild.lab_paused ? LabHints::Paused : LabHints::Running;
  lab.rings = wild.lab_rings;
  lab.bring_in = lab_choice_label(wild);
  // The grace ring follows the live tuning: each lab fish's fight summary refreshes its numbers.
  std::vector<FightSubject> subjects;
  for (const Visitor& v : wild.visitors) {
    // A tier beyond Legendary becomes nullopt, so no value past that rarity is cast to Rarity.
    const std::optional<Rarity> rarity =
        v.tier <= static_cast<std::uint8_t>(Rarity::Legendary) ? std::optional(static_cast<Rarity>(v.tier)) : std::nullopt;
    // Each subject points at the visitor's own fight, so wild.visitors must not change until the
    // summaries are collected.
    subjects.push_back({v.fish.key, rarity, &v.fight, v.lab_fish});
  }
  const World& world = scene.world;
  const std::vector<FightSummary> summaries =
      collect_fight_summaries(panel_tune(scene.menu->inputs), subjects, world.catch_ ? &*world.catch_ : nullptr);
  for (const Visitor& v : wild.visitors) {
    if (!v.lab_fish) continue;
    const auto summary = std::ranges::find(summaries, v.fish.key, &FightSummary::key);
    // Without a summary under its key, a fish keeps the grace stored in its own fight.
    lab.entries.push_back({v.fish.key, std::string(species(v.species).slug), std::string(difficulty_word(v.fight.difficulty)),
                           std::string(pattern_word(v.fight.pattern)),
                           summary != summaries.end() ? summary->grace : v.fight.grace});
  }
}

}  // namespace

void step_scene_cards(Scene& scene) {
  MenuState& menu = scene.menu->menu;
  // inputs.tuning is a bare pointer to what tuning.now holds, or to the shipped tune when there is
  // none. It is set before update_lab_overlay, which passes the inputs to panel_tune.
  scene.tuning.now = scene.tuning.live ? scene.tuning.live->current() : nullptr;
  scene.menu->inputs.tuning = scene.tuning.now ? scene.tuning.now.get() : &shipped_tune();
  const Tune& tune = *scene.menu->inputs.tuning;
  update_lab_overlay(scene);
  scene.menu->inputs.tries = held_visitor_tries(scene.world, scene.visitors->wild);
  if (menu.catch_card && !step_catch_card(*menu.catch_card, float(scene.dt), scene.world, tune.landing))
    menu.catch_card.reset();
}

void step_scene_glance(Scene& scene, std::span<const HitRegion> hits) {
  MenuState& menu = scene.menu->menu;
  const std::optional<Vec2> pointer = scene.pointer->shown(scene.world.width, scene.world.height);
  update_glance(menu, float(scene.dt), pointer, hits, scene.world, {scene.school.cast.caught, panel_tune(scene.menu->inputs).landing.splash_for});
  // Holds on each frame the open card measures at least 0.6, so card_out is called repeatedly, not
  // once.
  if (menu.glance.card && menu.glance.card->phase == glance_open && glance_look(*menu.glance.card, false).size >= 0.6f)
    scene.pointer->card_out();
}

}  // namespace kelvane
