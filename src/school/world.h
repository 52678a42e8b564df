#pragma once
// The world of swimming fish: the fish list, the tank's size, the clock, the school's slow moods,
// the shows, the guide fish's targets, the focus tracker and the catch of a wild visitor. Nothing
// else holds fish; every other part reads or changes them through the world.
//
// Keys carry the kind of fish: a wild visitor's key starts with the byte 0x1F and "wild/", an extra
// fish added for a show with the byte 0x1D and "figure/"; every other fish (school, agents',
// Zazirav) has no prefix.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catch/catch_state.h"
#include "school/group_mood.h"
#include "school/cast_fish.h"
#include "school/cue_slots.h"
#include "school/figure_request.h"
#include "school/focus.h"
#include "school/pace.h"
#include "school/step_plan.h"
#include "school/swim_motion.h"
#include "school/vec2.h"

namespace kelvane {

inline constexpr std::string_view visitor_prefix{"\x1fwild/", 6};
inline constexpr std::string_view figure_prefix{"\x1d" "figure/", 8};

inline constexpr std::uint64_t floor_walker_species = 106;  // the southern rock lobster

// A fish's swimming state: the two legs of a landed visitor's release swim, then free.
inline constexpr std::uint32_t first_leg = 0;
inline constexpr std::uint32_t second_leg = 1;
inline constexpr std::uint32_t swimming_free = 2;

bool is_visitor_key(std::string_view key);
bool is_figure_key(std::string_view key);

// The legs of a landed visitor's release swim. The second leg keeps the first leg's circle.
struct ReleasePath {
  float leg_clock = 0.0f;
  Vec2 centre;
  float outer_radius = 0.0f;
  float circle_radius = 0.0f;
  float side = 1.0f;
  float start_angle = 0.0f;
  float start_heading = 0.0f;  // second leg
  float end_heading = 0.0f;    // second leg
  Vec2 start_point;            // second leg
};

struct MurmurMember {
  bool member = false;
  float u = 0.0f;  // sheet place, -1 to 1
  float v = 0.0f;
};

// The visitor under catch's turn-about request and its loop state.
struct TurnAbout {
  bool set = false;
  float side = 1.0f;
  float remaining = 0.0f;  // radians
  float progress = 0.0f;   // 0 to 1
};

// The struggle beat of the visitor under catch.
struct BeatState {
  bool running = false;
  std::uint32_t count = 0;
  float side = 1.0f;
};

struct Fish {
  std::optional<std::uint64_t> figure_slot;  // the arrangement point this fish holds
  std::string key;
  std::uint32_t phase = swimming_free;
  ReleasePath path;
  std::uint64_t species = 0;  // 0 to 107
  std::uint64_t group = 0;    // index into the world's groups
  Variant variant = Variant::Normal;
  std::uint64_t palette = 0;  // home palette, 0 to 39
  Vec2 dir;                   // the steering vector
  Vec2 drawn;                 // trails pos with a time constant of 0.15 s
  MurmurMember murmur_member;
  std::uint32_t id = 0;
  float jitter = 0.0f;        // -1 to 1, from the key
  float size = 1.0f;
  Vec2 pos;
  float heading = 0.0f;       // radians, 0 to 2 pi; the fish always moves along it
  float speed = 0.0f;         // points per second in the last step
  float turn_rate = 0.0f;     // radians per second in the last step
  float twist = 0.0f;         // wander twist
  float depth = 0.0f;         // -1 to 1, in a show's sheet or figure
  float bob = 0.0f;
  TurnAbout turn_about;
  BeatState beat_state;
  float presence = 0.0f;      // 0 to 1; on show above 0.3
  float alert = 0.0f;         // 0 to 1
  float settle = 0.0f;        // 0 to 1: settled on its figure point
  float burst = 0.0f;
  TemperFactors temper;
  bool herder = false;
  bool leaving = false;
  bool staying = false;       // fades where it is when leaving, instead of swimming off
  bool rising = false;        // an extra figure fish still rising from below
  // Last, as it is mostly its rings of past steps: the fields before it, which every pass of the
  // step reads, lie together in a few cache lines.
  SwimMotion motion;
};

struct ShowTimer {
  bool armed = false;
  double due = 0.0;  // world time
};

enum class LastShowKind : std::uint8_t { None, Murmuration, Figure };
struct LastShow {
  LastShowKind kind = LastShowKind::None;
  std::uint64_t figure = 0;  // 0 Hello, 1 Time, 2 Spiral, 3 Heart
  friend bool operator==(const LastShow&, const LastShow&) = default;
};

// The running murmuration: the orbit show it swings its sheet along, and its strength.
struct Murmuration {
  Vec2 start_centre;           // the members' mean position when it began
  std::uint64_t members = 0;
  float elapsed = 0.0f;        // seconds
  float swing = 1.0f;          // +1 or -1
  float phase = 0.0f;
  float strength = 1.0f;       // 1 while it runs, fading toward 0 at its end
};

OrbitShow orbit_show(const Murmuration& murmuration);

// A group's formation switches on and off by its mood: the kind (0 line, 1 mill, 2 wedge), the
// mill's spin in `param`, and the level.
using GroupMove = GroupMood;

// A visitor's fight numbers as the school keeps them, matched to its fish by key.
struct VisitorReach {
  std::string key;
  FightNumbers fight;  // its grace is the visitor's near distance
};

struct GuideTarget {
  std::optional<std::string> key;  // a fish to visit
  Vec2 point;                      // used without the fish when `has_point`
  bool has_point = false;
  float clock = 0.0f;
  bool circling = false;
  // Zazirav's swim to a visitor he noticed: it lasts while `countdown` runs, and past the visitor's
  // leaving once he has reached it; a kept target is not taken over by the next visitor.
  bool reached = false;
  bool keep = false;
  float countdown = 0.0f;
};

struct GuideGreeting {
  std::optional<std::string> key;
  Vec2 point;       // used when the fish is gone
  float clock = 0.0f;
};

struct HourChime {
  bool done = false;
  std::uint32_t minute = 0;
};

struct Newcomer {
  std::string key;
  float scale = 0.0f;
  float clock = 0.0f;
};

// An x span of the sea floor the walkers keep out of (the props' chest and can).
struct FloorSpan {
  float lo = 0.0f;
  float hi = 0.0f;
  friend bool operator==(const FloorSpan&, const FloorSpan&) = default;
};

struct World {
  std::optional<Murmuration> murmuration;
  std::array<ShowTimer, 3> show_timers{};  // murmuration, shapes, text
  LastShow last_show;
  std::vector<Fish> fish;                  // every per-fish pass runs in this order
  std::vector<std::string> groups;         // group names; a fish's group indexes this
  std::vector<GroupMove> group_moves;      // one per group
  std::vector<CastFish> show_extras;       // the extra fish of the running show
  FocusTracker tracker;
  std::vector<VisitorReach> visitor_reach;
  std::vector<std::string> thawed_keys;    // visitors whose frost drained away (Breakout), in order
  std::optional<GuideTarget> guide_target;
  std::optional<GuideGreeting> guide_greeting;  // its clock runs to 2.4 s, then it goes
  std::optional<CatchHerald> herald;
  std::uint32_t style_flags = 0;
  std::vector<std::string> marked_keys;
  std::vector<std::string> lab_keys;  // the catch lab's fish
  StepScratch scratch;
  std::optional<FigureRequest> arrangement;  // the running figure arrangement
  std::optional<Catch> catch_;               // "catch" is a C++ keyword
  std::optional<std::string> caught_key;     // the visitor last caught (Caught)
  std::optional<std::string> breakout_key;   // a visitor that darted free (DartStarted); the guide takes it
  std::optional<std::string> look_key;
  float look_blend = 0.0f;
  Sizes sizes = Sizes::Consistent;
  std::optional<std::string> grow_key;
  float grow_from = 0.0f;
  float grow_clock = 0.0f;
  std::optional<std::string> glance_key;
  bool guide_called = false;               // the caller reads and clears it
  std::optional<std::string> held_key;
  std::optional<std::uint32_t> clock_minutes;
  HourChime chimed;
  std::optional<float> crowd_override;
  std::uint64_t extras_added = 0;
  std::uint32_t id_counter = 0;
  std::vector<FloorSpan> floor_spans;
  std::optional<std::string> joining_key;
  std::uint64_t joining_species = 0;
  std::optional<Newcomer> newcomer;
  bool filled_once = false;
  std::uint8_t legend_ring_size = 0;       // 0 off, 1 to 3
  std::uint64_t rng_wander = 0;
  std::uint64_t rng_darts = 0;
  std::uint64_t rng_shows = 0;
  double time = 0.0;                       // seconds
  std::uint64_t most_fish = 800;
  std::uint64_t crowd_count = 0;
  std::optional<Vec2> pointer;             // none outside the tank
  bool pointer_on_control = false;         // it stands on what the panel lets a player press: it reaches no fish
  float width = 0.0f;
  float height = 0.0f;
  float crowd = 0.0f;                      // 0 to 1
  float excitement = 0.0f;
  float render_factor = 1.0f;
  float show_size = 777.6f;
  float clear_level = 0.0f;
  bool visitor_murmur = false;
  std::optional<std::string> murmur_visitor;
  bool on_the_hour = false;
  bool skip_visitors = false;
  bool lab_paused = false;  // the catch lab's fish hold still (its p key)
  bool guide_holds = false;
  bool clear_centre = false;
  bool slow_motion = true;                 // slow-motion focus: off, the pointer focuses no fish
  std::array<std::uint8_t, 3> every{};     // murmuration, shapes, text: 0 off to 6 every twenty seconds
  std::uint32_t ideas = 0;                 // the visitor cues' idea set in force, published each frame

