/*
 * Steps the visitor cues once a frame. step_visitor_cues settles which ideas are in force, hands
 * them to the world, ages the sprites and menu cues, and matches its tracked list to the visitors
 * present. It then lists their marks for drawing, adds sparkles and bubbles to the tracked fish
 * and counts down the world's cue slots. Sounds and lab notes are returned as events for the
 * caller. A landed catch enters through arm_catch_cues, which fills the same sprite list and the
 * menu's cue slots.
 */
#include "menu/visitor_cues.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/hash.h"
#include "base/numeric.h"
#include "catch/wild_pool.h"
#include "menu/guide/guide_lines.h"
#include "menu/menu_page.h"
#include "menu/panel_sprites.h"
#include "school/cast.h"
#include "school/fish_scale.h"
#include "school/focus.h"
#include "species/species_table.h"
#include "visitors/lab_ideas.h"

namespace kelvane {

namespace {

constexpr std::uint32_t bit(unsigned n) { return 1u << n; }
// An arrival within this distance of a window edge, or outside it, gets a ripple.
constexpr float edge_band = 40.0f;
constexpr float target_seconds = 5.0f;
constexpr float greeting_seconds = 2.4f;  // the school's bob toward the greeting is over
constexpr float grow_seconds = 2.5f;      // the fish has grown into its size
// The lab choice that leaves the shows' own settings in force.
constexpr std::uint8_t no_show_override = 255;

bool has(std::uint32_t ideas, unsigned n) { return (ideas & bit(n)) != 0; }

// Null both for an unknown key and for a fish that is leaving.
const Fish* swimming(const World& world, std::string_view key) {
  const Fish* fish = find_fish(world, key);
  return fish && !fish->leaving ? fish : nullptr;
}

// The pointer leads into the caller's span and lasts no longer than that.
const Visitor* visitor_of(std::span<const Visitor> visitors, std::string_view key) {
  for (const Visitor& v : visitors)
    if (v.fish.key == key) return &v;
  return nullptr;
}

bool is_tracked(const VisitorCueState& cues, std::string_view key) {
  return std::ranges::any_of(cues.tracked, [&](const TrackedVisitor& t) { return t.key == key; });
}

// A negative distance lies behind the fish: sparkles use -14 and bubbles 14, both times the
// display scale.
Vec2 along(const Fish& fish, float distance) {
  return {fish.pos.x + std::cos(fish.heading) * distance, fish.pos.y + std::sin(fish.heading) * distance};
}

std::uint64_t whole(float v) { return saturate_cast<std::uint64_t>(std::floor(v)); }

// The place's tab counted among its own, or 2 and more for a tab of another place.
std::size_t open_tab_index(const MenuState& menu, Place place) {
  const PlaceTab open = open_place_tab(menu, place);
  const std::vector<PlaceTab> tabs = place_tabs(place);
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    if (tabs[i] == open) return i;
  }
  // When the open tab is not among the place's own, a place with at most one tab counts as showing
  // its first. Otherwise the count itself is returned, which is 2 or more and so matches neither
  // of the first two tabs.
  return tabs.size() <= 1 ? 0 : tabs.size();
}

// The catch's pages are in view: the warm dot has been seen.
bool catch_pages_open(const MenuState& menu, const PanelInputs& in) {
  if (!menu.open || menu.report.open) return false;
  const Place place = shown_place(menu, in);
  if (place != Place::Aquarium && place != Place::Collection && place != Place::Items) return false;
  // Only the first two tabs count as the catch's pages.
  return open_tab_index(menu, place) < 2;
}

std::string arrival_line(const VisitorCueState& cues, const GuideState& guide, const Collection& collection,
                         std::uint64_t species_index) {
  // track_arrival has already counted the present visitor, so this covers arrivals one to three,
  // until the hint has been given.
  if (cues.tracked_count <= 3 && !guide.visitor_hint_given) return std::string(guide_line("lab visitor first"));
  if (caught_count(collection, species_index) > 0)
    return fill_placeholder(guide_line("lab visitor known"), "{name}", species(species_index).display_name);
  return std::string(guide_line("lab visitor new"));
}

void track_arrival(VisitorCueState& cues, GuideState& guide, const Visitor& visitor, const Fish& fish, World& world,
                   const Collection& collection, std::vector<CueEvent>& events) {
  ++cues.tracked_count;
  cues.tracked.push_back({fish.key, visitor.species, cues.clock, cues.clock, cues.clock + 0.5f, false});
  const std::uint32_t ideas = cues.ideas;
  const float w = world.width;
  const float h = world.height;
  // The ripple's centre is held to the window, so a fish at x -20 gets it on the left edge at 0.
  if (has(ideas, 9) &&
      (fish.pos.x < edge_band || fish.pos.x > w - edge_band || fish.pos.y < edge_band || fish.pos.y > h - edge_band)) {
    EffectEntry ripple;
    ripple.kind = EffectKind::Ripple;
    ripple.size = 80.0f;
    ripple.position = {clamp_num(fish.pos.x, 0.0f, w), clamp_num(fish.pos.y, 0.0f, h)};
    ripple.life = 1.5f;
    cues.sprites.push_back(ripple);
  }
  // A newer arrival replaces an earlier target, but not one marked to be kept.
  if (has(ideas, 11) && (!world.guide_target || !world.guide_target->keep)) {
    GuideTarget target;
    target.key = fish.key;
    target.countdown = target_seconds;
    world.guide_target = std::move(target);
  }
  if (has(ideas, 16)) events.push_back({CueEvent::Kind::Sound, {}});
  if (has(ideas, 12) && guide.tips != Tips::Off) {
    const GuideBubble* latest = latest_bubble(guide);
    // A remark that meets a tour, an offer or a hint is dropped, not kept.
    if (!latest || latest->kind == BubbleKind::Remark)
      say_line(guide, remark_bubble(arrival_line(cues, guide, collection, visitor.species)), world);
  }
}

void add_sparkle(VisitorCueState& cues, TrackedVisitor& t, const Fish& fish, const World& world) {
  t.next_sparkle = cues.clock + 0.3f;
  // The draws depend only on the number of the 0.3 s slot, so fish that sparkle in the same slot
  // drift alike.
  const std::uint64_t k = whole(cues.clock / 0.3f);
  const float u1 = sparkle_draw(k, 1);
  const float u2 = sparkle_draw(k, 2);
  EffectEntry s;
  s.kind = EffectKind::Shard;
  s.position = along(fish, -14.0f * fish_display_scale(world, fish));
  s.life = 0.8f;
  // Draws between 0 and 1 give a sideways drift of -3 to 3 and a rise of 4 to 8 points a second;
  // negative y is up.
  s.motion = {(u1 - 0.5f) * 6.0f, -4.0f * u2 - 4.0f};
  cues.sprites.push_back(s);
}

void add_bubbles(VisitorCueState& cues, TrackedVisitor& t, const Fish& fish, const World& world, float q) {
  // Urgency `q` runs from 0 to 1 and shortens the wait from 2.5 s to 0.625 s, while a burst grows
  // from 3 bubbles to 8. At 0.5 that is 1 s and 6 bubbles, since 2.5 rounds up to 3.
  t.next_bubbles = cues.clock + 2.5f / (3.0f * q + 1.0f);
  // The slot is always 2.5 s long, so bursts that follow faster within one slot share their draws.
  const std::uint64_t m = whole(cues.clock / 2.5f);
  const std::uint64_t n = 3 + saturate_cast<std::uint64_t>(round_half_away(5.0f * q));
  const Vec2 at = along(fish, 14.0f * fish_display_scale(world, fish));
  for (std::uint64_t j = 0; j < n; ++j) {
    EffectEntry b;
    b.kind = EffectKind::Bubble;
    b.size = 2.0f + round_half_away(2.0f * bubble_draw(m, j, 0));
    b.position = at;
    // The bubbles leave one after another, a quarter of a second apart. Until its age passes zero
    // a bubble neither moves nor shows.
    b.start = -0.25f * static_cast<float>(j);
    b.life = 1.8f;
    b.motion = {(bubble_draw(m, j, 7) - 0.5f) * 8.0f, -8.0f * bubble_draw(m, j, 3) - 40.0f};
    cues.sprites.push_back(b);
  }
}

std::string lab_note(const VisitorCueState& cues, const TrackedVisitor& t) {
  return fmt::format("spot {:.1f}s preset {} ideas {} species {}", cues.clock - t.arrived, preset_word(cues.ideas),
                     idea_codes(cues.ideas), species(t.species).slug);
}

// `reached` is set once and stays, so a target that Zazirav has come near outlives the visitor's
// leaving and lasts until the countdown ends. One not reached goes as soon as its visitor no
// longer swims. Nearness is tested before the drop, so it still counts in the visitor's last
// frame.
void step_notice_target(World& world, float dt) {
  if (!world.guide_target) return;
  GuideTarget& target = *world.guide_target;
  target.countdown -= dt;
  target.clock += dt;
  const Fish* visitor = target.key ? swimming(world, *target.key) : nullptr;
  const Fish* z = find_zazirav(world);
  if (visitor && z && !z->leaving && norm(z->pos - visitor->pos) <= notice_reach) target.reached = true;
  if (!(target.countdown > 0.0f && (target.reached || visitor))) world.guide_target.reset();
}

// The shows' frequencies in force: a lab override takes the murmurations, and the other shows
// that are on.
std::array<std::uint8_t, 3> show_frequencies(const LabState& lab, const CueSettings& settings) {
  // With settings {0, 5, 0}, a lab choice of 3 gives {3, 3, 0}: the first show is forced on, while
  // the others change only if they were on.
  std::array<std::uint8_t, 3> every = settings.every;
  if (lab.choice == no_show_override) return every;
  every[0] = lab.choice;
  for (std::size_t k = 1; k < every.size(); ++k)
    if (every[k] != 0) every[k] = lab.choice;
  return every;
}

// The place's second tab, with nothing selected and the catch's species from the wild pool.
bool second_tab_open(const MenuState& menu, const PanelInputs& in, std::uint64_t species) {
  // A species without a wild rarity has no tile to fill, so it never counts as shown.
  if (!menu.open || menu.report.open || menu.selected || !wild_rarity(species)) return false;
  const Place place = shown_place(menu, in);
  if (place != Place::Aquarium && place != Place::Collection && place != Place::Items) return false;
  return open_tab_index(menu, place) == 1;
}

}  // namespace

