// The settings rows of the categories from Murmurations down.

#include "menu/settings_row_builder.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/utf8.h"
#include "base/version.h"
#include "menu/menu_page.h"
#include "visitors/focus_clock.h"
#include "menu/panel_action.h"

namespace kelvane::settings_row {

namespace {

// Indexed by the numeric value of the timer setting, so the order must follow the enum. The menu
// offers the first five words; the last two are here so that a faster timer still shows its own
// name.
constexpr std::string_view every_words[] = {"off", "1-2 hours", "hourly", "30 min", "12 min", "1 min", "20 s"};
constexpr std::string_view catch_words[] = {"easy", "normal", "hard"};
constexpr std::string_view new_fish_words[] = {"ring", "glow"};
constexpr std::string_view catch_outline_words[] = {"ring", "all fish"};
constexpr std::string_view link_words[] = {"off", "watch", "admin"};
constexpr std::string_view art_words[] = {"pixel colour", "blue ink"};

// Builds the stepper of one quality dial. Steps work on the whole QualityDials record, so the
// lambda fixes which dial moves and the walk yields complete records, from which only this dial's
// word is taken.
void perf_stepper(Builder& b, const QualityDials& dials, Dial dial) {
  // The file writes "battery-saver"; the menu shows it with a space.
  auto shown = [](std::string_view word) {
    std::string text(word);
    std::ranges::replace(text, '-', ' ');
    return text;
  };
  std::vector<std::string> words;
  for (const QualityDials& d :
       walk_list(dials, [dial](const QualityDials& d, Step step) { return step_quality_dial(d, dial, step); }))
    words.push_back(shown(dial_word(d, dial)));
  std::optional<PanelAction> back;
  std::optional<PanelAction> next;
  // The whole records are compared: when a step leaves them equal, the dial cannot move that way
  // and the arrow stays empty.
  if (!(step_quality_dial(dials, dial, Step::Back) == dials)) back = act::Run{command::Perf{dial, Step::Back}};
  if (!(step_quality_dial(dials, dial, Step::Next) == dials)) next = act::Run{command::Perf{dial, Step::Next}};
  b.stepper(std::string(setting_label(SettingId::perf(dial))), shown(dial_word(dials, dial)), words, back, next);
}

}  // namespace

void murmuration_rows(Builder& b, const SettingsRowsInput& app) {
  const Settings& s = app.settings;
  b.heading("shows");
  b.toggle(Switch::Chime, s.chime);
  // Only the menu's own range sizes the value box, while the value itself is looked up in the full
  // table below.
  const std::vector<std::string> words = as_strings(std::span(every_words).first(5));
  auto timer = [&](std::string label, Every every, ShowsKind kind) {
    const auto index = static_cast<std::size_t>(every);
    std::optional<PanelAction> back;
    std::optional<PanelAction> next;
    // The Lab's faster timers sit past the menu's range: back leaves them for off, next for the first.
    if (index > 0) back = act::Run{command::Shows{kind, Step::Back}};
    // Tested with != and not <, so that timers past the range keep a next arrow. Index 0 has only
    // next, index 4 ("12 min") only back, and index 5 ("1 min") has both.
    if (index != 4) next = act::Run{command::Shows{kind, Step::Next}};
    b.stepper(std::move(label), word_at(every_words, index), words, back, next);
  };
  timer("murmurations", s.murmurations, ShowsKind::Murmurations);
  timer("shapes", s.shapes, ShowsKind::Shapes);
  timer("text", s.text, ShowsKind::Text);
  b.heading("legends");
  b.toggle(Switch::LegendRing, s.legend_ring);
}

void catching_rows(Builder& b, const SettingsRowsInput& app, const PanelInputs& in) {
  const Settings& s = app.settings;
  b.heading("catching");
  list_stepper<command::CatchLevel>(b, "catch", catch_words, static_cast<std::size_t>(s.catch_level), true);
  b.toggle(Switch::Bank, s.bank);
  // The bank's own count: the saved `banked` list also keeps the visitors swimming now, so that a
  // restart brings them back, and those are no longer waiting to be let in.
  const std::uint64_t banked = banked_visitors(in);
  // Exactly one row follows the bank switch: a release button with the count, a note that the bank
  // is empty, or, with the bank off, a note that visitors are not held.
  if (s.bank && banked > 0) {
    b.button("visitors waiting", fmt::format("release {}", banked), act::Run{command::Release{}});
  } else if (s.bank) {
    b.note("none waiting");
  } else {
    b.note("visitors swim in as they come");
  }
  b.heading("marks");
  b.toggle(Switch::MarkNew, s.mark_new_species);
  b.toggle(Switch::TriesLeft, s.tries_left);
  list_stepper<command::NewFishOutline>(b, "new fish", new_fish_words, static_cast<std::size_t>(s.new_fish_outline),
                                        false);
  list_stepper<command::CatchOutline>(b, "in a catch", catch_outline_words, static_cast<std::size_t>(s.catch_outline),
                                  false);
}

void focus_rows(Builder& b, const SettingsRowsInput& app, const MenuState& menu, const PanelInputs& in) {
  const Settings& s = app.settings;
  b.heading("focus timer");
  const FocusPhase phase = focus_phase(in);
  if (phase == FocusPhase::Idle) {
    // The minutes are only text. The action carries 0 or 1 to say which pair was pressed, so
    // changing a label does not change the length of the timer.
    b.buttons("", {{fmt::format("{} + {} min", 25, 5), act::Focus{{FocusAction::Kind::Start, 0}}},
                   {fmt::format("{} + {} min", 50, 10), act::Focus{{FocusAction::Kind::Start, 1}}}});
  } else {
    // The time left is part of the button's text, so the button doubles as the countdown as the
    // rows are rebuilt.
    b.buttons(phase == FocusPhase::Focus ? "focusing" : "on break",
              {{"stop " + focus_time_text(focus_left(in)), act::Focus{{FocusAction::Kind::Stop}}}});
  }
  b.heading("focus mode");
  b.toggle(Switch::ClearCentre, s.clear_centre);
  b.heading("lock in");
  // The back keys row tests the same key_capture field for its own slot, so at most one of the two
  // rows is capturing at a time.
  const bool capturing = menu.settings_draft.key_capture == HotkeySlot::LockInKeys;
  b.keys("lock-in keys", capturing ? std::nullopt : std::optional(hotkey_label(s.lock_in_keys)), act::LockInKeys{});
  if (capturing) b.note(capture_note(menu));
  if (app.lock_in_taken)
    b.note(fmt::format("{} is taken by another app: click the keys to choose others", hotkey_text(s.lock_in_keys)));
  std::vector<std::string> words;
  for (std::uint32_t m : walk_list(s.lock_in_minutes, step_lock_in)) words.push_back(fmt::format("{} min", m));
  // The current length is added on its own, so the box fits it even if it is not among the lengths
  // the walk yields.
  words.push_back(fmt::format("{} min", s.lock_in_minutes));
  std::optional<PanelAction> back;
  std::optional<PanelAction> next;
  if (step_lock_in(s.lock_in_minutes, Step::Back) != s.lock_in_minutes) back = act::Run{command::LockIn{Step::Back}};
  if (step_lock_in(s.lock_in_minutes, Step::Next) != s.lock_in_minutes) next = act::Run{command::LockIn{Step::Next}};
  b.stepper("lock-in length", fmt::format("{} min", s.lock_in_minutes), words, back, next);
}

void zazirav_rows(Builder& b, const SettingsRowsInput& app) {
  b.heading("guide");
  b.toggle(Switch::InTank, switch_on(app.settings, Switch::InTank));
  b.toggle(Switch::Tips, switch_on(app.settings, Switch::Tips));
  b.toggle(Switch::Noticing, switch_on(app.settings, Switch::Noticing));
  b.heading("updates");
  b.toggle(Switch::Updates, switch_on(app.settings, Switch::Updates));
}

void performance_rows(Builder& b, const SettingsRowsInput& app) {
  const QualityDials& dials = app.settings.quality;
  b.heading("quality");
  perf_stepper(b, dials, Dial::Quality);
  // The summary is about automatic quality's choice, so it has to sit directly under the quality
  // stepper, ahead of the other dials.
  if (app.auto_quality) b.note(*app.auto_quality);
  for (Dial dial : {Dial::FrameRate, Dial::MostFish, Dial::ShowSize, Dial::Detail, Dial::Asleep})
    perf_stepper(b, dials, dial);
}

void advanced_rows(Builder& b, const SettingsRowsInput& app) {
  // The heading is inside the test too, so a closed prestige leaves no empty section.
  if (app.prestige_open) {
    b.heading("prestige");
    b.button("prestige", "start over", act::Prestige{});
  }
  b.heading("reset");
  b.button("all settings", "reset all", act::Reset{{ResetTarget::Kind::All}});
  b.heading("about");
  b.button("how to play", "ask Zazirav", act::AskZazirav{});
  // Filled in by hand as a Link item. Its action must be registered first, because the row holds
  // only what add_action returns for it.
  PageItem about;
  about.kind = K::Link;
  about.text = "about Kelvane";
  about.action = add_action(b.actions, act::About{});
  b.out.push_back(std::move(about));
  b.button("quit", "quit now", act::Run{command::Quit{}});
  b.line(fmt::format("Kelvane {}", kelvane_version), false);
}

void admin_rows(Builder& b, const SettingsRowsInput& app, const PanelInputs& in) {
  const Settings& s = app.settings;
  const AdminState& admin = app.admin;
  // Until the tab is unlocked this branch ends the function, so no admin control below is built.
  // The passcode prompt appears only in the Locked state; another state gets just the heading and
  // the button that hides the tab.
  if (admin.kind != AdminKind::Unlocked) {
    b.heading("ADMIN");
    if (admin.kind == AdminKind::Locked) {
      b.note("Type the admin passcode and press Return.");
      // The typed text never goes into the row, only one star per character and a trailing cursor
      // mark. Counting characters and not bytes matters for accented input: "pé" is three bytes in
      // UTF-8 but shows as "**_".
      b.line(std::string(utf8_length(admin.typed), '*') + "_", true);
      if (admin.note) b.line(*admin.note, false);
      b.toggle(Switch::Remember, admin.remember);
    }
    b.button("admin tab", "hide admin", act::Run{command::HideAdmin{}});
    return;
  }
  b.heading("AGENT LINK");
  list_stepper<command::Link>(b, "agent link", link_words, static_cast<std::size_t>(s.agent_link), true);
  // The agents connected, as the pill over the tank names them.
  if (const std::optional<std::string> said = link_pill_text(in)) b.line(*said, false);
  b.toggle(Switch::AgentPill, s.agent_pill);
  if (s.agent_link != LinkLevel::Off) {
    b.heading("CONNECT");
    // Broken at spaces into lines of whole character cells; a word longer than a line (a program
    // path) is cut by characters so it stays inside the panel.
    const float cell = std::max(b.measure("0"), 1.0f);
    // Rounded down so that a partly fitting cell is not counted: a width of 300 with cells of 7
    // gives 42 per line. The minimum of 1 keeps a very narrow panel from asking for lines of no
    // characters.
    const auto per_line = static_cast<std::size_t>(std::max(std::floor(b.width / cell), 1.0f));
    for (std::string& text : wrap_row_text(app.connect_text, per_line)) {
      PageItem item;
      item.kind = K::Note;
      item.text = std::move(text);
      b.out.push_back(std::move(item));
    }
  }
  b.heading("PACKS");
  b.pill("fish art", word_at(art_words, static_cast<std::size_t>(s.art)), act::Style{StyleChoice::Art});
  b.heading("ADMIN");
  // The two tests cover Failed and Remembered; with None neither row appears.
  if (app.remembered == RememberedUnlock::Failed) b.line("Could not remember on this computer: see the log.", false);
  if (app.remembered == RememberedUnlock::Remembered)
    b.button("unlocked on this computer", "forget", act::Run{command::ForgetAdmin{}});
  {
    const std::optional<std::uint32_t> pace = app.visitor_pace;
    std::optional<PanelAction> back;
    std::optional<PanelAction> next;
    // No pace means real time, the low end, so it has only a next arrow. At 15 both arrows are
    // live, and from 60 up only back is.
    if (pace && *pace != 0) back = act::Run{command::VisitorPace{Step::Back}};
    if (!pace || *pace < 60) next = act::Run{command::VisitorPace{Step::Next}};
    const std::string value = pace ? fmt::format("every {} s", *pace) : std::string("real");
    // The current value closes the list, so a pace other than the usual ones still fits the box.
    b.stepper("visitors", value, std::vector<std::string>{"real", "every 15 s", "every 60 s", value}, back, next);
  }
  // Without a bait state the chest and bait buttons are left out together with the clock.
  if (app.bait_speed) {
    const std::uint32_t speed = *app.bait_speed;
    b.button("chest", "drop one now", act::Run{command::Bait{{BaitAction::Kind::Drop}}});
    b.button("bait", "grant one", act::Run{command::Bait{{BaitAction::Kind::Grant}}});
    std::optional<PanelAction> back;
    std::optional<PanelAction> next;
    // The ends are tested by exact value: speed 1 has only next, 10 has both arrows and 60 has
    // only back.
    if (speed != 1) back = act::Run{command::Bait{{.kind = BaitAction::Kind::Speed, .speed = Step::Back}}};
    if (speed != 60) next = act::Run{command::Bait{{.kind = BaitAction::Kind::Speed, .speed = Step::Next}}};
    const std::string value = speed == 1 ? std::string("real") : fmt::format("{}x", speed);
    b.stepper("bait clock", value, std::vector<std::string>{"real", "10x", "60x", value}, back, next);
  }
  // Repeated here because the branch for a tab that is not unlocked returns before this point;
  // both paths end with the same button.
  b.button("admin tab", "hide admin", act::Run{command::HideAdmin{}});
}

}  // namespace kelvane::settings_row
