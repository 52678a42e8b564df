/*
 * Replays a recording up to one frame and returns that frame's panel, from the menu or from a
 * collection page drawn alone. The frames before it are run in order, each with its actions and
 * its offscreen preparation, since the scene carries state from one to the next. The wanted panel
 * is built after its own frame's actions and copied before the last preparation. If a PNG is asked
 * for, the prepared frame is then drawn and read back. The copy can be turned into text by
 * panel_json_lines.
 */
#include "record_panel.h"

#include <algorithm>
#include <array>
#include <variant>

#include <fmt/format.h>

#include "base/capped_value.h"
#include "base/json_text.h"
#include "scene_pages.h"
#include "card_pages.h"
#include "picker_pages.h"
#include "record/record_run.h"
#include "render/frame_pixels.h"
#include "render/glass_passes.h"
#include "render/png_frame.h"
#include "scene/scene.h"
#include "species/species_table.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

// The frame prepared by `draw_offscreen` drawn, read back and written to `file` as the recording
// writes its PNG frames (over --desktop when given).
Status write_frame_png(Scene& scene, const Options& options, const std::filesystem::path& file) {
  // Stays empty without --desktop, and finish_frame is then given a null view.
  std::optional<Picture> desktop;
  if (options.desktop) {
    auto loaded = load_desktop(*options.desktop);
    if (!loaded) return std::unexpected(loaded.error());
    desktop = std::move(*loaded);
  }
  const DesktopView desktop_view = desktop ? DesktopView{desktop->width, desktop->height, desktop->rgba} : DesktopView{};
  const FrameSize& frame = scene.frame;
  // Only this frame is drawn, so all of it: the frames before were prepared but never drawn.
  draw_fish_passes(scene.renderer, scene.glass.frost ? scene.glass.targets.scene_target : scene.target);
  // Must follow the fish: with frost on they were drawn to the glass's scene target, and this pass
  // draws with scene.target as its goal.
  draw_glass_passes(scene.glass, scene.target, &scene.renderer);
  GpuBuffer readback = new_buffer(frame.readback_bytes(), GpuBufferUse::Readback, "readback");
  // Packed at four bytes a pixel, while the readback buffer's rows have the padded length passed
  // along with it.
  std::vector<std::uint8_t> pixels(std::size_t{frame.w_px} * frame.h_px * 4);
  if (auto read = read_back(scene.texture, readback, frame.padded_row_bytes, pixels); !read) return read;
  if (auto done = finish_frame(pixels, frame, desktop ? &desktop_view : nullptr, options.transparent); !done) return done;
  return write_png_frame(file, frame.w_px, frame.h_px, pixels);
}


// Two decimals, and no minus sign on a zero.
std::string num(float value) { return fmt::format("{:.2f}", value == 0.0f ? 0.0f : value); }

std::string rect_text(const PanelRect& r) {
  return fmt::format("[{},{},{},{}]", num(r.x), num(r.y), num(r.w), num(r.h));
}

std::string colour_text(const Vec4f& c) {
  return fmt::format("[{},{},{},{}]", num(c[0]), num(c[1]), num(c[2]), num(c[3]));
}

// The formats in command_line and panel_json_lines add no quotes around this text, so the quotes
// have to come from json_escape.
std::string json_string(std::string_view text) {
  std::string out;
  json_escape(out, text);
  return out;
}

std::string_view slug_of(std::uint64_t index) {
  // An index past the table gives "unknown" and is never looked up.
  return index < species_count ? species(index).slug : std::string_view("unknown");
}

// Picks the format by the command's type at compile time; the first key tells a reader which kind
// it is. A ring at 10, 20 with radius 5 prints as {"ring":[10.00,20.00,5.00]}.
std::string command_line(const DrawCommand& command) {
  return std::visit(
      [](const auto& c) -> std::string {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, cmd::Card>) {
          return fmt::format(R"({{"card":{},"form":{}}})", rect_text(c.rect), c.form);
        } else if constexpr (std::is_same_v<T, cmd::Control>) {
          return fmt::format(R"({{"control":{}}})", rect_text(c.rect));
        } else if constexpr (std::is_same_v<T, cmd::GlassRect>) {
          return fmt::format(R"({{"box":{},"fill":{}}})", rect_text(c.rect), colour_text(c.fill));
        } else if constexpr (std::is_same_v<T, cmd::Text>) {
          return fmt::format(R"({{"text":{},"x":{},"y":{},"rgba":{}}})", json_string(c.text), num(c.left), num(c.top),
                             colour_text(c.colour));
        } else if constexpr (std::is_same_v<T, cmd::Ring>) {
          return fmt::format(R"({{"ring":[{},{},{}]}})", num(c.centre.x), num(c.centre.y), num(c.radius));
        } else if constexpr (std::is_same_v<T, cmd::FishPicture>) {
          return fmt::format(R"({{"sprite":{},"species":{},"variant":{},"alpha":{}}})", rect_text(c.rect),
                             json_string(slug_of(c.species)), static_cast<unsigned>(c.variant), num(c.opacity));
        } else {
          // Takes each type not named above, so it must have a rect. A new command type with one
          // would be printed as a sheet until it gets its own branch.
          return fmt::format(R"({{"sheet":{}}})", rect_text(c.rect));
        }
      },
      command);
}

}  // namespace

