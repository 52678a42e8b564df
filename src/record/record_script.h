#pragma once
// What a recording's options ask of its scene as it runs, beside the scripted pointer: the typed
// search of the first frame, the openings --later holds back, the note, the shows at their times,
// the catch bubble's pop, and the clicks with the glass settings' clipboard they copy to and paste
// from. The recording steps the scene through them from outside, in the step's own order.

#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "cli/options.h"
#include "record/recorded_menu.h"
#include "record/recorded_shows.h"
#include "scene/scene_commands.h"
#include "scene/scene_events.h"

namespace kelvane {

struct Scene;

struct RecordScript {
  std::optional<std::string> search_due;  // --search, typed on the first frame
  std::optional<HeldBack> held_back;      // --later's openings, put back at their time
  std::optional<Say> note_due;            // --say: the note's line, due at its scene time (S + warm-up)
  ShowSlots shows;                        // --murmur, --arrange, --show
  std::optional<float> pop_at;            // --pop: seconds after the catch, until it fires
  std::deque<Click> clicks;               // --click at scene times (S + warm-up), earliest first
  std::optional<std::string> clipboard;   // the glass line the last copy left; read, never emptied, by a paste
};

// The recording's driver of its scene: the glass settings' copy and paste over the script's
// clipboard, the rest as the scene carries it out (`apply_scene_command`); lab notes to the terminal.
std::unique_ptr<SceneDriver> recording_script_driver(RecordScript& script);

// A recording's scene and the script that steps it; the script is held apart so the scene can keep
// pointing at it.
struct RecordedScene {
  std::unique_ptr<Scene> scene;
  std::unique_ptr<RecordScript> script;
};

// At the scene's start, before the menu's walk: --later's openings taken out of the menu, --search
// kept for the first frame.
void hold_back_openings(RecordScript& script, SceneMenu& menu, const Options& options);

// The rest of the script at its scene times: the note, the clicks, the shows and the pop.
void schedule_script(RecordScript& script, const Options& options);

// The clicks at their scene times, sorted by time (clicks at one time keep their order).
std::deque<Click> scheduled_clicks(std::span<const Click> clicks, double warmup);

// Whether the first click is due at the scene clock.
bool click_due(const std::deque<Click>& clicks, double clock);

// --pop: once the catch card's clock reaches its time, the bubble's middle is pressed as a click
// would; said on standard error either way.
void fire_pop(Scene& scene, RecordScript& script);

// One recorded frame's step: the typed search, the held-back openings, the note and the shows when
// due, the scene's step up to its cards, the pop, the pointer's part of the step, then the click.
void step_recorded_scene(Scene& scene, RecordScript& script);

}  // namespace kelvane