void publish_cues(World& world, const LabState& lab, std::uint32_t ideas, const CueSettings& settings) {
  world.ideas = ideas;
  world.on_the_hour = settings.chime;
  world.legend_ring_size = settings.legend_ring ? lab.level : 0;
  const std::array<std::uint8_t, 3> every = show_frequencies(lab, settings);
  for (std::size_t k = 0; k < every.size(); ++k) {
    // This runs every frame, so an unchanged frequency must leave its timer alone; disarming it
    // each time would keep the show from ever coming due.
    if (every[k] == world.every[k]) continue;
    world.every[k] = every[k];
    world.show_timers[k].armed = false;  // its wait is drawn afresh from now
  }
}

void step_menu_cues(MenuState& menu, const PanelInputs& in, float dt) {
  MenuCues& c = menu.catch_cues;
  if (c.timed) {
    c.timed->countdown -= dt;
    if (!(c.timed->countdown > 0.0f)) c.timed.reset();
  }
  // A waiting cue starts only once its page is in view, and the starting frame adds no time. Once
  // running it plays to its end even if the menu closes.
  const auto play = [dt](CueRun& run, float& elapsed, float seconds, bool starts) {
    if (run == CueRun::Running) {
      elapsed += dt;
      if (elapsed >= seconds) run = CueRun::Idle;
    } else if (run == CueRun::Waiting && starts) {
      run = CueRun::Running;
      elapsed = 0.0f;
    }
  };
  play(c.count_tick.run, c.count_tick.elapsed, count_tick_seconds, menu.open && !menu.report.open);
  // The tile fills in on the place's second tab, and as the school page's highlight once that page
  // shows the species.
  const bool shown = second_tab_open(menu, in, c.second.species) ||
                     (in.cast && school_page_shows_species(menu, in.cast->owned, c.second.species));
  play(c.second.run, c.second.elapsed, second_cue_seconds, shown);
  // Seeing the catch's pages puts out the dot that arm_catch_cues lit.
  if (catch_pages_open(menu, in)) menu.new_catch_cue = false;
}

