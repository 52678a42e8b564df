/*
 * Records a scripted scene offscreen, or benchmarks it. run_record prepares the folder and the
 * GPU, then takes one of two paths: write_frames steps the scene frame by frame into fish.jsonl
 * and, unless turned off, PNG files, while write_bench goes through record_frame_loop, which times
 * the iterations after a warm-up, and saves the report. Both paths build their scene with
 * script_recorded_scene, step it from its script and empty its event queue after each step. The
 * first error ends the run and is returned.
 */
#include "record/record_run.h"

#include <fmt/format.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "base/capped_value.h"
#include "base/numeric.h"
#include "base/program_line.h"
#include "catch/catch_motion.h"
#include "platform/files.h"
#include "platform/process.h"
#include "record/fish_lines.h"
#include "record/png_queue.h"
#include "record/record_script.h"
#include "record/recorded_openings.h"
#include "record/scripted_pointer.h"
#include "scene/scene.h"
#include "scene/scene_events.h"
#include "scene/scene_title.h"
#include "session/session_record.h"
#include "render/perf_log.h"
#include "render/png_frame.h"
#include "render/stopwatch.h"
#include "school/membership.h"

namespace kelvane {

namespace {

using Clock = std::chrono::steady_clock;

// A recorded scene's pointer is its script.
MakeScenePointer scripted(const RecordArgs& args) {
  // The returned function keeps a reference to the options, so args must outlive it.
  return [&options = args.options](std::optional<std::string> visitor_key) {
    return new_scripted_pointer(options, std::move(visitor_key));
  };
}

// The cast is unchecked: it holds only for a scene whose pointer was made by scripted().
const ScriptedPointer& script_of(const Scene& scene) { return static_cast<const ScriptedPointer&>(*scene.pointer); }

Error path_error(const std::filesystem::path& path, int error_number) {
  return Error{fmt::format("{}: {}", path.string(), describe_os_error(error_number))};
}

// fish.jsonl, written through an 8192-byte buffer.
class LineFile {
 public:
  static Result<LineFile> create(std::filesystem::path path) {
    LineFile file;
    file.path_ = std::move(path);
    file.file_.reset(std::fopen(file.path_.c_str(), "wb"));
    if (!file.file_) return std::unexpected(path_error(file.path_, errno));
    file.buffer_ = std::make_unique<char[]>(8192);
    // setvbuf must come before any other use of the stream. The buffer is on the heap, so its
    // address stays the same when the LineFile is moved out to the caller.
    std::setvbuf(file.file_.get(), file.buffer_.get(), _IOFBF, 8192);
    return file;
  }
  // stdio holds text back in the buffer, so a full disk may show only at a later write or in
  // close().
  Status write(std::string_view text) {
    if (std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size())
      return std::unexpected(path_error(path_, errno));
    return {};
  }
  Status close() {
    // fclose flushes what is left, so its result decides whether the file is complete. release()
    // gives the handle up first, which keeps the closer from closing it again; nothing may be
    // written afterwards.
    if (std::fclose(file_.release()) != 0) return std::unexpected(path_error(path_, errno));
    return {};
  }

 private:
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::filesystem::path path_;
  std::unique_ptr<char[]> buffer_;  // declared before the file: it outlives the file's last flush
  std::unique_ptr<std::FILE, Closer> file_;
};

// "kelvane: recording frame 120 of 300", redrawn in place; only for a person at a terminal.
class Progress {
 public:
  explicit Progress(std::uint32_t frames) : frames_(frames), on_(frames >= 60 && stderr_is_terminal()) {}
  void frame(std::uint32_t done) {
    // Redrawn at 30, 60 and so on and at the last frame, so a run of 100 frames ends on 100.
    if (!on_ || (done % 30 != 0 && done != frames_)) return;
    std::fputs(fmt::format("\rkelvane: recording frame {} of {}", done, frames_).c_str(), stderr);
    std::fflush(stderr);
  }
  ~Progress() {
    if (on_) std::fputs("\r\x1b[K", stderr);
  }

