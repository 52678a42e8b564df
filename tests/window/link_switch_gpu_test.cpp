// The agent link's switch over the App: the effective level the menu shows and the setting kept or
// turned off.
#include <gtest/gtest.h>

#include <fstream>

#include "fake_desktop.h"
#include "render/frame_pixels.h"
#include "scene/scene.h"
#include "scene/scene_parts.h"
#include "school/cast.h"
#include "school/school_source.h"
#include "species/packs.h"
#include "temp_folder.h"
#include "tuning/fake_tuning_host.h"
#include "window/app.h"
#include "window/link_switch.h"
#include "menu/menu_state.h"
#include "window/app_work.h"
#include "window/report_commands.h"
#include "window/report_screenshot.h"
#include "window/window_start.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

struct Started {
  testing_support::FakeTuningHost host;
  test::FakeDesktop desktop;
  TempFolder folder;
  App app;
  Status status;
  Started(AdminKind admin, bool with_folder, float width = 320.0f, float height = 240.0f) {
    WindowStart s;
    s.run.headless = true;
    s.run.size = {width, height};
    s.run.warmup = 0.0;
    s.cast = build_cast(load_builtin_packs(), {}, {});
    s.school = make_school_source(s.run.demo, s.run.seed, s.cast, AquariumKind{});
    s.tuning_host = &host;
    s.admin.kind = admin;
    s.settings.agent_link = LinkLevel::Watch;
    s.settings_path = folder.path() / "settings";
    if (with_folder) s.data_folder = folder.path();
    status = start_app(app, s, desktop);
  }
};

std::string text_of(const fs::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LinkSwitch, LockedAdminShowsOffAndKeepsTheSetting) {
  Started s(AdminKind::Locked, true);
  ASSERT_TRUE(s.status);
  sync_agent_link(s.app);
  EXPECT_EQ(s.app.link->summary.level, LinkLevel::Off);
  EXPECT_EQ(s.app.settings.agent_link, LinkLevel::Watch);
  EXPECT_FALSE(fs::exists(s.folder.path() / "settings"));
}

TEST(LinkSwitch, NoFolderTurnsTheLinkOffAndSavesIt) {
  Started s(AdminKind::Unlocked, false);
  ASSERT_TRUE(s.status);
  testing::internal::CaptureStderr();
  sync_agent_link(s.app);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("kelvane: agents cannot connect: no folder for Kelvane's settings (HOME is not set)"),
            std::string::npos)
      << err;
  EXPECT_EQ(s.app.settings.agent_link, LinkLevel::Off);
  EXPECT_EQ(s.app.link->summary.level, LinkLevel::Off);
  settle_saves(s.app.saves, *s.app.session.events);
  ASSERT_TRUE(fs::exists(s.folder.path() / "settings"));
  EXPECT_EQ(text_of(s.folder.path() / "settings").find("agent_link=watch"), std::string::npos);
}

// The frame's picture copied, waited for here (a frame never does), and packed.
ReportShot read_whole(const App& app, bool see_through) {
  if (!app.report.reader) return {};
  std::optional<GpuBuffer> spare;
  std::optional<ShotReading> reading = start_report_screenshot(*app.report.reader, *app.scene, see_through, spare);
  if (!reading) return {};
  EXPECT_FALSE(report_rows_started(*reading));
  EXPECT_TRUE(start_report_rows(*app.report.reader, *app.scene, *reading, true));
  EXPECT_TRUE(wait_gpu());
  EXPECT_EQ(poll_fence(reading->fence), GpuFenceState::Passed);
  const std::optional<std::span<const std::uint8_t>> rows = map_read_back(reading->buffer);
  if (!rows) return {};
  ReportShot shot = finish_report_screenshot(*rows, reading->width, reading->height, see_through);
  unmap_read_back(reading->buffer);
  return shot;
}

