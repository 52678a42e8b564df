#pragma once
// The items of a menu page: one flat list per frame, collected for the open page, given a gap and
// a height each, cut into pages that turn, then drawn. Nothing of it lasts past the frame.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "collection/grid_tile.h"
#include "collection/set_rows.h"
#include "menu/pages/compose_rows.h"
#include "menu/pages/dive_view.h"
#include "menu/cards/fish_card.h"
#include "menu/pages/lab_tools.h"
#include "menu/pages/school_cards.h"
#include "menu/cards/showcase_rows.h"
#include "menu/panel_action.h"
#include "species/species_table.h"
#include "visitors/bait_view.h"

namespace kelvane {

// The 38 kinds, in their fixed order.
enum class PageItemKind : std::uint8_t {
  Tabs, BackTitle, Heading, SearchField, PageTitle, CategoryTitle, Segments, Stacked, SwitchRow, Keys,
  Note, Link, TierHeader, DiveView, GridRow, CollectionGrid, SetCards, CustomSchools, CustomSchoolRow,
  ComposeRow, SetCard, FishCard, Stepper, Info, FishStrip, WormRow, ButtonPair, Button, Pill,
  SpeciesToggle, GroupToggle, SchoolGroup, FishRow, LabTool, Line, Showcase, SchoolCard, BaitPicker,
};

// Where an action stands in its page's action table. Items and tabs carry this small number, not
// the action: each action of a page build is put into the table once and read from there by the
// drawing, which moves it into its hit region.
enum class ActionRef : std::uint32_t {};

// An item or tab that sends nothing.
inline constexpr ActionRef no_action{0xFFFFFFFFu};

// The actions of one page build, in the order its collectors made them, and which of them a region
// has taken.
struct PageActions {
  std::vector<PanelAction> list;
  std::vector<bool> taken;
};

// Puts the action into the table and gives its place.
ActionRef add_action(PageActions& actions, PanelAction action);

// The action at `ref`, or null for `no_action`.
const PanelAction* find_action(const PageActions& actions, ActionRef ref);

// The action at `ref` moved out of the table, for the one hit region its item registers: each
// place is taken once, by its item's drawing, and is not read after. Taking `no_action`, or a place
// twice, is a programming error and stops the program.
PanelAction take_action(PageActions& actions, ActionRef ref);

// Whether the action at `ref` is of variant T; never for `no_action`.
template <panel_action_record T>
bool is_action(const PageActions& actions, ActionRef ref) {
  const PanelAction* action = find_action(actions, ref);
  return action && action_is<T>(*action);
}

struct PageTab {
  std::string label;
  ActionRef action = no_action;
};

// One fish tile of a strip or of the swimming school card.
struct PageFish {
  std::uint64_t species = 0;
  Variant variant = Variant::Normal;
  bool operator==(const PageFish&) const = default;
};

// What rides on the Collection's first tab row: "{caught} of {total} species caught" and
// "{owned} fish owned", the owned count flipping from `owned_before` while a count tick runs.
struct CollectionSummary {
  std::uint64_t caught = 0;
  std::uint64_t total = 0;
  std::uint64_t owned = 0;
  std::optional<std::uint64_t> owned_before;
  float progress = 0.0f;    // of the flip, 0 to 1
  std::uint64_t badge = 0;  // 0: no badge
};

// One band of the dive view: the band (0 to 4 the depth bands) and its top below the view's own top.
struct BandMark {
  std::uint8_t band = 0;
  float top = 0.0f;
  bool operator==(const BandMark&) const = default;
};

// One item: its kind and what that kind holds; what it sends stands in the page's action table.
// Kinds that measure themselves (a dive view, set
// cards, a fish card section, a grid row, a showcase record, the worm picker) carry their height.
// Its copy, move and destroy are defined once, in page_items.cpp: inline, every unit that built a
// page inlined all of them over these members.
struct PageItem {
  PageItem();
  PageItem(const PageItem& other);
  PageItem(PageItem&& other) noexcept;
  PageItem& operator=(const PageItem& other);
  PageItem& operator=(PageItem&& other) noexcept;
  ~PageItem();