// The table is static, so the span and the pointers find_collection_page takes from it stay valid
// after the call. A new page needs an entry here to be found by name.
std::span<const CollectionPageKind> collection_page_kinds() {
  static constexpr std::array<CollectionPageKind, 5> kinds{{
      {"dive", scene_dive_page},
      {"card", draw_card_page},
      {"sets", draw_sets_page},
      {"picker", draw_picker_page},
      {"schools", draw_schools_page},
  }};
  return kinds;
}

Result<const CollectionPageKind*> find_collection_page(std::string_view name) {
  const std::span<const CollectionPageKind> kinds = collection_page_kinds();
  for (const CollectionPageKind& kind : kinds) {
    // The loop variable is a reference, so this is the address of the table's entry and not of a
    // local copy.
    if (kind.name == name) return &kind;
  }
  // Lists the names for the error, as in "dive, card, sets, picker, schools".
  std::string known;
  for (const CollectionPageKind& kind : kinds) known += fmt::format("{}{}", known.empty() ? "" : ", ", kind.name);
  if (known.empty()) return fail("--collection-page {}: no collection page is drawn alone yet", capped_value(name));
  return fail("--collection-page {}: not a collection page ({})", capped_value(name), known);
}

PanelRect collection_page_area(float width, float height) {
  // Leaves 24 points on each side: 1100 by 700 gives 1052 by 652, and a side under 48 gives 0.
  return PanelRect{24.0f, 24.0f, std::max(width - 48.0f, 0.0f), std::max(height - 48.0f, 0.0f)};
}

// Prints the draw commands in their drawing order and then the hit regions, each object on its own
// line.
std::string panel_json_lines(const PanelFrame& frame) {
  std::string out;
  for (const DrawCommand& command : frame.draw) {
    out += command_line(command);
    out += '\n';
  }
  for (const HitRegion& hit : frame.hits) {
    out += fmt::format(R"({{"hit":{},"action":{}}})", rect_text(hit.rect),
                       json_string(action_text(game_action(hit.action))));
    out += '\n';
  }
  return out;
}

Result<PanelFrame> record_panel(const RecordArgs& args, SchoolSource source, const RecordPanelArgs& panel) {
  const Options& o = args.options;
  // Checked before a GPU is asked for. With 10 frames, 0 to 9 pass; with none, all are refused,
  // and the message avoids working out 0 - 1.
  if (panel.frame >= o.frames) {
    return fail("--frame {}: the recording has {} frame(s), 0 to {}", panel.frame, o.frames,
                o.frames == 0 ? 0 : o.frames - 1);
  }
  auto gpu = request_gpu(new_gpu_instance(), GpuSurface::None);
  if (!gpu) return std::unexpected(gpu.error());
  auto built = script_recorded_scene(args, *gpu, std::move(source));
  if (!built) return std::unexpected(built.error());
  Scene& scene = *built->scene;
  // Runs each earlier frame's actions and preparation so that scene and motion reach frame N as in
  // the recording; skipping any would change the panel.
  for (std::uint32_t f = 0; f < panel.frame; ++f) {
    recorded_frame_actions(*built, o, f);
    draw_offscreen(scene);
  }
  // Comes before the panel is built, so that the panel shows what this frame's actions did.
  recorded_frame_actions(*built, o, panel.frame);
  PanelFrame frame = panel.page ? panel.page->draw(scene, collection_page_area(scene.world.width, scene.world.height))
                                : scene_menu_panel(scene);
  // The draw list and the regions as built: drawing moves only what lasts into the menu's motion.
  PanelFrame shown;
  shown.draw = frame.draw;
  shown.hits = frame.hits;
  draw_offscreen(scene, frame);
  // Has to come after draw_offscreen, which prepares what write_frame_png draws. If the file can't
  // be written, the error is returned in place of the panel.
  if (panel.png) {
    if (auto written = write_frame_png(scene, o, *panel.png); !written) return std::unexpected(written.error());
  }
  return shown;
}

}  // namespace kelvane