TEST(ReportScreenshotGpu, AFrameReadsBackPackedRowsAndASeeThroughOneIsFlattened) {
  Started s(AdminKind::Off, false, 100.0f, 64.0f);
  ASSERT_TRUE(s.status);
  (void)draw_frame(s.app);  // the frame as drawn, whether or not one was due
  const ReportShot opaque = read_whole(s.app, false);
  EXPECT_EQ(opaque.width, 100u);
  EXPECT_EQ(opaque.pixels.size(), std::size_t{100} * 64 * 4);  // rows of 400 bytes
  EXPECT_FALSE(opaque.see_through);
  // Byte for byte the frame as a waiting read gives it, top row first.
  const GpuTexture& frame = s.app.scene->texture;
  const GpuBuffer padded = new_buffer(std::uint64_t{512} * 64, GpuBufferUse::Readback, "test");
  std::vector<std::uint8_t> waited(opaque.pixels.size());
  ASSERT_TRUE(read_back(frame, padded, 512, waited));
  EXPECT_TRUE(opaque.pixels == waited);
  const ReportShot flat = read_whole(s.app, true);
  EXPECT_TRUE(flat.see_through);
  ASSERT_EQ(flat.pixels.size(), opaque.pixels.size());
  for (std::size_t i = 3; i < flat.pixels.size(); i += 4) ASSERT_EQ(flat.pixels[i], 255) << i;
}

TEST(ReportScreenshotGpu, TheAskedFrameStartsTheCopyAndTheLoopFillsTheReportSlotAfter) {
  Started s(AdminKind::Off, false);
  ASSERT_TRUE(s.status);
  s.app.report.screenshot_asked = true;
  s.desktop.clock += std::chrono::seconds(1);
  ASSERT_TRUE(draw_frame(s.app));
  EXPECT_FALSE(s.app.report.screenshot_asked);
  // The frame went on without the picture: its copy is on its way.
  EXPECT_TRUE(s.app.report.reading);
  EXPECT_FALSE(s.app.report.shot);
  // Between frames the loop copies the rest of it, a band a turn; a later turn, once the GPU has
  // done the copy (waited for here), picks it up and the worker packs it.
  for (std::uint32_t band = 1; band < report_shot_bands; ++band) take_report_screenshot(s.app);
  ASSERT_TRUE(s.app.report.reading);
  EXPECT_TRUE(report_rows_started(*s.app.report.reading));
  EXPECT_FALSE(s.app.report.packing);
  ASSERT_TRUE(wait_gpu());
  take_report_screenshot(s.app);
  EXPECT_TRUE(s.app.report.packing);
  settle_worker(s.app);
  ASSERT_TRUE(s.app.report.shot);
  EXPECT_EQ(s.app.report.shot->height, scene_frame(*s.app.scene).h_px);
  EXPECT_FALSE(s.app.report.reading || s.app.report.packing);
  EXPECT_TRUE(scene_menu_state(*s.app.scene).report.form.thumbnail);
}

// The frame as a waiting read gives it, rows packed, top first.
std::vector<std::uint8_t> waited_pixels(const App& app) {
  const GpuTexture& frame = app.scene->texture;
  const std::uint32_t row = (frame.width * 4 + 255) / 256 * 256;
  const GpuBuffer padded = new_buffer(std::uint64_t{row} * frame.height, GpuBufferUse::Readback, "test");
  std::vector<std::uint8_t> pixels(std::size_t{frame.width} * frame.height * 4);
  EXPECT_TRUE(read_back(frame, padded, row, pixels));
  return pixels;
}