std::optional<TileFill> shown_tile_fill(const MenuState& menu, const PanelInputs& in) {
  const SecondCue& cue = menu.catch_cues.second;
  // A waiting cue yields a fill as well as a running one; only an idle cue yields none.
  if (cue.run == CueRun::Idle || !second_tab_open(menu, in, cue.species)) return std::nullopt;
  return TileFill{cue.species, tile_fill_progress(cue)};
}

// A newer catch overwrites whatever title, count tick or tile fill was still playing, while its
// sprites join those already there. Effects the catch does not carry leave their slots untouched.
void arm_catch_cues(VisitorCueState& cues, MenuState& menu, const CatchEffects& effects) {
  cues.sprites.insert(cues.sprites.end(), effects.effects.begin(), effects.effects.end());
  if (effects.cog_dot) menu.new_catch_cue = true;
  MenuCues& c = menu.catch_cues;
  if (effects.catch_title) c.timed = TimedCue{*effects.catch_title, catch_title_seconds};
  // Count tick and tile fill wait for step_menu_cues to find their page open, while the title's
  // countdown starts at once.
  if (effects.count_tick_from) c.count_tick = CountTick{CueRun::Waiting, *effects.count_tick_from, 0.0f};
  if (effects.tile_fill) c.second = SecondCue{CueRun::Waiting, *effects.tile_fill, 0.0f};
}

