#include "record/record_run.h"

#include <fmt/format.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "base/capped_value.h"
#include "base/program_line.h"
#include "platform/files.h"
#include "platform/process.h"
#include "record/fish_lines.h"
#include "record/png_queue.h"
#include "render/png_frame.h"

namespace kelvane {

namespace {

using Clock = std::chrono::steady_clock;

double ms_between(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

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
    std::setvbuf(file.file_.get(), file.buffer_.get(), _IOFBF, 8192);
    return file;
  }
  Status write(std::string_view text) {
    if (std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size())
      return std::unexpected(path_error(path_, errno));
    return {};
  }
  Status close() {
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

Status wait_for_device() {
  auto waited = wait_gpu();
  if (waited) return {};
  std::string_view message = waited.error().message;
  constexpr std::string_view wait_prefix = "GPU wait failed: ";
  if (message.starts_with(wait_prefix)) message.remove_prefix(wait_prefix.size());
  return fail("GPU poll failed: {}", message);
}

Status write_frames(const RecordArgs& args, RecordScene& scene) {
  const Options& o = args.options;
  const FrameSize& frame = scene.frame;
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
  const std::size_t pixel_bytes = std::size_t{frame.w_px} * frame.h_px * 4;
  Progress progress(o.frames);
  std::string line;
  for (std::uint32_t f = 0; f < o.frames; ++f) {
    if (o.resize_at && o.resize_at->frame == f) resize_recorded_tank(scene, o.resize_at->size);
    script_actions(scene);
    draw_offscreen(scene);
    if (png) {
      draw_fish_passes(scene.renderer, scene.target);
      std::vector<std::uint8_t> pixels = queue->spare_pixels(pixel_bytes);
      if (auto read = read_back(scene.texture, readback, frame.padded_row_bytes, pixels); !read) return read;
      if (auto done = finish_frame(pixels, frame, desktop ? &desktop_view : nullptr, o.transparent); !done) return done;
      PngJob job{f, args.folder / frame_file_name(f), frame.w_px, frame.h_px, std::move(pixels)};
      if (auto pushed = queue->push(std::move(job)); !pushed) return pushed;
    } else if (f % 60 == 59) {
      if (auto waited = wait_for_device(); !waited) return waited;
    }
    line.clear();
    FishLine fish_line{f, double(f) * scene.dt, std::nullopt,
                       shown_pointer(scene.pointer, scene.world.width, scene.world.height)};
    append_fish_line(line, fish_line, scene.world);
    if (auto written = lines->write(line); !written) return written;
    progress.frame(f + 1);
  }
  if (scene.pointer.track_key && scene.pointer.dwell_point.on && !scene.pointer.dwell_over_track) {
    write_program_line(
        "--dwell never rested: no glance's card flowed out while --track rode its fish (a --caught species' fish, "
        "and about 250 frames or more at 30 fps)");
  }
  if (queue) {
    if (auto finished = queue->finish(); !finished) return finished;
  }
  return lines->close();
}

Status write_bench(const RecordArgs& args, const Gpu& gpu, const FrameSize& frame, SchoolSource source) {
  auto stats = record_frame_loop(gpu, args, std::move(source));
  if (!stats) return std::unexpected(stats.error());
  const Options& o = args.options;
  const BenchReport report =
      bench_report(*stats, BenchFrame{gpu.adapter, o.size.width, o.size.height, o.dpr, frame.w_px, frame.h_px});
  if (auto written = write_output(stdout, report.summary, "the bench summary"); !written) return written;
  const std::filesystem::path path = args.folder / "bench.json";
  return write_file_whole(path, std::span(reinterpret_cast<const std::uint8_t*>(report.json.data()), report.json.size()));
}

}  // namespace

Status prepare_record_folder(const std::filesystem::path& folder) {
  // The folder comes from the command line: a huge one must not make a huge message.
  const std::string shown = capped_value(folder.string());
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (!error) {
    if (entries != std::filesystem::directory_iterator())
      return fail("{} is not empty: record into a new or empty directory", shown);
    return {};
  }
  if (error != std::errc::no_such_file_or_directory) return fail("{}: {}", shown, error.message());
  std::filesystem::create_directories(folder, error);
  if (error) return fail("{}: {}", shown, error.message());
  return {};
}

Status run_record(const RecordArgs& args, SchoolSource source) {
  auto gpu = request_gpu(new_gpu_instance(), GpuSurface::None);
  if (!gpu) return std::unexpected(gpu.error());
  auto frame = record_frame_size(args.options, *gpu);
  if (!frame) return std::unexpected(frame.error());
  if (auto folder = prepare_record_folder(args.folder); !folder) return folder;
  write_program_line(fmt::format("{} on {} at {}x{}", args.options.bench ? "benchmarking" : "recording", gpu->adapter,
                                 frame->w_px, frame->h_px));
  if (args.options.bench) return write_bench(args, *gpu, *frame, std::move(source));
  auto scene = script_scene(args, *gpu, std::move(source));
  if (!scene) return std::unexpected(scene.error());
  return write_frames(args, **scene);
}

Result<BenchStats> record_frame_loop(const Gpu& gpu, const RecordArgs& args, SchoolSource source) {
  auto built = script_scene(args, gpu, std::move(source));
  if (!built) return std::unexpected(built.error());
  RecordScene& scene = **built;
  BenchStats stats;
  const std::uint64_t iterations = std::uint64_t{args.options.frames} + bench_warmup_frames;
  for (std::uint64_t i = 0; i < iterations; ++i) {
    const ProcessUsage before = process_usage();
    const Clock::time_point t0 = Clock::now();
    script_actions(scene);
    const Clock::time_point t1 = Clock::now();
    const std::size_t fish = draw_offscreen(scene);
    const Clock::time_point t2 = Clock::now();
    draw_fish_passes(scene.renderer, scene.target);
    if (auto waited = wait_gpu(); !waited) return std::unexpected(waited.error());
    const Clock::time_point t3 = Clock::now();
    const ProcessUsage after = process_usage();
    if (i < bench_warmup_frames) continue;
    stats.sim.push_back(ms_between(t0, t1));
    stats.sprites.push_back(ms_between(t1, t2));
    stats.draw.push_back(ms_between(t2, t3));
    stats.total.push_back(ms_between(t0, t3));
    stats.cpu.push_back(std::max(after.cpu_ms - before.cpu_ms, 0.0));
    stats.fish_total += fish;
    stats.peak_footprint = std::max(stats.peak_footprint, after.footprint_bytes);
  }
  return stats;
}

}  // namespace kelvane