  // Moved and ended in world.cpp: each is seconds of compiling over these members, done there once
  // rather than in every unit that holds a world. Few units copy one.
  World() = default;
  World(const World& other) = default;
  World(World&& other) noexcept;
  World& operator=(const World& other) = default;
  World& operator=(World&& other) noexcept;
  ~World();
};

// The style flag bits the caller sets: visible visitors follow no neighbour and swim calmly (6);
// visitors keep wider edge margins and are drawn 1.15 times larger (7); other fish keep their
// distance from visitors (8).
inline constexpr std::uint32_t style_aloof_visitors = 1u << 6;
inline constexpr std::uint32_t style_large_visitors = 1u << 7;
inline constexpr std::uint32_t style_spaced_visitors = 1u << 8;

World new_world(float width, float height, std::uint64_t seed);
// The same world made in place of `world`: moving a whole World is seconds of compiling, done
// here once rather than in each unit that starts a tank.
void reset_world(World& world, float width, float height, std::uint64_t seed);

// Not leaving, swimming free, with the visitor prefix.
bool is_catchable_visitor(const Fish& fish);

// Free, not leaving, neither Zazirav nor the floor walker, no visitor and not the held fish.
bool takes_part_in_shows(const World& world, const Fish& fish);

// The first fish with the key, or nullptr.
// The tank takes a new size in points (each side at least 1), and every fish further out than the
// edge band (6% of the side, 20 to 80 points) is brought back to it; a fish swimming off for good
// keeps its place.
void resize_world(World& world, float width, float height);

Fish* find_fish(World& world, std::string_view key);
const Fish* find_fish(const World& world, std::string_view key);

// The visitor's fight numbers as the school keeps them, or nullptr for a key without a record.
const VisitorReach* find_visitor_reach(const World& world, std::string_view key);

}  // namespace kelvane