// The four slots run independently. The greeting and the growth count up to a limit, the target
// and the herald count down to zero.
void step_world_cue_slots(World& world, float dt) {
  step_notice_target(world, dt);
  if (world.guide_greeting) {
    world.guide_greeting->clock += dt;
    if (world.guide_greeting->clock >= greeting_seconds) world.guide_greeting.reset();
  }
  if (world.herald) {
    world.herald->seconds -= dt;
    if (!(world.herald->seconds > 0.0f)) world.herald.reset();
  }
  // Dropping the key leaves `grow_clock` where it stood, so whoever sets a new key has to set the
  // clock back to zero.
  if (world.grow_key) {
    world.grow_clock += dt;
    if (world.grow_clock >= grow_seconds) world.grow_key.reset();
  }
}

// No random state is kept: the same slot and draw number give the same value. The slot sits in the
// upper 32 bits, apart from the small draw number.
float sparkle_draw(std::uint64_t k, std::uint64_t which) { return top24_fraction(splitmix64((k << 32) + which)); }

// Bubble number and offset are small and stay in the lower 32 bits, so they cannot run into the
// burst's slot above them.
float bubble_draw(std::uint64_t m, std::uint64_t j, std::uint64_t offset) {
  return top24_fraction(splitmix64((m << 32) + j + offset));
}

// The player's switch for notices only strips the shipped set; a running lab uses exactly the
// ideas it names.
std::uint32_t ideas_in_force(const LabState& lab, bool notices_off) {
  if (lab.on) return lab.ideas;
  return notices_off ? shipped_lab_ideas() & ~notice_ideas : shipped_lab_ideas();
}

// Only an exact match names a preset; one idea more or less makes it "custom".
std::string_view preset_word(std::uint32_t ideas) {
  for (const LabPreset& preset : lab_presets())
    if (preset.ideas == ideas) return preset.word;
  return "custom";
}

std::string idea_codes(std::uint32_t ideas) {
  std::string out;
  for (const LabIdea& idea : lab_idea_table()) {
    // The codes follow the table's order, not the bits'.
    if (!(ideas & bit(idea.bit))) continue;
    if (!out.empty()) out += ',';
    out += idea.code;
  }
  return out.empty() ? std::string("none") : out;
}

// Zero until the last 60 s of a regular visitor's stay, then rising evenly to 1: with a stay of
// 300 s and 270 s gone it is 0.5. Lab fish, practice visitors and other arrival classes stay at 0.
float visitor_urgency(const Visitor& v) {
  if (v.lab_fish || v.arrival != ArrivalClass::Regular || v.practice) return 0.0f;
  return clamp_num(1.0f - (v.stay - v.stay_clock) / 60.0f, 0.0f, 1.0f);
}

