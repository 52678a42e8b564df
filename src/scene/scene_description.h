#pragma once
// What a scene is started from: the tank's size, scale and clock, the school and its collection,
// the look, the panel's start and the window's chrome, the visitors and the bait, Zazirav and the
// shows, and what only the start-up can resolve: the cast, the collection's species, the stock and
// the Admin state. Plain data with zero-value defaults: the recording fills it from its options
// (record/scene_options.h), the window from the player's settings and its start-up, so the scene
// never reads the command line. What a recording opens and does in its scene besides is its own.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/point_size.h"
#include "collection/collection_sort.h"
#include "collection/seen_option.h"
#include "scene/bait_start.h"
#include "scene/scene_collection.h"
#include "school/aquarium.h"
#include "school/cast.h"
#include "school/pace.h"
#include "school/schools.h"
#include "settings/admin_state.h"
#include "settings/dials.h"
#include "settings/words.h"
#include "species/species_table.h"

namespace kelvane {

struct SceneDescription {
  // The tank, its frame and its clock.
  PointSize size;                   // in points
  float dpr = 0;                    // device pixels a point
  std::uint32_t fps = 0;            // steps a second (0 counts as 1)
  double warmup = 0;                // seconds stepped before the first frame
  std::uint64_t seed = 0;
  bool transparent = false;         // see-through, over a black desktop unless `behind` says
  std::optional<float> behind;      // the desktop's brightness behind the glass
  std::optional<Quality> quality;   // none: the player's caps and the automatic rung decide
  bool no_focus = false;            // no slow motion while a fish is followed
  bool focus_mode = false;

  // The school and the collection the menu shows.
  std::optional<std::uint64_t> demo;
  std::optional<Pace> frenzy;
  std::optional<Sizes> sizes;
  AquariumKind aquarium;  // which school swims: caught, a theme, demo, curated, mine or saved
  std::vector<SchoolMember> own;
  std::vector<std::string> saved;
  std::vector<std::string> hidden;
  std::vector<Variant> variants;
  bool real_only = false;
  bool mark_new = false;
  std::optional<std::uint32_t> prestige;
  CollectionSort sort = CollectionSort::Depth;

  // The look.
  Look palette = Look::Depth;
  std::optional<Look> aquarium_look;  // none: the palette's
  RingStyle ring_style = RingStyle::Auto;
  Font font = Font::Pixel;
  FishOutline outline = FishOutline::Natural;
  NewFishOutline new_fish_outline = NewFishOutline::Ring;
  CatchOutline catch_outline = CatchOutline::Rarity;
  FishOpacity opacity = FishOpacity::P100;
  FishArt art = FishArt::Pixel;
  LiquidGlass liquid;
  Lens lens;
  bool reduce_motion = false;

  // The menu, its panel and the window's chrome.
  bool panel = false;
  MenuCorner cog = MenuCorner::BottomRight;
  std::uint32_t cog_opacity = 0;  // per cent, 0 hidden
  LinkLevel link = LinkLevel::Off;
  std::optional<CatchLevel> catch_level;

  // Visitors, catch and bait.
  bool visitors = false;  // the visitor clock runs
  std::optional<std::string> visit;
  std::optional<double> arrive;
  std::optional<std::uint32_t> stay;
  std::uint64_t release = 0;  // 0 for none
  std::optional<std::uint64_t> banked;
  bool catch_lab = false;
  bool lab_paused = false;
  bool lab_rings = false;
  std::optional<std::uint32_t> lab;  // the lab's ideas mask
  BaitStart bait;  // the worm, the worms held and the chest

  // Zazirav, shows and focus.
  bool zazirav_away = false;
  std::optional<Every> murmurs;
  std::optional<Every> shapes;
  std::optional<Every> text;
  std::optional<std::uint32_t> focus_timer;  // 25 or 50 minutes
  float session_pace = 0;

  std::uint32_t glass_look = 0;     // KELVANE_GLASS3D, as the start-up read it
  Cast cast;
  std::vector<std::size_t> caught;  // the species caught, in order ("all": every wild species)
  std::vector<SeenOption> seen;
  std::optional<Stock> stock;       // a made-up collection and catch log
  AdminState admin;  // the start-up's in the window, --admin alone in a recording
  // Without a warm-up the school comes in with the first frame; these hand it out at set-up instead,
  // with no time passing: always, or when a visitor was brought.
  bool school_at_once = false;
  bool school_at_once_with_visitor = false;
};

}  // namespace kelvane