  PageItemKind kind = PageItemKind::Line;
  std::string text;                   // title, heading, line, link text, a row's label
  std::string word;                   // a button's or a value's word
  ActionRef action = no_action;       // what the row, link or button sends
  bool flag = false;                  // a Line in the text colour (else muted)
  // Tabs.
  std::vector<PageTab> tabs;
  ActionRef selected = no_action;  // shared by the rows of one flow of tabs: compared, never taken
  bool compact = false;            // CategoryTitle: the search field, its text in `word`, shares the row
  std::optional<CollectionSummary> summary;
  std::string widest;  // Stepper: its widest value word, which its help marker leaves room for
  // The fish a row names. SpeciesToggle: `species`, on in `flag`. SchoolGroup: the school's
  // swatch, its number in `word`. FishRow: the cast fish, its key in `key`, its diamond in `diamond`.
  std::uint64_t species = 0;
  Variant colour_variant = Variant::Normal;
  bool tinted = false;
  std::uint8_t palette = 0;  // home palette, 0 to 39
  bool diamond = false;
  std::string key;
  std::vector<PageFish> fish;  // FishStrip and SchoolCard tiles
  // Self-measured kinds.
  float height = 0.0f;
  std::uint8_t variant = 0;      // ComposeRow: 0 is 48 high, the others 44; WormRow: the worm kind
  bool section_heading = false;  // FishCard: holds "PATTERNS" or "SIZES"
  LabToolRow lab;                // LabTool
  std::vector<BandMark> band_marks;  // DiveView
  std::shared_ptr<const DiveLayout> dive;  // DiveView: the chart, shared by the item's copies
  std::shared_ptr<const TileDetails> card;   // FishCard: the card's details, shared by its rows
  std::shared_ptr<const CardRow> card_row;   // FishCard: this row of the card
  std::vector<SchoolCardEntry> cards;  // CustomSchools: one row of the custom schools' cards
  std::vector<SetRow> sets;            // SetCards: one row of set cards; SetCard: its one set
  std::vector<GridTile> tiles;       // GridRow (columns in `count`) and CollectionGrid (one)
  std::vector<PageItem> detail;      // BaitPicker: the chosen worm kind's items (kind in `variant`), same table
  std::shared_ptr<const BaitView> bait;  // BaitPicker: the worms it lists
  bool tier_head = false;        // Showcase: the fish list's tier head, which a scrolled view pins
  std::shared_ptr<const ShowcaseRow> showcase;  // Showcase: its record, drawn as a showcase row
  std::shared_ptr<const ComposeRow> compose;    // ComposeRow: the school editor's row
  // TierHeader and GroupToggle: the tier (0 common to 4 legendary; a group's 5 originals, 6 exotic),
  // the caught (or switched-on) count and the total, whether it swims as a school and whether the
  // page offers its school switch.
  std::uint8_t tier = 0;
  std::uint64_t count = 0;
  std::uint64_t total = 0;
  bool school = false;
  bool school_switch = false;
  // Settings rows: a stepper's arrows (an absent one is drawn disabled),
  // a key row's key names (none while new keys are being pressed), and the kind a Stacked row holds
  // under its label. A ButtonPair's buttons are its `tabs`; a SwitchRow is on when `flag` is set.
  ActionRef back = no_action;
  ActionRef next = no_action;
  std::optional<std::vector<std::string>> keys;
  PageItemKind inner = PageItemKind::Stepper;
};

// An item of `kind` holding `text`: a title, heading, line or link.
PageItem page_text_item(PageItemKind kind, std::string text);

// A button row: its label, the word on the button and what it sends, put into `actions`.
PageItem button_item(PageActions& actions, std::string label, std::string word, PanelAction action);

struct GapHeight {
  float gap = 0.0f;
  float height = 0.0f;
};

// The gap above `item`, measured against the one before it (none for a list's first), and its height.
GapHeight page_item_gap_and_height(const PageItem& item, const PageItem* before);

// The first item's height and every further item's gap and height.
float items_height(std::span<const PageItem> items);

// A page ends neither on these nor, where it can help it, before the item they head.
bool heads_next_item(const PageItem& item);

// One page: items [first, end).
struct PageRange {
  std::size_t first = 0;
  std::size_t end = 0;
  bool operator==(const PageRange&) const = default;
};

// The items cut into pages of at most `view` points (an item taller than that gets a page of its
// own); split again 48 points shorter, for the page turner, when there is more than one page.
std::vector<PageRange> split_pages(std::span<const PageItem> items, float view);

}  // namespace kelvane
