/*
 * Carries out presses in the school editor and the species picker on the menu state, and returns
 * the command that follows, if there is one. Edits work on one list, the compose draft if there is
 * one, else the own school: working_school reads it, set_school_count builds a changed copy and
 * store puts it back. Limits and shown species come from SchoolView, so refresh_school_view has to
 * run before the presses that read it. swim_target and note_refused_swim tie a refused command to
 * what it was aimed at.
 */
#include "menu/pages/school_editor.h"

#include <algorithm>

#include <fmt/format.h>

#include "collection/collection.h"
#include "menu/cards/picker_column.h"
#include "school/cast.h"
#include "species/species_table.h"

namespace kelvane {

namespace {

using S = SchoolAction::Kind;

std::uint64_t count_in(std::span<const SchoolMember> list, std::uint64_t species) {
  const auto it = std::ranges::find(list, species, &SchoolMember::species);
  return it == list.end() ? 0 : it->count;
}

// The count the cast remembers for it when it has one (even 0), else its fish in the tank, at least 1;
// either way within its limit.
std::uint64_t default_count(const PanelInputs& in, std::uint64_t species) {
  const std::span<const SchoolMember> remembered = in.cast ? std::span<const SchoolMember>(in.cast->counts)
                                                           : std::span<const SchoolMember>{};
  const std::span<const std::uint64_t> tank = in.collection ? in.collection->school : std::span<const std::uint64_t>{};
  std::uint64_t n = 0;
  const auto listed = std::ranges::find(remembered, species, &SchoolMember::species);
  if (listed != remembered.end()) {
    n = listed->count;
  } else {
    n = std::max<std::uint64_t>(static_cast<std::uint64_t>(std::ranges::count(tank, species)), 1);
  }
  // With 12 in the tank and 5 caught the answer is 5; an uncaught species gets at most 1.
  return std::min(n, school_count_limit(school_view(in), species));
}

// The new list replaces the draft, or the own school, which is saved at once.
MaybeCommand store(MenuState& menu, std::vector<SchoolMember> list) {
  // Draft changes give no command, since they reach the saved schools only through save_school.
  if (menu.school.compose.fish) {
    *menu.school.compose.fish = std::move(list);
    return std::nullopt;
  }
  menu.school.book.own_school = std::move(list);
  return command::Own{};
}

void back_to_tank_tab(MenuState& menu) {
  menu.place = Place::Aquarium;
  // Compared before place_tab is overwritten, so the side scroll is reset only on a real change of
  // tab.
  if (menu.place_tab != PlaceTab::Tank) menu.scroll.side = 0.0f;
  menu.place_tab = PlaceTab::Tank;
}

Command sub_tab(PlaceTab tab) { return command::SubTab{{SubTabChoice::Kind::Collection, Category::Window, tab}}; }

}  // namespace

std::uint64_t school_count_limit(const SchoolView& view, std::uint64_t species) {
  // An index past the end counts as never caught, and an uncaught species may still have one fish,
  // so the limit is at least 1.
  const std::uint64_t caught = species < view.caught.size() ? view.caught[species] : 0;
  return caught == 0 ? 1 : std::min(caught, max_member_count);
}

const std::vector<SchoolMember>& working_school(const MenuState& menu) {
  // A reference into the menu, good only until the draft or own school is replaced; a caller that
  // changes the list step by step copies it first.
  return menu.school.compose.fish ? *menu.school.compose.fish : menu.school.book.own_school;
}

// Drops the species, adds it once with the new count if that is above 0, and sorts by species.
// From 2×3 and 5×1, setting 4 to 2 gives 2×3, 4×2, 5×1. Only the general maximum is applied here;
// the limit by catches is the caller's part, through school_count_limit.
std::vector<SchoolMember> set_school_count(std::span<const SchoolMember> list, std::uint64_t species,
                                           std::uint64_t count) {
  std::vector<SchoolMember> out;
  out.reserve(list.size() + 1);
  for (const SchoolMember& m : list)
    if (m.species != species) out.push_back(m);
  if (count > 0) out.push_back({species, std::min(count, max_member_count)});
  std::ranges::stable_sort(out, {}, &SchoolMember::species);
  return out;
}

void toggle_chip(std::vector<PickChip>& chips, PickChip chip) {
  const ChipKind kind = chip_kind(chip);
  const auto same = [&](PickChip c) {
    // An In or Out chip matches by kind alone, whatever else it holds, so at most one of each is
    // added here. The rest must match whole, so several of one kind can stand together.
    if (kind == ChipKind::In || kind == ChipKind::Out) return chip_kind(c) == kind;
    return c == chip;
  };
  const auto it = std::ranges::find_if(chips, same);
  if (it != chips.end()) chips.erase(it);
  else chips.push_back(chip);
}

bool save_own_school(std::vector<SavedSchool>& saved, std::span<const SchoolMember> own, std::string_view name) {
  if (saved.size() >= max_saved_schools || own.empty()) return false;
  std::string clean = clean_school_name(name);
  // A name that cleans to nothing is replaced here, while update_saved_school keeps the old one.
  if (clean.empty()) clean = next_school_name(saved);
  saved.push_back({std::move(clean), {own.begin(), own.end()}});
  return true;
}

bool update_saved_school(std::vector<SavedSchool>& saved, std::uint64_t index, std::string_view name,
                         std::span<const SchoolMember> fish) {
  if (index >= saved.size() || fish.empty()) return false;
  std::string clean = clean_school_name(name);
  if (!clean.empty()) saved[index].name = std::move(clean);
  // The fish must not be a view of this same school's list, as assign would read what it
  // overwrites; save_school passes the draft, a separate copy.
  saved[index].fish.assign(fish.begin(), fish.end());
  return true;
}

MaybeCommand edit_saved_school(MenuState& menu, std::uint64_t index) {
  if (index >= menu.school.book.saved_schools.size()) return std::nullopt;
  const SavedSchool& school = menu.school.book.saved_schools[index];
  // The draft gets copies, so the saved school stays as it is until save_school, and Cancel has
  // only the draft to drop.
  menu.school.compose = ComposeDraft{school.fish, school.name, false, index};
  menu.place = Place::Aquarium;
  if (menu.place_tab != PlaceTab::Compose) menu.scroll.side = 0.0f;
  menu.place_tab = PlaceTab::Compose;
  menu.scroll.at = 0.0f;
  menu.scroll.target = 0.0f;
  menu.scroll.depth_jump.reset();
  menu.scroll.step.reset();
  return sub_tab(PlaceTab::Compose);
}

MaybeCommand save_school(MenuState& menu) {
  SchoolBook& book = menu.school.book;
  // Without a draft the own school is appended as a new entry and stays the own school too; only
  // the name field is cleared.
  if (!menu.school.compose.fish) {
    if (!save_own_school(book.saved_schools, book.own_school, menu.school.compose.name)) return std::nullopt;
    menu.school.compose.name.clear();
    menu.school.compose.name_focus = false;
    return command::Own{};
  }
  // On refusal the draft is kept, so an emptied one can still be filled and saved.
  if (!update_saved_school(book.saved_schools, menu.school.compose.index, menu.school.compose.name, *menu.school.compose.fish))
    return std::nullopt;
  menu.school.compose = ComposeDraft{};
  back_to_tank_tab(menu);
  return command::Own{};
}

MaybeCommand press_save(MenuState& menu, float width, float height) {
  const bool full = !menu.school.compose.fish && menu.school.book.saved_schools.size() >= max_saved_schools;
  MaybeCommand saved = save_school(menu);
  if (!saved && full)
    show_note(menu, width, height,
              fmt::format("{} schools are saved, the most there can be: delete one to save this one.", max_saved_schools));
  return saved;
}

MaybeCommand school_action(MenuState& menu, const PanelInputs& in, const SchoolAction& action) {
  SchoolBook& book = menu.school.book;
  const SchoolView& view = school_view(in);
  switch (action.kind) {
    case S::Saved: {
      if (!menu.school.aquarium_choice) return std::nullopt;
      const AquariumKind saved{AquariumMember::Saved, action.value};
      menu.school.aquarium_choice = *menu.school.aquarium_choice == saved ? AquariumKind{AquariumMember::Caught, 0} : saved;
      return command::Aquarium{*menu.school.aquarium_choice};
    }
    case S::Delete: {
      if (action.value >= book.saved_schools.size()) return std::nullopt;
      book.saved_schools.erase(book.saved_schools.begin() + static_cast<std::ptrdiff_t>(action.value));
      // The choice is an index, so it has to follow the erase: with 3 chosen, deleting 1 makes it
      // 2, deleting 3 falls back to the caught fish and deleting 5 leaves it.
      if (menu.school.aquarium_choice && menu.school.aquarium_choice->member == AquariumMember::Saved) {
        if (menu.school.aquarium_choice->value == action.value) menu.school.aquarium_choice = AquariumKind{AquariumMember::Caught, 0};
        else if (menu.school.aquarium_choice->value > action.value) --menu.school.aquarium_choice->value;
      }
      return command::Own{};
    }
    case S::Edit:
      return edit_saved_school(menu, action.value);
    case S::Cancel:
      menu.school.compose = ComposeDraft{};
      back_to_tank_tab(menu);
      return sub_tab(PlaceTab::Tank);
    case S::Swim: {
      if (!menu.school.aquarium_choice) return std::nullopt;
      const AquariumKind mine{AquariumMember::Mine, 0};
      const bool swam = *menu.school.aquarium_choice == mine;
      menu.school.aquarium_choice = mine;
      // Unlike Saved this doesn't toggle: a second press leaves it chosen and gives no command.
      if (swam) return std::nullopt;
      return command::Aquarium{mine};
    }
    case S::Save:
      return save_school(menu);
    case S::Name:
      menu.school.compose.name_focus = true;
      return std::nullopt;
    case S::Pick: {
      const std::uint64_t species = action.value;
      const std::vector<SchoolMember>& list = working_school(menu);
      const std::uint64_t count = count_in(list, species) > 0 ? 0 : default_count(in, species);
      return store(menu, set_school_count(list, species, count));
    }
    case S::Many: {
      // A copy, changed species by species and stored once, so one press gives at most one
      // command. Species already in the school keep their count when the tier is added.
      std::vector<SchoolMember> list = working_school(menu);
      const bool out = action.second != 0;
      for (const std::uint64_t species : shown_of_tier(view.shown_school, action.value)) {
        const std::uint64_t present = count_in(list, species);
        const std::uint64_t count = out ? 0 : (present > 0 ? present : default_count(in, species));
        list = set_school_count(list, species, count);
      }
      return store(menu, std::move(list));
    }
    case S::Count: {
      const std::uint64_t species = action.value;
      const std::vector<SchoolMember>& list = working_school(menu);
      const std::uint64_t c = count_in(list, species);
      // At a limit of 4, a count of 4 stays 4. Going down, 1 gives 0, which removes the species,
      // and the test keeps the unsigned count from wrapping below 0.
      const std::uint64_t count =
          action.second != 0 ? std::min(c + 1, school_count_limit(view, species)) : (c > 0 ? c - 1 : 0);
      return store(menu, set_school_count(list, species, count));
    }
    case S::All:
      book.all_count = action.value != 0 ? std::min<std::uint64_t>(book.all_count + 5, max_member_count)
                                         : (book.all_count > 5 ? book.all_count - 5 : 0);
      return std::nullopt;
    case S::Apply: {
      std::vector<SchoolMember> list = working_school(menu);
      // With all_count 10, a species caught 3 times gets 3 and an uncaught one 1; with 0 each
      // shown species is removed. Those not shown keep their counts.
      for (const std::uint64_t species : shown_of_tier(view.shown_school, every_tier))
        list = set_school_count(list, species, std::min(book.all_count, school_count_limit(view, species)));
      return store(menu, std::move(list));
    }
  }
  return std::nullopt;
}

void refresh_school_view(SchoolView& view, const MenuState& menu, const Cast& cast, const CollectionPage& page) {
  const SchoolBook& book = menu.school.book;
  view.caught.assign(species_count, 0);
  for (std::size_t i = 0; i < species_count; ++i) view.caught[i] = caught_count(page.collection, i);
  // The tank's picker gets an empty school and the editor's the working one, so their lists can
  // differ under the same chips and search. Both are taken at this moment: later changes to the
  // menu need another call.
  const PickerInputs tank{menu.school.picker, cast, page, menu.school.aquarium_choice, {}, book.all_count, false,
                          menu.school.picker_search, menu.school.picker_search_focus};
  view.shown_tank = shown_picker_species(tank, false);
  const PickerInputs school{menu.school.picker, cast, page, menu.school.aquarium_choice, working_school(menu), book.all_count,
                            false, menu.school.picker_search, menu.school.picker_search_focus};
  view.shown_school = shown_picker_species(school, true);
}

MaybeCommand picker_action(MenuState& menu, const PanelInputs& in, const PickerAction& action) {
  using P = PickerAction::Kind;
  PickerState& picker = menu.school.picker;
  switch (action.kind) {
    case P::Search:
      menu.school.picker_search_focus = true;
      return std::nullopt;
    case P::Chip:
      // The kind is packed above the low byte, so 0x0203 is kind 2 with 3. A kind above Out is
      // refused before the cast to ChipKind.
      if ((action.value >> 8) > static_cast<std::uint64_t>(ChipKind::Out)) return std::nullopt;
      toggle_chip(picker.chips, make_chip(static_cast<ChipKind>(action.value >> 8 & 0xFF),
                                          static_cast<std::uint8_t>(action.value & 0xFF)));
      return std::nullopt;
    case P::Clear:
      menu.school.picker_search.clear();
      picker.chips.clear();
      menu.school.picker_search_focus = false;
      return std::nullopt;
    case P::Select:
      picker.selected = action.value;
      return std::nullopt;
    case P::Shown:
      // The value picks the side here, while in Shelf it is the tier and `second` picks the side.
      // Neither touches a school list; ManyFrom records the origin that swim_target reads.
      return command::Many{shown_of_tier(school_view(in).shown_tank, every_tier), action.value != 0 ? Side::Out : Side::In,
                           {ManyFrom::Kind::Shown, 0, {}}};
    case P::Shelf:
      return command::Many{shown_of_tier(school_view(in).shown_tank, action.value),
                           action.second != 0 ? Side::Out : Side::In, {ManyFrom::Kind::Shelf, action.value, {}}};
  }
  return std::nullopt;
}

std::optional<SwimTarget> swim_target(const Command& command) {
  if (const auto* many = command.get_if<command::Many>()) {
    switch (many->from.kind) {
      case ManyFrom::Kind::Shown: return SwimTarget{SwimTargetKind::Shown, 0};
      case ManyFrom::Kind::Shelf: return SwimTarget{SwimTargetKind::Shelf, many->from.value};
      case ManyFrom::Kind::Fish: return SwimTarget{SwimTargetKind::Fish, many->from.value};
      case ManyFrom::Kind::Group: return swim_target(command::Group{many->from.group});
    }
  }
  if (const auto* pick = command.get_if<command::Pick>()) return SwimTarget{SwimTargetKind::Fish, pick->index};
  if (const auto* keep = command.get_if<command::Keep>()) return SwimTarget{SwimTargetKind::Fish, keep->species};
  if (const auto* group = command.get_if<command::Group>()) {
    switch (group->key.kind) {
      // Tier numbers and SpeciesGroupKind numbers share one value, so a clash between them would
      // make two groups look like the same target.
      case GroupKey::Kind::Tier: return SwimTarget{SwimTargetKind::Group, static_cast<std::uint64_t>(group->key.tier)};
      case GroupKey::Kind::Originals:
        return SwimTarget{SwimTargetKind::Group, static_cast<std::uint64_t>(SpeciesGroupKind::Originals)};
      case GroupKey::Kind::Exotic:
        return SwimTarget{SwimTargetKind::Group, static_cast<std::uint64_t>(SpeciesGroupKind::Exotic)};
    }
  }
  return std::nullopt;
}

void note_refused_swim(MenuState& menu, const Command& command, float width, float height) {
  const std::optional<SwimTarget> target = swim_target(command);
  if (!target) return;
  // Each target is remembered, but the note is shown just for a single fish. A command with no
  // target leaves the earlier one in place.
  menu.school.picker.refused_target = *target;
  if (target->kind == SwimTargetKind::Fish) show_note(menu, width, height, std::string(refusal_text));
}

}  // namespace kelvane
