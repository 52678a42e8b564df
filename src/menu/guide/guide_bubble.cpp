/*
 * Decides what the guide says, when he may say it, and what his bubble does as time passes or a
 * button is pressed. New lines reach the state through say_line or show_at, which leave at most
 * one of shown and waiting filled: shown is on screen, waiting holds a line until the fish comes
 * into view. run_guide_triggers offers the possible lines in a fixed order, and step_guide_line
 * then promotes a waiting line and counts down the timed ones. Flags pass between settings and
 * guide through guide_state_from, take_guide_settings and keep_guide_settings; saving is left to
 * the caller.
 */
#include "menu/guide/guide_bubble.h"

#include <utility>

#include "menu/guide/guide_lines.h"
#include "species/species_table.h"

namespace kelvane {

namespace {

constexpr float cog_seconds = 10.0f;

// Hints and remarks are missing on purpose of the rule: they may be replaced by a new hint, while
// these four must be closed or answered first.
bool blocking(BubbleKind kind) {
  return kind == BubbleKind::Tour || kind == BubbleKind::TourOffer || kind == BubbleKind::MoveOffer ||
         kind == BubbleKind::Update;
}

bool shown_is(const GuideState& guide, BubbleKind kind) { return guide.shown && guide.shown->kind == kind; }

// Nothing shown, or only a remark: room for the guide or a line that must not cut in.
bool free_or_remark(const GuideState& guide) { return !guide.shown || guide.shown->kind == BubbleKind::Remark; }

void show_at(GuideState& guide, GuideBubble bubble, Vec2 at) {
  guide.shown = std::move(bubble);
  guide.anchored = true;
  guide.anchor = at;
  guide.waiting.reset();
}

}  // namespace

GuideBubble tour_bubble(std::uint8_t page) {
  GuideBubble b;
  b.kind = BubbleKind::Tour;
  b.page = page;
  return b;
}

GuideBubble hint_bubble(std::string text) {
  GuideBubble b;
  b.kind = BubbleKind::Hint;
  b.text = std::move(text);
  b.hold = hint_hold;
  return b;
}

GuideBubble remark_bubble(std::string text) {
  GuideBubble b;
  b.kind = BubbleKind::Remark;
  b.text = std::move(text);
  b.hold = remark_hold;
  return b;
}

GuideBubble offer_bubble(BubbleKind kind) {
  GuideBubble b;
  b.kind = kind;
  return b;
}

GuideState guide_state_from(const Settings& settings) {
  GuideState g;
  g.away = settings.zazirav_away;
  g.visitor_hint_given = settings.visitor_hint;
  g.dart_hint_given = settings.dart_hint;
  g.notices_off = !settings.zazirav_notices;
  g.quiet = settings.zazirav_quiet;
  g.tips = settings.tips;
  return g;
}

// Copies the six flags one by one, so shown, waiting, anchor, offered, move_wanted and the
// collection note survive. A flag added to guide_state_from has to be added here as well.
void take_guide_settings(GuideState& guide, const Settings& settings) {
  const GuideState saved = guide_state_from(settings);
  guide.away = saved.away;
  guide.visitor_hint_given = saved.visitor_hint_given;
  guide.dart_hint_given = saved.dart_hint_given;
  guide.notices_off = saved.notices_off;
  guide.quiet = saved.quiet;
  guide.tips = saved.tips;
}

// The away flag is read from the settings but not written back here. Each value is compared before
// it is stored, so the result is true only when at least one really differed. The notices flag is
// stored inverted.
bool keep_guide_settings(Settings& settings, const GuideState& guide) {
  bool changed = false;
  const auto keep = [&](auto& kept, auto value) {
    if (kept == value) return;
    kept = value;
    changed = true;
  };
  keep(settings.tips, guide.tips);
  keep(settings.visitor_hint, guide.visitor_hint_given);
  keep(settings.dart_hint, guide.dart_hint_given);
  keep(settings.zazirav_notices, !guide.notices_off);
  keep(settings.zazirav_quiet, guide.quiet);
  return changed;
}

// The pointer leads into world.fish, so it must not be kept past a change to that container.
const Fish* find_zazirav(const World& world) {
  for (const Fish& fish : world.fish)
    if (fish.species == zazirav_species && fish.variant == Variant::Normal && !fish.leaving) return &fish;
  return nullptr;
}

bool zazirav_in_view(const World& world, const Fish& z) {
  return z.presence > 0.5f && z.pos.x > 0.0f && z.pos.x < world.width && z.pos.y > 0.0f && z.pos.y < world.height;
}

const GuideBubble* latest_bubble(const GuideState& guide) {
  if (guide.waiting) return &*guide.waiting;
  if (guide.shown) return &*guide.shown;
  return nullptr;
}

bool hint_blocked(const GuideState& guide) {
  const GuideBubble* latest = latest_bubble(guide);
  return latest && blocking(latest->kind);
}

bool guide_bubble_shown(const GuideState& guide) { return guide.shown.has_value(); }

void close_guide_bubble(GuideState& guide) { guide.shown.reset(); }

bool guide_talking(const GuideState& guide) { return guide.shown && guide.shown->kind != BubbleKind::Remark; }

bool guide_wants_him(const GuideState& guide) { return guide.shown || guide.waiting; }

// Replaces whatever is shown or waiting without asking; the callers do the checks. While he is
// away and out of view the line is parked in waiting, and the shown bubble closes so that the two
// are not filled together.
void say_line(GuideState& guide, GuideBubble bubble, const World& world) {
  const Fish* z = find_zazirav(world);
  if (guide.away) {
    if (z && zazirav_in_view(world, *z)) {
      show_at(guide, std::move(bubble), z->pos);
    } else {
      guide.shown.reset();
      guide.waiting = std::move(bubble);
    }
    return;
  }
  guide.shown = std::move(bubble);
  // Without a fish the old anchor value stays behind, so anchored has to be tested before anchor
  // is used.
  guide.anchored = z != nullptr;
  if (z) guide.anchor = z->pos;
  guide.waiting.reset();
}

bool say_hint(GuideState& guide, std::string_view text, const World& world) {
  return say_hint_text(guide, std::string(text), world);
}

bool say_hint_text(GuideState& guide, std::string text, const World& world) {
  if (hint_blocked(guide)) return false;
  say_line(guide, hint_bubble(std::move(text)), world);
  return true;
}

bool say_quiet(GuideState& guide, const Collection& collection, const World& world) {
  if (guide.quiet) return false;
  std::uint32_t total = 0;
  for (const CaughtEntry& entry : collection.caught) total = add_counts(total, entry.count);
  if (total < 10) return false;
  // Set before the notices check so the step happens once, even if no line can be said. The result
  // stays true when notices were already off, because quiet itself still has to be saved.
  guide.quiet = true;
  if (guide.notices_off) return true;
  guide.notices_off = true;
  // A quiet line that meets a tour or an offer is not kept for later.
  (void)say_hint(guide, guide_line("quiet"), world);
  return true;
}

// This checks only the shown bubble; a tour or offer still in waiting is caught by hint_blocked
// inside say_hint_text.
void say_theme_done(GuideState& guide, std::span<const std::string> completed, const World& world) {
  if (completed.empty() || !free_or_remark(guide)) return;
  (void)say_hint_text(guide, fill_placeholder(guide_line("theme done"), "{name}", completed.front()), world);
}

void say_collection_note(GuideState& guide, const World& world) {
  if (!guide.collection_note) return;
  if (say_hint(guide, guide_line(*guide.collection_note), world)) guide.collection_note.reset();
}

UpdateOutcome say_update(GuideState& guide, const UpdateAnswer& answer, bool update_check, const World& world) {
  if (!update_check) return UpdateOutcome::Dropped;
  const GuideBubble* latest = latest_bubble(guide);
  // Stricter than hint_blocked: even a plain hint makes the update wait, and only silence or a
  // remark lets it through.
  if (latest && latest->kind != BubbleKind::Remark) return UpdateOutcome::Waits;
  GuideBubble b;
  b.kind = BubbleKind::Update;
  b.text = fill_placeholder(guide_line("update"), "{version}", version_text(answer.version));
  if (!answer.note.empty()) b.text += " " + answer.note;
  b.link = answer.link;
  b.hold = update_hold;
  say_line(guide, std::move(b), world);
  return UpdateOutcome::Said;
}

bool say_first_visitor(GuideState& guide, bool visitor_in_tank, const World& world) {
  if (!visitor_in_tank || guide.visitor_hint_given || guide.tips == Tips::Off) return false;
  if (!say_hint(guide, guide_line("first visitor"), world)) return false;
  // Marked only after the line was accepted, so a hint blocked by a tour or offer can be tried
  // again on a later call.
  guide.visitor_hint_given = true;
  return true;
}

bool say_first_dart(GuideState& guide, bool beginner_darted, const World& world) {
  if (!beginner_darted || guide.dart_hint_given || guide.tips == Tips::Off) return false;
  if (!say_hint(guide, guide_line("first dart"), world)) return false;
  guide.dart_hint_given = true;
  return true;
}

// Offers speak only into silence. An empty tank stops them unless he is away, when the line can
// wait for him. A wanted move goes first; the tour offer can follow on a later call, once that
// bubble is gone.
void say_offers(GuideState& guide, const World& world) {
  if (guide.shown || guide.waiting) return;
  if (world.fish.empty() && !guide.away) return;
  if (guide.move_wanted) {
    guide.move_wanted = false;
    say_line(guide, offer_bubble(BubbleKind::MoveOffer), world);
  } else if (guide.tips == Tips::Unasked && !guide.offered) {
    guide.offered = true;
    say_line(guide, offer_bubble(BubbleKind::TourOffer), world);
  }
}

// The order matters. A hint said later replaces one said earlier in the same call, an update said
// here blocks both first-time hints after it, and the offers come last because they need an empty
// bubble.
GuideTriggerSaves run_guide_triggers(GuideState& guide, const GuideTriggerInputs& in, const World& world) {
  GuideTriggerSaves saves;
  if (in.catch_landed && in.collection) saves.quiet = say_quiet(guide, *in.collection, world);
  if (in.catch_landed) say_theme_done(guide, in.completed_themes, world);
  say_collection_note(guide, world);
  if (in.update) saves.update = say_update(guide, *in.update, in.update_check, world);
  saves.visitor_hint = say_first_visitor(guide, in.visitor_in_tank, world);
  saves.dart_hint = say_first_dart(guide, in.beginner_darted, world);
  say_offers(guide, world);
  return saves;
}

void open_guide_on_hover(GuideState& guide, MenuState& menu, const World& world) {
  menu.button.cog_timer = cog_seconds;
  if (!free_or_remark(guide)) return;
  if (const Fish* z = find_zazirav(world)) show_at(guide, tour_bubble(0), z->pos);
}

// Returns early on an open tour so that a click does not throw the reader back to page 0. Any
// other bubble is replaced, and an offer dropped this way leaves tips unanswered.
void click_guide_fish(GuideState& guide, MenuState& menu, Vec2 at) {
  if (shown_is(guide, BubbleKind::Tour)) return;
  menu.button.cog_timer = cog_seconds;
  show_at(guide, tour_bubble(0), at);
}

void open_guide(GuideState& guide, MenuState& menu, const World& world) {
  if (const Fish* z = find_zazirav(world)) click_guide_fish(guide, menu, z->pos);
}

void step_guide_line(GuideState& guide, float dt, const World& world) {
  const Fish* z = find_zazirav(world);
  if (z && zazirav_in_view(world, *z) && guide.waiting) {
    guide.shown = std::move(guide.waiting);
    // A moved-from optional still counts as holding a value, so without this reset the emptied
    // bubble would be shown again on the next step.
    guide.waiting.reset();
    guide.anchored = true;
    guide.anchor = z->pos;
  }
  if (!guide.shown) return;
  if (guide.shown->kind == BubbleKind::Remark && z) guide.anchor = z->pos;
  const BubbleKind kind = guide.shown->kind;
  // Tours and offers have no timer. A waiting line does not run down either, so it starts with its
  // full hold once shown: a hint of 20 seconds stepped by 0.5 closes on the 40th step.
  if (kind == BubbleKind::Hint || kind == BubbleKind::Remark || kind == BubbleKind::Update) {
    guide.shown->hold -= dt;
    if (guide.shown->hold <= 0.0f) guide.shown.reset();
  }
}

// Each answer checks the bubble's kind, so a press that arrives after the bubble has changed does
// nothing, apart from Close and Collection, which close any kind. Paging stops at 0 and at 3.
void guide_button_pressed(GuideState& guide, GuideButton button) {
  if (!guide.shown) return;
  GuideBubble& b = *guide.shown;
  switch (button) {
    case GuideButton::Back:
      if (b.kind == BubbleKind::Tour && b.page > 0) --b.page;
      break;
    case GuideButton::Next:
      if (b.kind == BubbleKind::Tour && b.page + 1 < tour_pages) ++b.page;
      break;
    case GuideButton::Close:
    case GuideButton::Collection: guide.shown.reset(); break;
    case GuideButton::ShowMe:
      if (b.kind != BubbleKind::TourOffer) break;
      // Overwrites the bubble in place, so the tour opens at the offer's anchor. After a reset of
      // guide.shown, b must not be touched, since it refers to the bubble inside it.
      b = tour_bubble(0);
      guide.tips = Tips::On;
      break;
    case GuideButton::NoThanks:
      if (b.kind != BubbleKind::TourOffer) break;
      guide.shown.reset();
      guide.tips = Tips::Off;
      break;
    case GuideButton::Move:
    case GuideButton::NotNow:
    case GuideButton::NeverAsk:
      if (b.kind == BubbleKind::MoveOffer) guide.shown.reset();
      break;
  }
}

// Unasked is treated like On, so the first toggle from there turns tips off.
Tips toggle_tips(GuideState& guide, const World& world) {
  if (guide.tips == Tips::Off) {
    guide.tips = Tips::On;
    guide.offered = true;
    say_line(guide, offer_bubble(BubbleKind::TourOffer), world);
  } else {
    guide.tips = Tips::Off;
    guide.shown.reset();
    guide.waiting.reset();
  }
  return guide.tips;
}

void apply_guide_press(GuideState& guide, MenuState& menu, const World& world, const GuidePress& press) {
  switch (press.kind) {
    case GuidePress::Kind::Click:
      if (find_zazirav(world)) click_guide_fish(guide, menu, Vec2{press.at.x, press.at.y});
      break;
    case GuidePress::Kind::Ask: open_guide(guide, menu, world); break;
    case GuidePress::Kind::Button: guide_button_pressed(guide, press.button); break;
  }
}

}  // namespace kelvane
