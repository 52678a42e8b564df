#pragma once
// The small answers to an arriving wild visitor: a ripple where it swims in, a sparkle trail,
// rising bubbles that quicken in its last minute, a gentle sound, its marks, and Zazirav, who swims
// over and says a line. Which of them run is the idea set in force (the catch lab's ideas). The
// frame steps this after the world has moved; `draw_visitor_cues` draws what it leaves.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "collection/collection.h"
#include "menu/guide/guide_bubble.h"
#include "menu/menu_state.h"
#include "render/sprites.h"
#include "school/world.h"
#include "visitors/lab_effects.h"
#include "visitors/wild_state.h"

namespace kelvane {

// Without the lab, Zazirav's noticing, saying and heralding go with his notices.
inline constexpr std::uint32_t notice_ideas = (1u << 11) | (1u << 12) | (1u << 22);

struct TrackedVisitor {
  std::string key;  // its fish's
  std::uint64_t species = 0;
  float arrived = 0.0f;  // cue clock
  float next_sparkle = 0.0f;
  float next_bubbles = 0.0f;
  bool noted = false;  // its lab note is written
  friend bool operator==(const TrackedVisitor&, const TrackedVisitor&) = default;
};

// Kept beside the guide state for the whole run. A cue sprite is the lab's `EffectEntry`: a shard
// is a sparkle (its `big` picks the warm colour), `start` its age (below 0 while it waits).
struct VisitorCueState {
  std::uint32_t ideas = 0;
  float clock = 0.0f;
  std::vector<TrackedVisitor> tracked;
  std::vector<EffectEntry> sprites;
  std::uint64_t tracked_count = 0;  // this run, never reset
  std::vector<ListedVisitor> marks;  // `visitor_marks` of the last step, for the renderer and the tags
};

// What the settings say of the world's cue values; the lab's level and show override come with the
// menu state.
struct CueSettings {
  bool chime = true;        // the school murmurates on the hour
  bool legend_ring = true;
  std::array<std::uint8_t, 3> every{};  // murmurations, shapes, text: 0 off to 6
};

// Zazirav has reached the visitor he noticed once he swims this near it.
inline constexpr float notice_reach = 64.0f;

struct CueEvent {
  enum class Kind : std::uint8_t { Sound, LabNote };
  Kind kind = Kind::Sound;
  std::string line;  // LabNote
  friend bool operator==(const CueEvent&, const CueEvent&) = default;
};

// The lab's set when it is on; else the shipped set, less the notice ideas while notices are off.
std::uint32_t ideas_in_force(const LabState& lab, bool notices_off);
// "off", a preset's word, or "custom".
std::string_view preset_word(std::uint32_t ideas);
// The set's codes joined by commas, in bit order; "none" for the empty set.
std::string idea_codes(std::uint32_t ideas);

// The per-frame step; the caller plays a chime for each sound and hands each note to the lab.
// `mark_new`: new species are marked as not caught yet.
std::vector<CueEvent> step_visitor_cues(VisitorCueState& cues, GuideState& guide, MenuState& menu,
                                        const PanelInputs& in, float dt,
                                        World& world, std::span<const Visitor> visitors,
                                        const Collection& collection, bool mark_new, const CueSettings& settings);

// The idea set, the chime, the legend ring and the show frequencies (the lab's level and override)
// into the world; a show whose frequency changed starts its wait afresh.
void publish_cues(World& world, const LabState& lab, std::uint32_t ideas, const CueSettings& settings);

// The menu's cues of a catch: the timed title runs down; the count tick runs once the menu is open,
// the tile fill once the place's second tab shows with nothing selected; the warm dot goes while a
// catch's page shows.
void step_menu_cues(MenuState& menu, const PanelInputs& in, float dt);

// The tile fill while the place's second tab shows it (none once it has run): no colour yet while it
// waits, then risen by its share of 1.2 s.
std::optional<TileFill> shown_tile_fill(const MenuState& menu, const PanelInputs& in);

// A landed catch's shards, bubbles and ripples join the sprites, and it arms the menu's cues it asks
// for: the warm dot, the title, the count tick and the tile fill.
void arm_catch_cues(VisitorCueState& cues, MenuState& menu, const CatchEffects& effects);

// The world's notice target runs down (reached once Zazirav is near its visitor), then the
// greeting, the herald and the growing fish expire.
void step_world_cue_slots(World& world, float dt);

// Drops the tracked visitors no longer among the wild ones.
void keep_present_visitors(VisitorCueState& cues, std::span<const Visitor> visitors);

// 0 to 1: how near a plain visitor is to leaving in its last minute; 0 for the lab's, the
// beginners' and practice visitors.
float visitor_urgency(const Visitor& visitor);

// One mark per tracked visitor for the renderer's rims: the mark byte 1 for a new species (with
// the "new mark" idea and the setting), its tier with the tier-rim idea, the urgency as the rim's
// lift and seconds into its last minute.
std::vector<ListedVisitor> visitor_marks(const VisitorCueState& cues, std::span<const Visitor> visitors,
                                         const Collection& collection, bool mark_new);

// The two draws of sparkle step k and the three of bubble j of burst m, each in [0, 1).
float sparkle_draw(std::uint64_t k, std::uint64_t which);
float bubble_draw(std::uint64_t m, std::uint64_t j, std::uint64_t offset);

}  // namespace kelvane