 private:
  std::uint32_t frames_;
  bool on_;
};

// Milliseconds to whole nanoseconds: 1.5 ms becomes 1500000.
std::uint64_t cpu_ns(const ProcessUsage& usage) { return saturate_cast<std::uint64_t>(usage.cpu_ms * 1e6); }

// The automatic rung, stepped by the frame's GPU time at a display rate of 60; a change of the dials
// is a quality line and reaches the world, and a new most-fish cap reshapes the school.
void step_auto_quality(Scene& scene, BenchStats& stats, AutoRung& rung, float gpu_ms, std::uint64_t iteration) {
  // A recording caps nothing: the rung alone decides.
  rung = step_quality(rung, QualitySample{gpu_ms, scene.dt}, PlayerCaps{}, 60.0f);
  const RenderDials dials = effective_dials(auto_level, rung.rung, PlayerCaps{});
  // A step that leaves the dials as they were ends here, so the stats get a quality line only for
  // a real change.
  if (dials == scene.drawing.quality_dials) return;
  // The iteration number counts the warm-up too, and is held at the largest 32-bit value.
  format_quality_line(stats, "auto", static_cast<std::uint32_t>(std::min<std::uint64_t>(iteration, UINT32_MAX)), dials);
  if (apply_quality_dials(scene, dials)) {
    rebuild_scene_roster(scene);
    cap_school_size(scene.world, scene.school.entries);
  }
}

std::optional<float> read_gpu_ms(std::optional<Stopwatch>& stopwatch) {
  if (!stopwatch) return std::nullopt;
  return read_stopwatch(*stopwatch);
}

// Gives the wait's error another prefix: "GPU wait failed: x" becomes "GPU poll failed: x", and a
// message without the old prefix is kept whole behind the new one.
Status wait_for_device() {
  auto waited = wait_gpu();
  if (waited) return {};
  std::string_view message = waited.error().message;
  constexpr std::string_view wait_prefix = "GPU wait failed: ";
  if (message.starts_with(wait_prefix)) message.remove_prefix(wait_prefix.size());
  return fail("GPU poll failed: {}", message);
}

Status write_frames(const RecordArgs& args, RecordedScene& recorded) {
  Scene& scene = *recorded.scene;
  const Options& o = args.options;
  const FrameSize& frame = scene.frame;
  const ScriptedPointer& script = script_of(scene);
  GpuBuffer readback = new_buffer(frame.readback_bytes(), GpuBufferUse::Readback, "readback");
  auto lines = LineFile::create(args.folder / "fish.jsonl");
  if (!lines) return std::unexpected(lines.error());
  std::optional<Picture> desktop;
  if (o.desktop) {
    auto loaded = load_desktop(*o.desktop);
    if (!loaded) return std::unexpected(loaded.error());
    desktop = std::move(*loaded);
  }
  const DesktopView desktop_view = desktop ? DesktopView{desktop->width, desktop->height, desktop->rgba} : DesktopView{};
  const bool png = !o.no_png;
  std::optional<PngQueue> queue;
  if (png) queue.emplace(png_worker_count());
  // Four bytes a pixel, widened before the multiplication: 1920x1080 needs 8294400 bytes.
  const std::size_t pixel_bytes = std::size_t{frame.w_px} * frame.h_px * 4;
  Progress progress(o.frames);
  std::string line;
  for (std::uint32_t f = 0; f < o.frames; ++f) {
    // The world is stepped before anything is drawn or written, so the picture and the fish line
    // of one frame show the same state.
    recorded_frame_actions(recorded, o, f);
    draw_offscreen(scene);
    if (png) {
      draw_scene_passes(scene);
      // Buffers circle between this loop and the queue: the pixels moved into a job below can come
      // back here once a worker has encoded them.
      std::vector<std::uint8_t> pixels = queue->spare_pixels(pixel_bytes);
      if (auto read = read_back(scene.texture, readback, frame.padded_row_bytes, pixels); !read) return read;
      if (auto done = finish_frame(pixels, frame, desktop ? &desktop_view : nullptr, o.transparent); !done) return done;
      // push() sets the index again from its own count; with one job a frame from 0 on, the two
      // agree.
      PngJob job{f, args.folder / frame_file_name(f), frame.w_px, frame.h_px, std::move(pixels)};
      if (auto pushed = queue->push(std::move(job)); !pushed) return pushed;
    } else if (f % 60 == 59) {
      // Without PNG frames there is no picture to read back, so the device is waited for after
      // frames 59, 119 and so on.
      if (auto waited = wait_for_device(); !waited) return waited;
    }
    line.clear();
    // The time is a product and not a running sum, so rounding does not pile up over a long
    // recording: at a dt of 0.04, frame 50 is at 2.00.
    FishLine fish_line{f, double(f) * scene.dt, recorded_title(scene),
                       shown_pointer(script, scene.world.width, scene.world.height)};
    if (scene.world.catch_) fish_line.rattle = rattle_offset(*scene.world.catch_, scene.tuning.live->get()).value_or(0.0f);
    append_fish_line(line, fish_line, scene.world);
    if (auto written = lines->write(line); !written) return written;
    progress.frame(f + 1);
  }
  // Asked only after the last frame, when the script has had its whole run to rest on the card. It
  // is a note, and the recording still succeeds.
  if (script.track_key && script.dwell_point.on && !script.dwell_over_track) {
    write_program_line(
        "--dwell never rested: no glance's card flowed out while --track rode its fish (a --caught species' fish, "
        "and about 250 frames or more at 30 fps)");
  }
  if (queue) {
    // An error in the last frames has no later push() to report it, so it comes out here, before
    // the run can count as a success.
    if (auto finished = queue->finish(); !finished) return finished;
  }
  return lines->close();
}

Status write_bench(const RecordArgs& args, const Gpu& gpu, const FrameSize& frame, SchoolSource source) {
  // The loop builds its own scene from the source; `frame` only gives the report its pixel size.
  auto stats = record_frame_loop(gpu, args, std::move(source));
  if (!stats) return std::unexpected(stats.error());
  const Options& o = args.options;
  const BenchReport report =
      bench_report(*stats, BenchFrame{gpu.adapter, o.size.width, o.size.height, o.dpr, frame.w_px, frame.h_px});
  // Printed before the file is saved, so a failed save still leaves the summary on standard
  // output.
  if (auto written = write_output(stdout, report.summary, "the bench summary"); !written) return written;
  const std::filesystem::path path = args.folder / "bench.json";
  if (auto saved = save_file(path, report.json, SaveKind::Output); !saved)
    return fail("{}: {}", path.string(), saved.error().message);
  return {};
}

}  // namespace

void drop_recorded_events(Scene& scene) {
  // Its presses were carried out as they were made; it saves, plays and records nothing of the rest.
  scene.events->queue.clear();
}

Result<RecordedScene> script_recorded_scene(const RecordArgs& args, const Gpu& gpu, SchoolSource source) {
  // The script is on the heap because the openings and the driver are given it by reference: its
  // address stays the same when the RecordedScene is moved to the caller.
  RecordedScene recorded{nullptr, std::make_unique<RecordScript>()};
  RecordedOpenings openings(args.options, *recorded.script);
  auto scene = script_scene(args, gpu, std::move(source), scripted(args), &openings);
  if (!scene) return std::unexpected(scene.error());
  schedule_script(*recorded.script, args.options);
  recorded.scene = std::move(*scene);
  recorded.scene->events->driver = recording_script_driver(*recorded.script);
  return recorded;
}

void recorded_frame_actions(RecordedScene& recorded, const Options& options, std::uint32_t frame) {
  Scene& scene = *recorded.scene;
  // Resized ahead of the step, so the frame named in the option already moves in the new tank.
  if (options.resize_at && options.resize_at->frame == frame) resize_scene_tank(scene, options.resize_at->size);
  look_at_tuning_file(scene);
  step_recorded_scene(scene, *recorded.script);
  drop_recorded_events(scene);
}

Status run_record(const RecordArgs& args, SchoolSource source) {
  // The folder is the user's to fix and needs no GPU: said before the GPU's start-up is waited out.
  if (auto folder = prepare_record_folder(args.folder); !folder) return folder;
  auto gpu = request_gpu(new_gpu_instance(), GpuSurface::None);
  if (!gpu) return std::unexpected(gpu.error());
  auto frame = scene_frame_size(args.description, *gpu);
  if (!frame) return std::unexpected(frame.error());
  write_program_line(fmt::format("{} on {} at {}x{}", args.options.bench ? "benchmarking" : "recording", gpu->adapter,
                                 frame->w_px, frame->h_px));
  // The source is moved away on either path, so only one of them may run.
  if (args.options.bench) return write_bench(args, *gpu, *frame, std::move(source));
  auto scene = script_recorded_scene(args, *gpu, std::move(source));
  if (!scene) return std::unexpected(scene.error());
  if (auto written = write_frames(args, *scene); !written) return written;
  // The last word says what the run left and where, so a person need not look; standard output stays
  // the program's own output.
  const std::uint32_t frames = args.options.frames;
  write_program_line(fmt::format("recorded {} frame{} into {} ({})", frames, frames == 1 ? "" : "s",
                                 capped_value(args.folder.string()),
                                 args.options.no_png ? "fish.jsonl, no PNG frames" : "PNG frames and fish.jsonl"));
  return {};
}

// Runs the warm-up and then the asked number of frames, each waited out on the GPU. Warm-up
// iterations leave no times in the stats, but a given `check` is told of them too; null means
// nobody listens.
Result<BenchStats> record_frame_loop(const Gpu& gpu, const RecordArgs& args, SchoolSource source,
                                     CheckRecord* check) {
  auto built = script_recorded_scene(args, gpu, std::move(source));
  if (!built) return std::unexpected(built.error());
  Scene& scene = *built->scene;
  const std::optional<Quality> quality = args.options.quality;
  BenchStats stats;
  std::optional<Stopwatch> stopwatch = new_stopwatch(gpu);
  AutoRung rung;
  if (quality) format_quality_line(stats, level_word(static_cast<std::uint8_t>(*quality)), 0, scene.drawing.quality_dials);
  std::optional<std::uint64_t> gpu_start;
  const std::uint64_t iterations = std::uint64_t{args.options.frames} + bench_warmup_frames;
  for (std::uint64_t i = 0; i < iterations; ++i) {
    // Read just before the first counted frame, so the difference taken after the loop leaves the
    // warm-up out.
    if (i == bench_warmup_frames) gpu_start = gpu_time_ioreg();
    // Done ahead of both the CPU reading and the start instant, so looking at the file is not
    // charged to the frame.
    look_at_tuning_file(scene);
    const ProcessUsage before = process_usage();
    BenchInstants at;
    at.start = Clock::now();
    step_recorded_scene(scene, *built->script);
    drop_recorded_events(scene);
    at.simulated = Clock::now();
    const std::size_t fish = draw_offscreen(scene);
    at.sprites_built = Clock::now();
    draw_scene_timed(scene, stopwatch);
    // With the GPU idle again, the drawn instant below takes in the GPU's work, and the stopwatch
    // is read after the frame has finished.
    if (auto waited = wait_gpu(); !waited) return std::unexpected(waited.error());
    if (check) {
      const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
      note_frame(*check, ms(Clock::now() - at.start), ms(at.simulated - at.start), fish);
    }
    at.drawn = Clock::now();
    const ProcessUsage after = process_usage();
    const std::optional<float> gpu_ms = read_gpu_ms(stopwatch);
    if (i >= bench_warmup_frames) {
      record_bench_times(stats, at, cpu_ns(before), cpu_ns(after), after.footprint_bytes, fish);
      // A frame without a reading adds nothing, so this list can be shorter than the number of
      // counted frames.
      if (gpu_ms) stats.gpu_timestamps.push_back(*gpu_ms);
    }
    // Also runs in the warm-up, so the rung may have moved before the first counted frame. A frame
    // without a GPU reading leaves the rung alone.
    if (quality == Quality::Auto && gpu_ms) step_auto_quality(scene, stats, rung, *gpu_ms, i);
  }
  const std::optional<std::uint64_t> gpu_end = gpu_time_ioreg();
  // A counter that went backwards gives 0, where the unsigned difference would wrap to a huge
  // time. If either reading is missing the field keeps its initial value.
  if (gpu_start && gpu_end) stats.gpu_time_ns = *gpu_end > *gpu_start ? *gpu_end - *gpu_start : 0;
  // Read after the loop, so under automatic quality this is the rate of the last dials: 0 stands
  // for 30 and any other value for 60.
  if (quality) stats.frame_rate = scene.drawing.quality_dials.frame_rate == 0 ? 30.0f : 60.0f;
  return stats;
}

}  // namespace kelvane