// A visitor who goes and later comes back under the same key is tracked, and counted, as a new
// arrival.
void keep_present_visitors(VisitorCueState& cues, std::span<const Visitor> visitors) {
  std::erase_if(cues.tracked, [&](const TrackedVisitor& t) { return visitor_of(visitors, t.key) == nullptr; });
}

std::vector<ListedVisitor> visitor_marks(const VisitorCueState& cues, std::span<const Visitor> visitors,
                                         const Collection& collection, bool mark_new) {
  std::vector<ListedVisitor> marks;
  for (const TrackedVisitor& t : cues.tracked) {
    ListedVisitor mark;
    mark.key = t.key;
    const bool uncaught = caught_count(collection, t.species) == 0;
    // 1 asks draw_new_tags for a tag. It takes idea bit 2, the caller's leave and a species not
    // caught yet.
    mark.mark = has(cues.ideas, 2) && mark_new && uncaught ? 1 : 0;
    if (has(cues.ideas, 3)) {
      if (const std::optional<Rarity> tier = wild_rarity(t.species)) mark.tier = static_cast<std::uint8_t>(*tier);
    }
    const Visitor* v = visitor_of(visitors, t.key);
    const float q = v ? visitor_urgency(*v) : 0.0f;
    mark.value = q;
    // The seconds already gone of the last minute, from 0 to 60.
    mark.last_minute = q * 60.0f;
    marks.push_back(std::move(mark));
  }
  return marks;
}

std::vector<CueEvent> step_visitor_cues(VisitorCueState& cues, GuideState& guide, MenuState& menu,
                                        const PanelInputs& in, float dt,
                                        World& world, std::span<const Visitor> visitors,
                                        const Collection& collection, bool mark_new, const CueSettings& settings) {
  std::vector<CueEvent> events;
  const LabState& lab = shown_lab(in);
  cues.ideas = ideas_in_force(lab, guide.notices_off);
  // Comes before the early return, so that the world also learns when no idea is in force.
  publish_cues(world, lab, cues.ideas, settings);
  if (cues.ideas == 0) return events;
  cues.clock += dt;

  for (EffectEntry& s : cues.sprites) {
    s.start += dt;
    // The age is advanced first, so a delayed sprite begins to move in the frame in which its age
    // passes zero.
    if (s.start > 0.0f) s.position = s.position + s.motion * dt;
  }
  // Dropping sprites at the end of their life keeps the list from growing without end.
  std::erase_if(cues.sprites, [](const EffectEntry& s) { return s.start >= s.life; });

  step_menu_cues(menu, in, dt);

  keep_present_visitors(cues, visitors);
  for (const Visitor& v : visitors) {
    // Without this test a visitor would be announced again every frame. One whose fish does not
    // swim yet is tried again in the next frame.
    if (is_tracked(cues, v.fish.key)) continue;
    if (const Fish* fish = swimming(world, v.fish.key)) track_arrival(cues, guide, v, *fish, world, collection, events);
  }

  // Built after the arrivals are tracked, so a new visitor has its mark in the same frame.
  cues.marks = visitor_marks(cues, visitors, collection, mark_new);

  for (TrackedVisitor& t : cues.tracked) {
    const Fish* fish = swimming(world, t.key);
    if (!fish) continue;
    // One note per tracked visitor, on the first frame in which its fish has any focus, and only
    // while the lab runs.
    if (lab.on && !t.noted) {
      const FocusEntry* focus = focus_entry(world.tracker, fish->id);
      if (focus && focus->level > 0.0f) {
        t.noted = true;
        events.push_back({CueEvent::Kind::LabNote, lab_note(cues, t)});
      }
    }
    // The next time is set from the present clock, so a long frame yields one sparkle rather than
    // a batch to catch up. New sprites are aged from the next frame on.
    if (has(cues.ideas, 4) && cues.clock >= t.next_sparkle) add_sparkle(cues, t, *fish, world);
    if (has(cues.ideas, 5) && cues.clock >= t.next_bubbles) {
      const Visitor* v = visitor_of(visitors, t.key);
      add_bubbles(cues, t, *fish, world, v ? visitor_urgency(*v) : 0.0f);
    }
  }
  // Runs last, so a target set by an arrival in this frame can already be reached, and loses this
  // frame's time.
  step_world_cue_slots(world, dt);
  return events;
}

}  // namespace kelvane