TEST(ReportScreenshotGpu, AWindowsPictureGoesIntoABufferMadeBeforeItWasAskedAndIsTheWholeFrame) {
  Started s(AdminKind::Off, false, 100.0f, 64.0f);
  ASSERT_TRUE(s.status);
  ReportFlow& report = s.app.report;
  // A run without a window keeps none; a window's frame has one made as it grows.
  EXPECT_FALSE(report.spare);
  s.desktop.window = true;
  resize_window(s.app, WindowSize{160, 96, 1.0f});
  ASSERT_EQ(scene_frame(*s.app.scene).w_px, 160u);
  ASSERT_TRUE(report.spare);
  EXPECT_EQ(report.spare->bytes, std::uint64_t{160} * 96 * 4);
  const std::uint32_t made = report.spare->object.name();
  // The asked frame copies into it rather than making one.
  report.screenshot_asked = true;
  s.desktop.clock += std::chrono::seconds(1);
  ASSERT_TRUE(draw_frame(s.app));
  ASSERT_TRUE(report.reading);
  EXPECT_EQ(report.reading->buffer.object.name(), made);
  for (std::uint32_t band = 1; band < report_shot_bands; ++band) take_report_screenshot(s.app);
  ASSERT_TRUE(wait_gpu());
  take_report_screenshot(s.app);
  settle_worker(s.app);
  ASSERT_TRUE(report.shot);
  EXPECT_EQ(report.shot->width, 160u);
  EXPECT_EQ(report.shot->height, 96u);
  ASSERT_FALSE(report.shot->see_through);
  EXPECT_TRUE(report.shot->pixels == waited_pixels(s.app));
  // Packed, its buffer waits for the next picture; a smaller frame keeps it.
  ASSERT_TRUE(report.spare);
  EXPECT_EQ(report.spare->object.name(), made);
  resize_window(s.app, WindowSize{120, 80, 1.0f});
  ASSERT_TRUE(report.spare);
  EXPECT_EQ(report.spare->object.name(), made);
}

TEST(ReportScreenshotGpu, ThePictureIsTheAskedFrameThoughLaterFramesDrawOthersBeforeItIsPicked) {
  Started s(AdminKind::Off, false, 160.0f, 96.0f);
  ASSERT_TRUE(s.status);
  s.app.report.screenshot_asked = true;
  s.desktop.clock += std::chrono::seconds(1);
  ASSERT_TRUE(draw_frame(s.app));
  ASSERT_TRUE(s.app.report.reading);
  // Queued behind the copy, with nothing drawn between: the frame as it stood when asked.
  const std::vector<std::uint8_t> asked = waited_pixels(s.app);
  // The fish swim on for some frames before the loop picks the picture up.
  for (int i = 0; i < 5; ++i) {
    s.desktop.clock += std::chrono::seconds(1);
    ASSERT_TRUE(draw_frame(s.app));
  }
  ASSERT_TRUE(wait_gpu());
  ASSERT_TRUE(waited_pixels(s.app) != asked);
  take_report_screenshot(s.app);
  settle_worker(s.app);
  ASSERT_TRUE(s.app.report.shot);
  ASSERT_FALSE(s.app.report.shot->see_through);
  EXPECT_TRUE(s.app.report.shot->pixels == asked);
}

TEST(ReportScreenshotGpu, AFrameMadeAnewBeforeThePictureIsCopiedLeavesTheAskedFrame) {
  Started s(AdminKind::Off, false, 160.0f, 96.0f);
  ASSERT_TRUE(s.status);
  s.app.report.screenshot_asked = true;
  s.desktop.clock += std::chrono::seconds(1);
  ASSERT_TRUE(draw_frame(s.app));
  ASSERT_TRUE(s.app.report.reading);
  const std::vector<std::uint8_t> asked = waited_pixels(s.app);
  // The window resized before the loop's next turn: the frame is made anew at the new size.
  resize_window(s.app, WindowSize{120, 80, 1.0f});
  ASSERT_EQ(scene_frame(*s.app.scene).w_px, 120u);
  ASSERT_TRUE(wait_gpu());
  take_report_screenshot(s.app);
  settle_worker(s.app);
  ASSERT_TRUE(s.app.report.shot);
  EXPECT_EQ(s.app.report.shot->width, 160u);
  EXPECT_TRUE(s.app.report.shot->pixels == asked);
}

}  // namespace
}  // namespace kelvane
