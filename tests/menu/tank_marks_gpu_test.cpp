// The marks over the tank through the glass on the GPU (EGL on llvmpipe): golden images of a catch
// in progress (pip ring half full, crosshair, arrowhead) and of a landing bubble with its ring of
// bubbles, each in the clear and the dark ring style.
//
// Goldens live in tests/menu/marks_golden/. To write them afresh after a deliberate change, run
// this test with KELVANE_UPDATE_GOLDENS=1 and look at the new PNGs before keeping them.

#include <string>

#include <gtest/gtest.h>

#include "build_paths.h"
#include "menu/menu_panel.h"
#include "platform/gpu.h"
#include "render/glass.h"
#include "ui/glass_sample.h"
#include "school/world.h"
#include "species/species_table.h"
#include "text/fonts.h"
#include "text/look_state.h"
#include "golden_image.h"

namespace kelvane {
namespace {

constexpr float width = 320.0f;
constexpr float height = 240.0f;

const Tune& marks_tune() {
  static const Tune tune = [] {
    Tune t = shipped_tune();
    t.effects.bubbles = 12;
    t.ring_size = 48.0f;
    t.zone = 30.0f;
    return t;
  }();
  return tune;
}

PanelInputs inputs() {
  PanelInputs in;
  in.width = width;
  in.height = height;
  in.tuning = &marks_tune();
  return in;
}

MenuState marks_menu() { return {}; }

World catch_world() {
  World world = new_world(width, height, 1);
  Fish fish;
  fish.key = "\x1Fwild/kingfish-1";
  fish.species = *find_species("kingfish");
  fish.pos = {160.0f, 120.0f};
  fish.drawn = fish.pos;
  fish.presence = 1.0f;
  world.fish.push_back(fish);
  Catch c;
  c.key = fish.key;
  c.frost = 0.9f;
  world.catch_ = c;
  world.pointer = Vec2{160.0f + 36.0f, 120.0f + 10.0f};
  return world;
}

World landing_world() {
  World world = new_world(width, height, 1);
  Fish fish;
  fish.key = "kingfish/fish-0";
  fish.species = *find_species("kingfish");
  fish.phase = first_leg;
  fish.path.leg_clock = 0.2f;
  fish.path.centre = {160.0f, 120.0f};
  fish.path.outer_radius = 36.0f;
  fish.path.circle_radius = 12.0f;
  world.fish.push_back(fish);
  return world;
}

void expect_marks_golden(Glass& glass, UiFonts& fonts, const Gpu& gpu, const World& world, const MenuState& menu,
                         RingStyle ring_style, const std::string& name) {
  SCOPED_TRACE(name);
  const std::string folder = std::string(kelvane::test::source_dir()) + "/tests/menu/marks_golden/";
  LookState look;
  look.ring_style = ring_style;
  const PanelFrame frame = build_menu_panel(world, menu, inputs(), fonts, look, glass.look);
  auto pixels = draw_panel_frame(glass, fonts, gpu, frame, std::uint32_t(width), std::uint32_t(height), 1.0f, look,
                                 SampleBackdrop::Checker);
  ASSERT_TRUE(pixels.has_value()) << pixels.error().message;
  test::expect_golden(folder + name, std::uint32_t(width), std::uint32_t(height), *pixels);
}

TEST(TankMarksGpu, ACatchInProgressAndALandingBubbleMatchTheirGoldensInBothRingStyles) {
  auto opened = request_gpu(new_gpu_instance(), GpuSurface::None);
  ASSERT_TRUE(opened.has_value()) << opened.error().message;
  const Gpu gpu = std::move(*opened);
  Glass glass = new_glass(gpu, glass_look_liquid);
  UiFonts fonts = load_ui_fonts({});
  MenuState landing = marks_menu();
  SizeLabel card = size_label({*find_species("kingfish"), Variant::Normal}, 160.0f, 120.0f, 809, std::nullopt, 36.0f, 0);
  card.age = 0.08f;  // the ring bubbles still whole, the lens forming
  card.new_fish = true;
  landing.catch_card = card;
  for (const auto& [style, word] :
       {std::pair<RingStyle, const char*>{RingStyle::Clear, "clear"}, {RingStyle::Dark, "dark"}}) {
    expect_marks_golden(glass, fonts, gpu, catch_world(), marks_menu(), style, std::string("catch_") + word + ".png");
    expect_marks_golden(glass, fonts, gpu, landing_world(), landing, style, std::string("landing_") + word + ".png");
  }
}

}  // namespace
}  // namespace kelvane
