/*
 * Keeps a scene's focus timer, bait and sea-floor props going, and turns presses into operations
 * on them. Set-up fills `SceneProps` once; after that the focus step decides whether the world's
 * centre stays clear, and the bait step passes its outcome on to the props step, which renews the
 * world's floor spans. Bait presses take that same props step with zero seconds, so their outcome
 * shows without time passing. Bait and floor are both optional and are filled together, so a scene
 * without bait options runs the same steps with neither.
 */
#include "scene/scene_props.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "base/program_line.h"
#include "menu/menu_props.h"
#include "scene/scene.h"
#include "scene/scene_menu.h"
#include "scene/scene_visitors.h"
#include "visitors/props_art.h"
#include "visitors/visitor_clock.h"

namespace kelvane {

SceneProps::SceneProps() = default;
SceneProps::~SceneProps() = default;

namespace {

// Where a recorded bait's clocks stand at the start, in milliseconds: 18 seconds into the
// session's and two hours on the chest's.
constexpr std::uint64_t session_clock_start_ms = 18000;
constexpr std::uint64_t chest_clock_start_ms = 7200000;

// The chest as the options show it, on the cog's side of the can.
void place_chest(PropsState& props, BaitStart::Chest chest, WormKind kind, float width, float height, MenuCorner corner) {
  // The early returns build the chest up by degrees: `Fall` keeps the stage a new `ChestBody` has,
  // `Rest` sets it down, and `Open` sets it down and then opens it with the worm's kind.
  if (chest == BaitStart::Chest::None) return;
  props.chest = ChestBody{};
  props.chest->x = chest_floor_x(width, height, can_at_left(corner), 0.5f, props_art());
  if (chest == BaitStart::Chest::Fall) return;
  props.chest->stage = ChestStage::Resting;
  if (chest == BaitStart::Chest::Open) open_chest_props(props, kind);
}

// `Use` is the one kind that splits in two, by `plain`. The 255 after the switch answers a kind
// that has no case.
std::uint8_t bait_code(const BaitAction& action) {
  switch (action.kind) {
    case BaitAction::Kind::Use:
      return static_cast<std::uint8_t>(action.plain ? BaitOp::UseAsPlain : BaitOp::Use);
    case BaitAction::Kind::Open: return static_cast<std::uint8_t>(BaitOp::OpenChest);
    case BaitAction::Kind::Grant: return static_cast<std::uint8_t>(BaitOp::GiveWorm);
    case BaitAction::Kind::Drop: return static_cast<std::uint8_t>(BaitOp::DropChest);
    case BaitAction::Kind::Speed: return static_cast<std::uint8_t>(BaitOp::ClockSpeed);
  }
  return 255;
}

// The byte's meaning hangs on the kind: the worm for `Use`, 1 for the next speed and 0 for any
// other step for `Speed`. The remaining kinds carry nothing and send 0.
std::uint8_t bait_parameter(const BaitAction& action) {
  if (action.kind == BaitAction::Kind::Use) return static_cast<std::uint8_t>(action.worm);
  if (action.kind == BaitAction::Kind::Speed) return action.speed == Step::Next ? 1 : 0;
  return 0;
}

// --banked: the bank on, the built-in pool's first N species waiting in it.
void fill_bank(Scene& scene, std::uint64_t waiting) {
  WildState& wild = scene.visitors->wild;
  // The bank mode goes on before the loop, which ends at once if there is still no bank to push
  // to. Asking for more than the pool holds banks the whole pool once.
  set_bank_mode(wild, scene.tuning.live->get(), true);
  const WildPool& pool = builtin_wild_pool();
  for (std::size_t i = 0; i < pool.size() && i < waiting && wild.bank; ++i)
    wild.bank->push_back(VisitorEntry{pool[i].species, Variant::Normal});
}

}  // namespace

// 0 becomes 1, and anything above `session_visits` becomes `session_visits`.
std::uint32_t held_visits(std::uint32_t visits) { return std::clamp<std::uint32_t>(visits, 1, session_visits); }

std::optional<BaitState> recorded_bait_state(const BaitStart& options) {
  if (options.worm == BaitStart::Worm::None) return std::nullopt;
  BaitState state;
  state.held = options.held;
  state.session_clock = session_clock_start_ms;
  state.chest_clock = chest_clock_start_ms;
  // An open chest does not count as waiting, nor does no chest.
  state.chest_waiting = options.chest == BaitStart::Chest::Fall || options.chest == BaitStart::Chest::Rest;
  if (options.worm == BaitStart::Worm::InUse) {
    state.session_kind = options.kind;
    // A worm put to use now has its full session ahead, whatever `visits_left` says; one already
    // in use keeps the count it was given, held to the range.
    state.visits_left = options.use_now ? session_visits : held_visits(options.visits_left);
  }
  return state;
}

void set_up_scene_props(Scene& scene, const SceneDescription& options) {
  SceneProps& props = *scene.props;
  WildState& wild = scene.visitors->wild;
  props.pace = options.session_pace;
  props.focus_mode = options.focus_mode;
  // 50 picks the long focus; any other value picks the short one.
  if (options.focus_timer)
    start_focus(props.focus, wild, *options.focus_timer == 50 ? FocusLength::Long : FocusLength::Short);
  if (options.banked) fill_bank(scene, *options.banked);
  // Seeded before the early return, so the props' draws depend on the seed even in a scene without
  // bait.
  props.random = options.seed;
  const std::optional<BaitState> state = recorded_bait_state(options.bait);
  if (!state) return;
  // The bait holder takes the plain seed and the props take the mixed one, so a non-zero mix keeps
  // the two from starting at the same number.
  props.random = options.seed ^ bait_seed_mix;
  props.bait = new_bait_holder(*state, options.seed, nullptr);
  // Must stand before `bait_view` at the end, which reads the bait together with `wild`.
  wild.paused_by_bait = state->session_kind.has_value();

  const float width = scene.world.width, height = scene.world.height;
  const MenuCorner corner = scene.menu->inputs.corner;
  PropsState& floor = props.floor.emplace();
  floor.tank_width = width;
  floor.tank_height = height;
  place_chest(floor, options.bait.chest, options.bait.kind, width, height, corner);
  // A worm put to use now: the can sinks in from the surface on the side away from the cog.
  if (options.bait.use_now && state->session_kind)
    props_on_bait_event(floor, BaitEvent::WormUsed, state->session_kind, state->session_kind,
                        PropsLayout{width, height, can_at_left(corner)}, 0.0f, props_art());
  props.offer.view = bait_view(*props.bait, wild);
}

std::optional<std::string> focus_timer_line(SceneProps& props, double clock, std::size_t held, std::size_t swimming) {
  if (props.focus.phase == FocusPhase::Idle) return std::nullopt;
  const std::pair pair{held, swimming};
  // A line is written when the counts change, not as time passes: frames that stay at 2 held and 5
  // swimming give one line between them.
  if (props.printed == pair) return std::nullopt;
  props.printed = pair;
  // Rounded up to whole seconds, so 1499.3 left reads 25:00. Held at zero or above because casting
  // a negative float to an unsigned integer is undefined.
  const float left = std::max(0.0f, std::ceil(props.focus.left));
  const auto whole = static_cast<std::uint32_t>(left);
  return fmt::format("focus-timer t={:.0f}s left {}:{:02} held {} swimming {}", clock, whole / 60, whole % 60, held,
                     swimming);
}

void step_scene_focus(Scene& scene) {
  SceneProps& props = *scene.props;
  WildState& wild = scene.visitors->wild;
  step_focus(props.focus, wild, float(scene.dt) * props.pace);
  // Read after the step, so a phase that changed in it counts for this same frame. Any one of the
  // three reasons keeps the centre clear.
  scene.world.clear_centre = scene.menu->settings.settings.clear_centre || props.focus.phase == FocusPhase::Focus ||
                             props.focus_mode;
  if (auto line = focus_timer_line(props, scene.pointer->clock, wild.held.size(), wild.visitors.size()))
    write_program_line(*line);
}

void step_scene_props(Scene& scene, const BaitOutcome& event, float frame_seconds) {
  PropsFrame frame{event, frame_seconds, scene.world.width, scene.world.height, scene.menu->inputs.corner, std::nullopt};
  // `frame.pointer` stays empty while the pointer is off the tank.
  if (const std::optional<Vec2> at = scene.pointer->shown(scene.world.width, scene.world.height))
    frame.pointer = PropsPoint{at->x, at->y};
  SceneProps& props = *scene.props;
  scene.world.floor_spans = step_menu_props(props.offer, props.floor, props.bait ? &*props.bait : nullptr,
                                            scene.visitors->wild, props.random, frame);
}

bool step_scene_bait(Scene& scene) {
  SceneProps& props = *scene.props;
  BaitOutcome event;
  // The pace speeds up the bait alone; the props below take the plain step. With a pace of 4 and
  // steps of 0.05 s, the bait moves on 0.2 s while the chest and can move 0.05 s. Without bait the
  // props still step, on an empty outcome.
  if (props.bait)
    event = step_bait(*props.bait, float(scene.dt) * props.pace, scene.visitors->wild.player_active,
                      scene.visitors->wild, scene.tuning.live->get());
  step_scene_props(scene, event, float(scene.dt));
  return event.event == BaitEvent::VisitorBrought;
}

void update_scene_chest(Scene& scene) {
  SceneProps& props = *scene.props;
  // Built anew at each call, so a changed tank size or cog corner is taken up here.
  const PropsLayout layout{scene.world.width, scene.world.height, can_at_left(scene.menu->inputs.corner)};
  update_chest_props(props.floor, props.bait ? &*props.bait : nullptr, props.random, layout);
}

void press_focus(Scene& scene, const FocusAction& action) {
  SceneProps& props = *scene.props;
  if (action.kind == FocusAction::Kind::Stop) {
    stop_focus(props.focus, scene.visitors->wild);
  } else {
    // Choice 1 is the long focus, every other choice the short one.
    start_focus(props.focus, scene.visitors->wild, action.choice == 1 ? FocusLength::Long : FocusLength::Short);
  }
}

void press_bait(Scene& scene, const BaitAction& action) {
  SceneProps& props = *scene.props;
  // Without a worm in use the press is dropped before it reaches the bait.
  if (!props.bait || !props.bait->state.session_kind) return;
  const BaitOutcome outcome = bait_action(*props.bait, bait_code(action), bait_parameter(action), scene.visitors->wild);
  // Asked again because the action itself may have ended the session; its outcome is then not
  // passed to the props.
  if (!props.bait->state.session_kind) return;
  step_scene_props(scene, outcome, 0.0f);
}

void press_player_bait(Scene& scene, const BaitAction& action) {
  SceneProps& props = *scene.props;
  if (!props.bait) return;
  // Has neither of the session checks in `press_bait`, so a press can start a session, and an
  // outcome that ends one still reaches the props.
  const BaitOutcome outcome = bait_action(*props.bait, bait_code(action), bait_parameter(action), scene.visitors->wild);
  step_scene_props(scene, outcome, 0.0f);
}

}  // namespace kelvane
