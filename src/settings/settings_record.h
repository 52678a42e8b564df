#pragma once
// The player's preferences as a record: the `Settings` fields, the first-run values and the file's
// text both ways. Reading and saving the file in the data folder is settings/settings.h; a header
// that only needs the record includes this one and spares its users <filesystem>.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "settings/dials.h"
#include "settings/hotkey.h"
#include "settings/words.h"
#include "school/aquarium.h"
#include "school/schools.h"

namespace kelvane {

inline constexpr std::size_t settings_max_bytes = 16384;

// Zazirav's tips: not asked about yet, on, off (written "", "on", "off").
enum class Tips : std::uint8_t { Unasked, On, Off };

// One field per key, in file order. Default values are those of a file that lacks the key; a
// player without any settings file starts from `first_run_settings()`.
struct Settings {
  bool transparent = false;  // clear water: the fish swim over the desktop
  bool above = false;        // the tank floats above other windows
  bool through = false;      // clicks pass through the tank
  std::vector<std::string> hidden;  // owned species kept out of the tank, by slug
  bool school_file = false;         // other tools may add fish through the school files
  Hotkey hotkey = default_back_keys;
  Hotkey lock_in_keys = default_lock_in_keys;
  std::uint32_t lock_in_minutes = 25;  // 1 to 240
  bool bank = false;                  // visitors wait off screen
  std::vector<std::string> banked;    // wild species waiting in the bank
  std::vector<std::string> legends_seen;
  bool visitor_hint = false;
  bool dart_hint = false;
  std::uint32_t visitors = 0;
  Tips tips = Tips::Unasked;
  bool never_ask_move = false;
  bool zazirav_notices = true;  // on/off keys are written "on" or "off"
  bool zazirav_away = false;
  bool zazirav_quiet = false;
  bool update_check = true;
  std::uint64_t update_checked = 0;  // seconds since 1970 of the last update check, 0 for never
  std::string update_told;           // digits and dots only
  CatchLevel catch_level = CatchLevel::Normal;
  FishOpacity opacity = FishOpacity::P100;
  MenuCorner cog = MenuCorner::BottomRight;
  std::uint8_t cog_opacity = 40;
  Look palette = Look::Depth;
  Look aquarium_look = Look::Depth;
  bool adapt_glass = false;
  RingStyle ring_style = RingStyle::Auto;
  Font font = Font::Mixed;
  FishOutline outline = FishOutline::Natural;
  NewFishOutline new_fish_outline = NewFishOutline::Ring;
  CatchOutline catch_outline = CatchOutline::Rarity;
  Sizes sizes = Sizes::Default;
  Pace pace = Pace::Auto;
  bool chime = true;
  Every murmurations = Every::Hours1To2;
  Every shapes = Every::Off;
  Every text = Every::Off;
  bool legend_ring = true;
  Place menu_tab = Place::Aquarium;
  Category settings_tab = Category::Window;
  PlaceTab collection_tab = PlaceTab::Dive;
  CollectionSort collection_sort = CollectionSort::Depth;
  std::vector<SchoolMember> school_counts;
  AquariumKind aquarium;  // the file's demo_aquarium line is written from it
  bool clear_centre = false;
  bool real_fish_only = false;
  bool mark_new_species = false;
  bool tries_left = true;
  bool admin = false;  // the Admin tab is shown
  LinkLevel agent_link = LinkLevel::Off;
  bool agent_pill = false;
  FishArt art = FishArt::Pixel;
  QualityDials quality;
  std::vector<SchoolMember> school_mine;
  std::vector<SavedSchool> school_saved;  // at most 12
  LiquidGlass glass;
  Lens lens;
  friend bool operator==(const Settings&, const Settings&) = default;

  // Made, copied, moved and ended in settings.cpp, once, rather than in each unit that holds the
  // settings.
  Settings();
  Settings(const Settings& other);
  Settings(Settings&& other) noexcept;
  Settings& operator=(const Settings& other);
  Settings& operator=(Settings&& other) noexcept;
  ~Settings();
};

// The values of a player who has no settings file yet: see-through, on top and click-through.
Settings first_run_settings();

// The ids that "school:ID" and "theme:ID" aquarium values name: the built-in curated schools and
// themed sets.
AquariumIds settings_aquarium_ids();

// Reads the settings text (at most 16,384 bytes; more, or text that is not UTF-8, gives the values
// of an empty file).
Settings parse_settings(std::string_view bytes, const AquariumIds& ids = settings_aquarium_ids());

// The whole file: every key, in file order.
std::string settings_text(const Settings& settings, const AquariumIds& ids = settings_aquarium_ids());

}  // namespace kelvane
