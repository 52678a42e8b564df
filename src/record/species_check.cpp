/*
 * Draws each chosen species in every turntable fixture, measures the frames and holds the results
 * to the limits that read_species_limits gives. check_species settles the limits and the species
 * word before it touches the record folder or the GPU. For each fixture, film_fixture draws and
 * measures, fixture_verdict compares, and the result goes into both the text report and the
 * metrics. A fixture over its limits does not stop the run: it is counted, and becomes an error
 * once the report and metrics are out. Species with the same crop side share one CheckTarget,
 * whose pixels are overwritten by each frame.
 */
#include "record/species_check.h"

#include <algorithm>
#include <cstdio>

#include <fmt/format.h>

#include "base/capped_value.h"
#include "platform/files.h"
#include "platform/gpu.h"
#include "platform/process.h"
#include "record/check_progress.h"
#include "record/png_queue.h"
#include "record/turntable_pose.h"
#include "render/frame_pixels.h"
#include "render/frame_view.h"
#include "render/png_frame.h"
#include "render/renderer.h"
#include "species/species_table.h"

namespace kelvane {

namespace {

// The check's target for one crop side, made when the side is first needed.
struct CheckTarget {
  std::uint32_t side = 0;  // l: the target is 2l x 2l
  GpuTexture texture;
  GpuTarget target;
  GpuBuffer readback;
  FrameSize frame;
  std::vector<std::uint8_t> pixels;
};

// A side of 64 gives a 128 by 128 target and, at 4 bytes a pixel, 65,536 bytes of pixels. The size
// is held to the GPU's limits before anything is created, so a side that is too large comes back
// as an error.
Result<CheckTarget> new_check_target(const Gpu& gpu, std::uint32_t side) {
  CheckTarget t;
  t.side = side;
  auto frame = frame_size_check(float(2 * side), float(2 * side), 1.0f, gpu.limits.max_texture_side,
                                gpu.limits.max_buffer_bytes);
  if (!frame) return std::unexpected(frame.error());
  t.frame = *frame;
  t.texture = new_texture(GpuFormat::Rgba8, 2 * side, 2 * side, "check");
  t.target = new_target(t.texture);
  t.readback = new_buffer(frame->readback_bytes(), GpuBufferUse::Readback, "check readback");
  t.pixels.resize(std::size_t{frame->w_px} * frame->h_px * 4);
  return t;
}

Status make_folder(const std::filesystem::path& folder) {
  std::error_code error;
  // The error_code form reports failure without throwing, and a folder that already exists is no
  // error.
  std::filesystem::create_directories(folder, error);
  if (error) return fail("{}: {}", folder.string(), error.message());
  return {};
}

Status write_crop(const std::filesystem::path& path, std::uint32_t side, std::span<const std::uint8_t> crop) {
  return write_png_frame(path, side, side, crop);
}

// "frame_000.png" to "frame_119.png".
std::string turntable_frame_name(std::uint32_t k) { return fmt::format("frame_{:03}.png", k); }

// The flag is set as soon as one phase has a mean area of zero, even if the other phases drew
// something.
struct FixtureRun {
  TurntableMeasures measures;
  bool drew_nothing = false;
};

// Films one fixture: three phases of 120 frames, each drawn, read back, cropped and keyed, the
// first phase's crops written with a record folder. The measures are the phases' mean.
Result<FixtureRun> film_fixture(Renderer& renderer, CheckTarget& target, std::size_t species,
                                const TurntableBody& body, std::size_t fixture,
                                const std::optional<std::filesystem::path>& frames_folder) {
  const std::uint32_t l = body.side;
  const std::size_t crop_row = std::size_t{l} * 4, target_row = crop_row * 2;
  std::vector<std::uint8_t> crop(crop_row * l);
  std::vector<std::uint32_t> keys;
  // Room for a whole phase, so the keys need not be reallocated while it is filmed: 491,520 of
  // them at a side of 64. Clearing between phases keeps that room.
  keys.reserve(std::size_t{turntable_frames} * l * l);
  const View view = frame_view(float(2 * l), float(2 * l), 1.0f, LookState{}, ViewDials{});
  FixtureRun run;
  for (std::uint32_t phase = 0; phase < turntable_phases; ++phase) {
    keys.clear();
    for (std::uint32_t k = 0; k < turntable_frames; ++k) {
      // Each phase shifts the pose by a third of a frame, so frame 5 is posed at 5, 5.33 and 5.67
      // over the three phases.
      const Sprite sprite = turntable_sprite(species, body, fixture, double(k) + double(phase) / turntable_phases);
      prepare_frame(renderer, FishFrame{std::span(&sprite, 1), {}, view});
      draw_fish_passes(renderer, target.target);
      if (auto read = read_back(target.texture, target.readback, target.frame.padded_row_bytes, target.pixels); !read)
        return std::unexpected(read.error());
      for (std::uint32_t y = 0; y < l; ++y) {
        // Copies the middle of the target, skipping l/2 rows and l/2 pixels at the left. At a side
        // of 64 that is rows and columns 32 to 95 of 128. The offsets count on rows in `pixels`
        // having no padding.
        const std::uint8_t* from = target.pixels.data() + (y + l / 2) * target_row + crop_row / 2;
        std::copy_n(from, crop_row, crop.data() + y * crop_row);
      }
      // Names carry just the frame number, so writing a second phase would replace the first one's
      // files.
      if (frames_folder && phase == 0) {
        if (auto written = write_crop(*frames_folder / turntable_frame_name(k), l, crop); !written)
          return std::unexpected(written.error());
      }
      const std::vector<std::uint32_t> frame_keys = pixel_keys(crop);
      keys.insert(keys.end(), frame_keys.begin(), frame_keys.end());
    }
    // The keys lie frame after frame, row by row, with l * l to a frame; the side is passed along
    // so that they can be told apart.
    const TurntableMeasures m = turntable_measures(keys, l);
    run.drew_nothing = run.drew_nothing || m.mean_area == 0.0;
    run.measures.flip += m.flip / turntable_phases;
    run.measures.fresh += m.fresh / turntable_phases;
    run.measures.area += m.area / turntable_phases;
    run.measures.specks += m.specks / turntable_phases;
    run.measures.mean_area += m.mean_area / turntable_phases;
  }
  return run;
}

}  // namespace

std::vector<std::size_t> select_check_species(std::string_view word) {
  std::vector<std::size_t> chosen;
  for (std::size_t s = 0; s < species_count; ++s) {
    // The skip comes before the comparison, so this species is left out of "all" and cannot be
    // chosen by its own slug either. An empty result is what check_species reports as no such
    // species.
    if (s == zazirav_species) continue;
    if (word == "all" || species(s).slug == word) chosen.push_back(s);
  }
  return chosen;
}

std::vector<std::string_view> species_slugs() {
  std::vector<std::string_view> slugs;
  for (std::size_t s = 0; s < species_count; ++s) {
    if (s != zazirav_species) slugs.push_back(species(s).slug);
  }
  return slugs;
}

// A fixture without a limit row fails, so a newly added one cannot pass unnoticed. A measure equal
// to its limit passes, and specks are reported but not limited. Drawing nothing fails by itself,
// since measures of zero would otherwise sit under the limits. The comparison uses unrounded
// values: 2.004 against a limit of 2 prints as 2.00 and is still OVER.
FixtureVerdict fixture_verdict(const SpeciesLimit* row, const TurntableMeasures& m, bool drew_nothing) {
  if (!row) return {drew_nothing ? "no limit in checks.txt; draws nothing" : "no limit in checks.txt", true};
  const bool over = m.flip > row->flip || m.fresh > row->fresh || m.area > row->area;
  const std::string_view word = drew_nothing ? "draws nothing" : over ? "OVER" : "ok";
  return {fmt::format("{:.2f}/{:.2f}/{:.1f}  {}", row->flip, row->fresh, row->area, word), over || drew_nothing};
}

std::string species_report_header() {
  return fmt::format("{:<12} {:<6} {:>7} {:>7} {:>7} {:>7}   {}\n", "species", "fixture", "flip%", "new%", "area",
                     "specks", "limits flip/new/area");
}

// The column widths match those in species_report_header, so change both together.
std::string species_report_line(std::string_view slug, std::string_view fixture, const TurntableMeasures& m,
                                 std::string_view verdict) {
  return fmt::format("{:<12} {:<6} {:>7.2f} {:>7.2f} {:>7.2f} {:>7.1f}   {}\n", slug, fixture, m.flip, m.fresh, m.area,
                     m.specks, verdict);
}

// Doubled braces are fmt's escape for a literal one. The values carry more decimals here than in
// the text report.
std::string fixture_metrics(const TurntableMeasures& m) {
  return fmt::format(R"({{"flip":{:.3f},"new":{:.3f},"area":{:.3f},"specks":{:.2f}}})", m.flip, m.fresh, m.area,
                     m.specks);
}

Status check_species(std::string_view word, const std::optional<std::filesystem::path>& record_folder) {
  auto limits = read_species_limits();
  if (!limits) return std::unexpected(limits.error());
  const std::vector<std::size_t> chosen = select_check_species(word);
  if (chosen.empty()) {
    return fail("--check-species {}: no such species (one of {}, or all)", capped_value(word),
                fmt::join(species_slugs(), ", "));
  }
  if (record_folder) {
    // Done after the species word is accepted, so a mistyped slug leaves the record folder
    // untouched.
    if (auto folder = prepare_record_folder(*record_folder); !folder) return folder;
  }
  auto gpu = request_gpu(new_gpu_instance(), GpuSurface::None);
  if (!gpu) return std::unexpected(gpu.error());
  Renderer renderer = new_renderer(*gpu);
  renderer.no_water = true;  // the fish alone on (0, 0, 0, 0)
  std::vector<CheckTarget> targets;

  std::string report = species_report_header();
  std::string metrics = "{";
  std::size_t failures = 0;
  CheckProgress progress;
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    const std::size_t s = chosen[i];
    const std::string_view slug = species(s).slug;
    progress.step(fmt::format("kelvane: checking {} ({} of {})", slug, i + 1, chosen.size()));
    const TurntableBody body = turntable_body(s);
    auto target = std::ranges::find(targets, body.side, &CheckTarget::side);
    if (target == targets.end()) {
      auto made = new_check_target(*gpu, body.side);
      if (!made) return std::unexpected(made.error());
      targets.push_back(std::move(*made));
      // push_back may move the targets and invalidate the iterator, so it is taken anew. It is
      // looked up again for each species and must not be kept across them.
      target = targets.end() - 1;
    }
    // A length above 1 means that a species already follows the opening brace, so a comma is due.
    if (metrics.size() > 1) metrics += ',';
    metrics += fmt::format("\"{}\":{{", slug);
    for (std::size_t f = 0; f < turntable_fixtures.size(); ++f) {
      const std::string_view fixture = turntable_fixtures[f];
      std::optional<std::filesystem::path> frames_folder;
      if (record_folder) {
        frames_folder = *record_folder / slug / fixture;
        if (auto made = make_folder(*frames_folder); !made) return made;
      }
      auto run = film_fixture(renderer, *target, s, body, f, frames_folder);
      // A failure to draw, read back or write a crop ends the run at once, without a report,
      // unlike a fixture over its limits.
      if (!run) return std::unexpected(run.error());
      const FixtureVerdict verdict =
          fixture_verdict(find_species_limit(*limits, slug, fixture), run->measures, run->drew_nothing);
      if (verdict.failed) ++failures;
      report += species_report_line(slug, fixture, run->measures, verdict.text);
      if (f > 0) metrics += ',';
      metrics += fmt::format("\"{}\":{}", fixture, fixture_metrics(run->measures));
    }
    metrics += '}';
  }
  metrics += '}';
  progress.clear();

  if (auto printed = write_output(stdout, report, "the species check report"); !printed) return printed;
  if (record_folder) {
    const std::filesystem::path path = *record_folder / "metrics.json";
    if (auto saved = save_file(path, metrics, SaveKind::Output); !saved)
      return fail("{}: {}", path.string(), saved.error().message);
  }
  // Comes last so that a failed check still leaves its report and metrics. The count is of
  // fixtures: one species over its limits in two of them counts as 2.
  if (failures > 0) return fail("{} species check(s) over their limits (assets/species/checks.txt)", failures);
  return {};
}

}  // namespace kelvane
