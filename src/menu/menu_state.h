#pragma once
// The menu state: the one record that carries the glass menu from frame to frame (where the
// player is, what is offered, the small pills and controls of the closed panel, and the panel's
// motion), and the per-frame `PanelInputs` through which the window or the recording tells the
// panel the window's size and state and points it at what others own (the settings, the catch
// tuning, the focus timer, the visitors, the school, the agent link, the sea floor's props, the bait,
// the catch lab and its overlay, the prestige count, the aquarium choices, the collection as the fish
// cards step through it and the school editor's view of the tank). The panel only reads them; the window's handlers, commands and per-frame
// upkeep write the menu state.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "collection/collection_page.h"
#include "collection/collection_sort.h"
#include "menu/bait_offer.h"
#include "menu/form/draft.h"
#include "menu/link_summary.h"
#include "menu/cards/glance.h"
#include "menu/menu_cues.h"
#include "ui/panel_motion.h"
#include "menu/cards/picker_entries.h"
#include "ui/caption.h"
#include "menu/panel_action.h"
#include "menu/pages/school_book.h"
#include "menu/presses.h"
#include "settings/hotkey.h"
#include "settings/setting_id.h"
#include "settings/words.h"
#include "species/sizes.h"
#include "visitors/bait_view.h"

namespace kelvane {

struct Cast;
struct CardOrder;
struct CastFish;
struct FocusClock;
struct LabState;
struct PropsState;
struct SettingsRowsInput;
struct Tune;
struct WildState;
struct World;
enum class AdminKind : std::uint8_t;
enum class FocusPhase : std::uint8_t;

// The page over the place: Settings means none (the place's own pages show); About, Credits and
// Prestige cover the whole panel.
enum class SettingsPage : std::uint8_t { Settings, About, Credits, Prestige };

std::string_view name(SettingsPage page);
std::string_view name(Place place);
std::string_view name(Category category);
std::string_view name(PlaceTab tab);

// Where the menu is: one entry of the navigation history. `kind` 0: the place is Settings and
// `value` its category; 1: Aquarium, Collection or Items and `value` the place tab; 2: Agents or
// Lab, `value` unused.
struct Location {
  std::optional<std::uint64_t> card;
  std::uint64_t page = 0;
  float scroll = 0.0f;
  float side_scroll = 0.0f;
  std::optional<SubTabChoice> sub;  // the settings page or the place's tab; none for a place without tabs
  bool report_open = false;
  SettingsPage settings_page = SettingsPage::Settings;
  Place place = Place::Aquarium;
};

// A pressed action that asks first: what is to be done, where its card points and whether a key
// opened it (then where the pointer goes does not dismiss it). The kinds are numbered 0 to 9.
struct Confirmation {
  enum class Kind : std::uint8_t {
    Reset, BeginAgain, HideAdmin, ForgetComputer, OpenRecordFolder, OpenDownloadPage, DeleteSchool, RemoveAll,
    DiscardChanges, ResetGlass,
  };
  Kind kind = Kind::Reset;
  std::optional<Category> category;   // Reset: the page; none for all settings
  std::string text;                   // OpenRecordFolder: the path; OpenDownloadPage: the link
  std::uint64_t index = 0;            // DeleteSchool: into the saved schools
  std::optional<PanelAction> action;  // RemoveAll: what yes carries out
  PanelPoint anchor;
  bool from_keyboard = false;
};

// The school being composed: dropped whenever the menu leaves the Compose tab. `fish` is a copy of
// the saved school `index` being edited, none while the own school is.
struct ComposeDraft {
  std::optional<std::vector<SchoolMember>> fish;
  std::string name;
  bool name_focus = false;
  std::uint64_t index = 0;
};

// The last press at a point: what was pressed (none for a click, which swallows nothing) and
// how long ago. Forgotten once the pointer moves 6 points away.
struct PointPress {
  std::optional<ControlId> id;
  PanelPoint point;
  float age = 0.0f;
};

// The help bubble's inputs: the action under the pointer (a `Help` while it rests on a marker),
// the seconds the bubble has been showing, and the help put away until the pointer leaves it.
struct HelpHover {
  std::optional<PanelAction> hovered;
  bool hovering = false;
  float timer = 0.0f;
  std::optional<PanelAction> put_away;
};

// A short message over the tank: the toast where something happened, or the centre note.
struct Toast {
  std::string text;
  float x = 0.0f;  // where it happened; the note's middle
  float y = 0.0f;
  float age = 0.0f;  // seconds; dropped at 2.5
};

// How the page moves to the dive's section: the target only, or the shown offset at once too.
enum class DepthJump : std::uint8_t { Glide, Jump };

// The visitor slow-motion focus holds, as the tries pill names it: its rarity and the breakouts it
// still takes before it flees.
struct TriesPill {
  std::uint8_t rarity = 5;  // 0 common to 4 legendary; 5 and above: none
  std::uint32_t left = 0;
};

// Resting the pointer near the top or bottom edge of a scroll area scrolls it: how long it has
// rested there, how hard, which offset (0 the page, 1 the side pane, 2 none) and which way (0 up,
// 1 down).
struct EdgeScroll {
  float hover = 0.0f;  // seconds, at most 2.45
  float strength = 0.0f;
  std::uint8_t area = 2;
  std::uint8_t direction = 0;
  bool active = false;
  // Set as the menu opens: the pointer that opened it may rest in an edge zone (the menu button sits
  // by the panel's bottom edge), so nothing scrolls until it has moved from where it first rested,
  // or been outside every zone. `held_at` is that first resting point.
  bool held = false;
  std::optional<PanelPoint> held_at;
};

// One fish of the catch lab, as its label and rings show it.
struct LabEntry {
  std::string key;
  std::string first;   // the label's first line is "{first} · {second}"
  std::string second;
  std::optional<std::string> more;  // the label's second line
  float grace = 0.0f;               // points past the ring that still count as near the fish
  friend bool operator==(const LabEntry&, const LabEntry&) = default;
};

// The catch lab over the closed panel: its key hints, its fish's rings and labels.
// The catch lab's key hints: shown while it runs, shown as paused, or none.
enum class LabHints : std::uint8_t { Running, Paused, Off };

struct LabOverlay {
  LabHints hints = LabHints::Off;
  bool rings = false;
  std::string bring_in;  // what n brings in
  std::vector<LabEntry> entries;
  friend bool operator==(const LabOverlay&, const LabOverlay&) = default;
};

// Where the open page and the side list stand, and what moves them.
struct PageScroll {
  float at = 0.0f;      // the page's offset shown
  float target = 0.0f;  // where it glides to
  float side = 0.0f;    // the side list's offset
  EdgeScroll edge;
  std::optional<DepthJump> depth_jump;  // to the dive's section of the depth filter
  std::optional<Step> step;             // a one-step scroll asked for
};

// The pointer and the keys on the panel: the keyboard focus, the control the pointer rests on and how
// far its press has come, the last press at a point, the control a button or key holds down, the
// pointer last frame and the help marker it hovers.
struct PanelControls {
  std::optional<ControlId> focus;
  std::optional<RestTarget> rest;
  bool rest_complete = false;  // its rest has pressed it
  std::optional<PointPress> last_press;
  std::optional<ControlId> held;
  std::optional<PanelPoint> prev_pointer;
  HelpHover help;
};

// The menu button: its shown-timer, set to 10 s when the pointer moves or the hotkey is pressed,
// then counting down (10 less it is the time since that movement); the quick fan beside it, with
// the focus timer's choices, and the seconds since the pointer left the fan.
struct MenuButton {
  float cog_timer = 0.0f;
  bool quick_open = false;
  bool quick_timers = false;
  float quick_timer = 0.0f;
};

// The small messages over the tank: the toast, and the centre note (`show_note`), gone at 2.5 s.
struct TankMessages {
  std::optional<Toast> toast;
  std::optional<Toast> note;
};

// The fish glance, and the fish not glanced again until its cooldown runs out (a dismissed one).
struct GlanceSlot {
  std::optional<GlanceState> card;
  std::optional<std::string> cooldown_key;
  float cooldown = 0.0f;  // seconds
};

// The report form: whether it shows, its draft, thumbnail and notice, and whether the game crashed
// last time (then the bug button stands out).
struct ReportPage {
  bool open = false;
  ReportForm form;
  bool bug_prompt = false;
};

// Motion between frames: the panel's, the switches' changes, and the labels beside fish where they
// stand now, easing on.
struct MenuMotion {
  PanelMotion panel;
  SwitchChanges switches;
  std::vector<LabelPlace> labels;
};

// The settings pages' own record: the search (active while not empty), the Appearance pane shown, the
// glass look being edited, and the keys being captured with the capture's message.
struct SettingsDraft {
  std::string search;
  AppearancePage appearance_pane = AppearancePage::Look;
  Style glass;
  std::optional<HotkeySlot> key_capture;
  std::string key_capture_message;
};

// The dive view's filters: its search box (`search`, taking keys while `search_focused`), the tiers
// shown and the show switches; and the depth section picked (a zone 0 to 4, 5 Legendary, 6 Sorted).
struct DivePage {
  CollectionFilter filter;
  std::uint8_t depth = 0;
};

// The Aquarium's school pages: the picker's FIND box and its focus, the picker's chips (`chips`, in
// the order turned on), selected species (`selected`), refused swim and scroll, kept here so a press
// on the panel changes what the next frame shows; the school being composed; the own and saved
// schools the editor changes; the aquarium choice, none until the roster tells which swims. What the
// editor reads of the tank is the panel's collection's (`PanelInputs::school_view`).
struct SchoolPage {
  bool picker_search_focus = false;
  std::string picker_search;
  PickerState picker;
  ComposeDraft compose;
  SchoolBook book;
  std::optional<AquariumKind> aquarium_choice;
};

struct MenuState {
  // Navigation.
  bool open = false;
  Place place = Place::Aquarium;
  PlaceTab place_tab = PlaceTab::Dive;
  Category category = Category::Window;
  SettingsPage settings_page = SettingsPage::Settings;
  std::optional<std::uint64_t> card;  // the open fish card's species
  std::uint64_t page = 0;
  std::vector<Location> history;  // at most 8, the newest last
  PageScroll scroll;
  PanelControls controls;  // the pointer and the keys on the panel
  MenuButton button;       // the menu button and its quick fan
  TankMessages messages;   // the toast and the note over the tank
  GlanceSlot glance;       // the fish glance
  ReportPage report;       // the report form, its draft and its buttons
  MenuMotion motion;       // what moves between frames
  SettingsDraft settings_draft;  // the settings pages' search, pane, glass look and keys being edited
  DivePage dive;           // the dive view's filters
  SchoolPage school;       // the picker, the school being composed and the schools the editor changes
  std::optional<std::string> selected;  // the cast fish whose ring and card show
  std::optional<Confirmation> pending;
  // Where the pages stand and what they filter.
  std::uint8_t pattern_filter = 255;  // a Variant, 255 all
  WormKind bait_kind = WormKind::Plain;
  std::optional<SizeLabel> catch_card;  // the landed catch's card
  Presses presses;  // what the presses asked of the lab, Zazirav and the game, not yet taken
  // A catch lit the warm dot on the menu button; cleared while the menu shows the catch's pages.
  bool new_catch_cue = false;
  MenuCues catch_cues;  // the catch's title, count tick and tile fill, stepped by the visitor cues
};

struct GuideState;
struct VisitorCueState;

struct PanelInputs {
  float width = 0.0f;  // the tank in points
  float height = 0.0f;
  std::uint32_t lock_in_minutes = 25;
  Hotkey lock_in_keys = default_lock_in_keys;
  CaptionLook caption = CaptionLook::Normal;
  std::optional<CaptionButton> caption_hover;
  float caption_fade = 0.0f;  // how far the window's caption bar has faded in, 0 to 1; its driver steps it
  MenuCorner corner = MenuCorner::BottomRight;
  std::uint32_t cog_opacity = 40;  // the menu button's opacity, per cent
  bool reduce_motion = false;      // no animation: switches, toasts and bubbles show their end state
  bool passing = false;  // clicks pass through to the desktop
  Hotkey hotkey = default_back_keys;
  bool hover = false;  // the pointer is over the window
  // What the settings rows read of the game beyond the menu state; none shows every setting at its
  // default.
  const SettingsRowsInput* settings_rows = nullptr;
  // Zazirav's bubble and the visitor cues; without them neither is drawn.
  const GuideState* guide = nullptr;
  const VisitorCueState* cues = nullptr;
  const CollectionPage* collection = nullptr;  // what the Collection's tabs list; none: nothing
  const Cast* cast = nullptr;                  // the species the Aquarium's fish list offers; none: no list
  const CardOrder* cards = nullptr;  // the collection as the fish cards step through it; none: no card opens
  // The caught counts and the species the picker shows, as the school editor reads them; none: never
  // caught, none shown. The counts a species is remembered at are the cast's (`cast`), the tank's fish
  // the collection's (`collection`).
  const SchoolView* school_view = nullptr;
  std::uint32_t wild_caught = 0;  // wild species caught at least once, for Zazirav's count row
  // The live catch tuning as the frame reads it: the cards, the landing and the catch overlay take
  // their times and sizes from it. None: every time and size zero (no catch show).
  const Tune* tuning = nullptr;
  const FocusClock* focus = nullptr;  // the focus timer; none: idle
  const WildState* visitors = nullptr;  // the wild visitors, for the bank's count; none: the bank off
  // The school's fish as the world was last asked to swim them: the selected fish's ring and card
  // are for these alone (not a wild visitor, not Zazirav). None: no fish is.
  const std::vector<CastFish>* school = nullptr;
  TriesPill tries;  // none held: no pill
  const LabOverlay* lab_overlay = nullptr;  // the catch lab's hints, rings and labels; none: none shown
  const LinkSummary* link = nullptr;         // the agent link; none: off, no agents
  // The chest and the can on the sea floor; none, or none in it: neither is drawn.
  const std::optional<PropsState>* floor = nullptr;
  const BaitOffer* bait = nullptr;  // none: Items offered, no worm held and no session
  // The catch lab's settings as the Lab page edits them; its `on` (the driver's say) offers the Lab
  // place. None: off.
  const LabState* lab = nullptr;
  const std::optional<std::uint32_t>* prestige = nullptr;  // the prestige record's count; none: no record
  const std::vector<AquariumKind>* aquarium_choices = nullptr;  // what the Aquarium arrows step through
};

const Tune& panel_tune(const PanelInputs& in);
// The focus timer's phase, idle without one, and the seconds left of it.
FocusPhase focus_phase(const PanelInputs& in);
float focus_left(const PanelInputs& in);
// The collection as the fish cards step through it: empty without one.
const CardOrder& card_order(const PanelInputs& in);
// What the school editor reads of the tank: empty without one.
const SchoolView& school_view(const PanelInputs& in);
// The visitors waiting in the bank: 0 while the bank is off.
std::uint64_t banked_visitors(const PanelInputs& in);
// The Items place and the chest are offered; the bait view (empty without one).
bool items_offered(const PanelInputs& in);
const BaitView& shown_bait(const PanelInputs& in);
// The catch lab the panel shows: off without one.
const LabState& shown_lab(const PanelInputs& in);
// The Admin category: hidden, locked or unlocked this run (hidden without the settings rows' input).
AdminKind admin_kind(const PanelInputs& in);
std::optional<std::uint32_t> prestige_count(const PanelInputs& in);
// What the Aquarium arrows step through; none before the collection is first refreshed.
std::span<const AquariumKind> aquarium_choices(const PanelInputs& in);

inline bool left_corner(MenuCorner c) { return c == MenuCorner::BottomLeft || c == MenuCorner::TopLeft; }
inline bool top_corner(MenuCorner c) { return c == MenuCorner::TopLeft || c == MenuCorner::TopRight; }

// Top edge of the panel and the side list: 100, or 88 under the short caption bar.
inline float panel_top(const PanelInputs& in) { return in.caption == CaptionLook::ShortBar ? 88.0f : 100.0f; }
// Top edge of what is anchored to the window's top: 44, or 32.
inline float top_row(const PanelInputs& in) { return in.caption == CaptionLook::ShortBar ? 32.0f : 44.0f; }
// The caption bar's height: 40, or 28.
inline float caption_height(const PanelInputs& in) { return in.caption == CaptionLook::ShortBar ? 28.0f : 40.0f; }

// The menu button's 48-point square in its corner.
PanelRect menu_button_rect(const PanelInputs& in);

// The agent pill's line for the link: none while it is off or no agent is connected.
std::optional<std::string> link_pill_text(const PanelInputs& in);

// The Agents place is offered while an agent is connected over the link.
bool agents_offered(const PanelInputs& in);

// The place every reader shows: one not offered counts as the Aquarium.
Place shown_place(const MenuState& menu, const PanelInputs& in);
// The settings category shown: Admin while the category is hidden shows Window.
Category shown_category(const MenuState& menu, const PanelInputs& in);

// "Settings Collection Window Grid 0": the view key of an open panel.
std::string view_key(const MenuState& menu, const PanelInputs& in);

// The note takes the text at the middle of a tank of `width` by `height` points, age 0, in place of
// any note shown before.
void show_note(MenuState& menu, float width, float height, std::string text);

// The toast and the note age by the frame step; each goes once it is 2.5 seconds old.
void age_toasts(MenuState& menu, float dt);
inline constexpr float note_seconds = 2.5f;

// The selection goes when no fish of the world that is not leaving has its key, and with it a
// pending confirmation to open a record folder (the selected fish's).
void drop_gone_selection(MenuState& menu, const World& world);

}  // namespace kelvane
