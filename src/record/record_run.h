#pragma once
// The windowless run behind --record DIR: the GPU with no window, the output folder checked, the
// recorded scene built, then frame by frame the scene stepped, drawn offscreen and written as a PNG
// frame and one fish.jsonl line. With --bench the frames are timed instead of written.

#include <filesystem>
#include <memory>

#include "base/error.h"
#include "cli/options.h"
#include "record/bench_report.h"
#include "record/record_script.h"
#include "scene/scene_args.h"
#include "school/school_source.h"

namespace kelvane {

struct CheckRecord;
struct Gpu;
struct Scene;

// What the start-up hands a recording beside its school source: the scene's, the options the
// recording itself reads (frames, output, the scripted pointer) and the folder.
struct RecordArgs : SceneArgs {
  Options options;
  std::filesystem::path folder;  // --record DIR as given
};

Status run_record(const RecordArgs& args, SchoolSource source);

// The recording's scene, its pointer the options' script, and the rest of the script that steps it.
Result<RecordedScene> script_recorded_scene(const RecordArgs& args, const Gpu& gpu, SchoolSource source);

// What a recording takes of the scene's events after a step: nothing, so the queue stays empty over
// any number of frames.
void drop_recorded_events(Scene& scene);

// Frame `frame`'s work before it is drawn: the tank's --resize-at, then the script's step, whose
// events are dropped.
void recorded_frame_actions(RecordedScene& recorded, const Options& options, std::uint32_t frame);

// The bench's frames: 30 untimed, then --frames timed ones. A check's session record, when given,
// is fed each frame inside the frame's timing.
Result<BenchStats> record_frame_loop(const Gpu& gpu, const RecordArgs& args, SchoolSource source,
                                     CheckRecord* check = nullptr);

}  // namespace kelvane
