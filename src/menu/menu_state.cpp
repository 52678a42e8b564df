/*
 * Turns the optional pointers of the panel inputs into plain answers, so that callers get an idle,
 * empty or off value where an input is absent. The shown place and category are worked out at each
 * reading and leave the stored choice alone, so a place that is offered again comes back by
 * itself. The last functions write the menu state instead: they set the note, age the messages and
 * drop a selection whose fish has gone.
 */
#include "menu/menu_state.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "menu/card_order.h"
#include "menu/settings_rows.h"
#include "school/world.h"
#include "tuning/tune.h"
#include "ui/pills.h"
#include "visitors/wild_state.h"
#include "visitors/focus_clock.h"
#include "visitors/lab_ideas.h"

namespace kelvane {

namespace {

// Uses the enumerator's number as the index, so each table must list its names in the enum's
// order. A value beyond the table gives an empty text instead of a read past its end.
template <class E, std::size_t N>
std::string_view printed(E value, const std::array<std::string_view, N>& names) {
  const auto i = static_cast<std::size_t>(value);
  return i < N ? names[i] : std::string_view{};
}

}  // namespace

std::string_view name(SettingsPage page) {
  static constexpr std::array<std::string_view, 4> names{"Settings", "About", "Credits", "Prestige"};
  return printed(page, names);
}

std::string_view name(Place place) {
  static constexpr std::array<std::string_view, 6> names{"Aquarium", "Collection", "Items",
                                                         "Agents",   "Settings",   "Lab"};
  return printed(place, names);
}

std::string_view name(Category category) {
  static constexpr std::array<std::string_view, 10> names{"Window",   "Appearance", "School",      "Murmurations",
                                                          "Catching", "Focus",      "Zazirav",     "Performance",
                                                          "Advanced", "Admin"};
  return printed(category, names);
}

std::string_view name(PlaceTab tab) {
  static constexpr std::array<std::string_view, 7> names{"Dive",   "Grid",    "Tank", "Themes",
                                                         "School", "Compose", "Items"};
  return printed(tab, names);
}

// The 64 is the button's 48 points plus a 16-point margin. In an 800 by 600 tank, BottomRight
// gives x 736 and y 536; a top corner takes its y from the top row, which depends on the caption
// bar.
PanelRect menu_button_rect(const PanelInputs& in) {
  const float x = left_corner(in.corner) ? 16.0f : in.width - 64.0f;
  const float y = top_corner(in.corner) ? top_row(in) : in.height - 64.0f;
  return {x, y, 48.0f, 48.0f};
}

// The fallback is static because a reference is returned: it has to outlive the call. The other
// getters that return references do the same.
const Tune& panel_tune(const PanelInputs& in) {
  static const Tune untuned;
  return in.tuning ? *in.tuning : untuned;
}

FocusPhase focus_phase(const PanelInputs& in) { return in.focus ? in.focus->phase : FocusPhase::Idle; }

float focus_left(const PanelInputs& in) { return in.focus ? in.focus->left : 0.0f; }

const CardOrder& card_order(const PanelInputs& in) {
  static const CardOrder none;
  return in.cards ? *in.cards : none;
}

const SchoolView& school_view(const PanelInputs& in) {
  static const SchoolView none;
  return in.school_view ? *in.school_view : none;
}

// Two things can be absent, the visitors and their bank, and both count as 0.
std::uint64_t banked_visitors(const PanelInputs& in) {
  return in.visitors && in.visitors->bank ? in.visitors->bank->size() : 0;
}

bool items_offered(const PanelInputs& in) { return !in.bait || in.bait->offered; }

const BaitView& shown_bait(const PanelInputs& in) {
  static const BaitView none;
  return in.bait ? in.bait->view : none;
}

const LabState& shown_lab(const PanelInputs& in) {
  static const LabState off;
  return in.lab ? *in.lab : off;
}

AdminKind admin_kind(const PanelInputs& in) { return in.settings_rows ? in.settings_rows->admin.kind : AdminKind::Off; }

// The pointer and the optional it points at can each be empty; both cases come out as no count.
std::optional<std::uint32_t> prestige_count(const PanelInputs& in) {
  return in.prestige ? *in.prestige : std::nullopt;
}

// The span only views the caller's vector, so it must not be kept past a change to that vector.
std::span<const AquariumKind> aquarium_choices(const PanelInputs& in) {
  if (!in.aquarium_choices) return {};
  return *in.aquarium_choices;
}

std::vector<std::string> agent_names(const LinkSummary& link) {
  std::vector<std::string> names;
  names.reserve(link.agents.size());
  for (const ConnectedAgent& agent : link.agents) names.push_back(agent.name);
  return names;
}

std::optional<std::string> link_pill_text(const PanelInputs& in) {
  if (!in.link) return std::nullopt;
  return agent_pill_text(in.link->level, agent_names(*in.link));
}

bool agents_offered(const PanelInputs& in) { return in.link && !in.link->agents.empty(); }

// An open Agents page falls back to the Aquarium as soon as the last agent leaves, without
// menu.place being written.
Place shown_place(const MenuState& menu, const PanelInputs& in) {
  switch (menu.place) {
    case Place::Lab: return shown_lab(in).on ? Place::Lab : Place::Aquarium;
    case Place::Agents: return agents_offered(in) ? Place::Agents : Place::Aquarium;
    case Place::Items: return !items_offered(in) ? Place::Aquarium : Place::Items;
    default: return menu.place;
  }
}

// Only Off hides the category: while locked it still shows as Admin, which is where the passcode
// is typed.
Category shown_category(const MenuState& menu, const PanelInputs& in) {
  return menu.category == Category::Admin && admin_kind(in) == AdminKind::Off ? Category::Window : menu.category;
}

// The place goes in as shown, the category and tab as stored. The key therefore changes when a
// place stops being offered, even though nothing in the menu state did.
std::string view_key(const MenuState& menu, const PanelInputs& in) {
  return fmt::format("{} {} {} {} {}", name(menu.settings_page), name(shown_place(menu, in)), name(menu.category),
                     name(menu.place_tab), menu.page);
}

void show_note(MenuState& menu, float width, float height, std::string text) {
  menu.messages.note = Toast{std::move(text), width / 2.0f, height / 2.0f, 0.0f};
}

// A message is aged first and tested afterwards, so with steps of 0.5 s one set at age 0 goes in
// the fifth call.
void age_toasts(MenuState& menu, float dt) {
  for (std::optional<Toast>* shown : {&menu.messages.toast, &menu.messages.note}) {
    if (!*shown) continue;
    (*shown)->age += dt;
    // Frame steps summed in f32 fall short of whole times (75 steps of 1/30 s make 2.4999998), and
    // the message must go on the frame its 2.5 s are up at any frame rate.
    if ((*shown)->age + 1e-4f >= note_seconds) shown->reset();
  }
}

// With nothing selected the early return is not taken either, so a record folder confirmation
// cannot outlast its selection. Other pending confirmations stay.
void drop_gone_selection(MenuState& menu, const World& world) {
  if (menu.selected && std::ranges::any_of(world.fish, [&](const Fish& f) { return !f.leaving && f.key == *menu.selected; }))
    return;
  menu.selected.reset();
  if (menu.pending && menu.pending->kind == Confirmation::Kind::OpenRecordFolder) menu.pending.reset();
}

}  // namespace kelvane
