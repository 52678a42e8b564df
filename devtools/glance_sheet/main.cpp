// glance_sheet: the fish glance and the catch card at their moments, in both looks, to a PNG.
//   glance_sheet OUT.png

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "menu/cards/catch_card.h"
#include "menu/cards/glance_card.h"
#include "menu/cards/glance_marks.h"
#include "platform/env.h"
#include "platform/gpu.h"
#include "render/glass.h"
#include "ui/glass_sample.h"
#include "render/png_frame.h"
#include "species/species_table.h"
#include "text/fonts.h"
#include "text/look_state.h"

namespace {

using namespace kelvane;

constexpr float cell_w = 400.0f;
constexpr float cell_h = 190.0f;
constexpr float sheet_w = 5 * cell_w;
// Four rows of 190 under a strip of 40 make 800, and five columns of 400 make 2000. Whatever
// places something by row has to add the same 40.
constexpr float sheet_h = 4 * cell_h + 40.0f;

int failed(std::string_view message) {
  std::fputs(fmt::format("glance_sheet: {}\n", message).c_str(), stderr);
  return 1;
}

// One set of times for all the catch cards. The ages passed to following and closing are picked
// against these, so changing a time here moves the moment a cell shows. fish_glances sets the same
// splash figures in its own setting.
Landing landing_times() {
  Landing landing;
  landing.splash_for = 0.6f;
  landing.splash = 14.0f;
  landing.form_for = 0.5f;
  landing.pop_delay = 0.1f;
  landing.fade_for = 0.45f;
  landing.break_for = 0.6f;
  return landing;
}

// The fish of a cell: left of its middle, so the card opens to its right.
Vec2 fish_at(int column, int row) { return {column * cell_w + 60.0f, 40.0f + row * cell_h + cell_h / 2.0f}; }

PanelInputs geometry() {
  PanelInputs in;
  in.width = sheet_w;
  in.height = sheet_h;
  in.corner = MenuCorner::TopLeft;  // out of the way of the cells
  return in;
}

// The text starts 12 in from the cell's left edge and 4 below its top: 44 is the strip of 40 plus
// 4.
void label(Canvas& canvas, int column, int row, std::string text) {
  push_text(canvas, std::move(text), column * cell_w + 12.0f, 44.0f + row * cell_h, role_colour(canvas, 3, 0.8f),
            CARD_12);
}

void fish_glances(Canvas& canvas, int row) {
  const std::uint64_t clownfish = *find_species("clownfish");
  GlanceCardSetting setting;
  setting.school_count = 3;
  setting.splash_for = 0.6f;
  setting.splash = 14.0f;
  // Builds a new glance for each cell, so the five differ only in place, phase, clock and open
  // time, and no cell depends on the one drawn before it.
  const auto glance_at = [&](int column, std::uint32_t phase, float clock, float open_time) {
    GlanceState glance;
    glance.key = "clownfish/fish-0";
    glance.species = clownfish;
    glance.pos = fish_at(column, row);
    glance.phase = phase;
    glance.clock = clock;
    glance.open_time = open_time;
    glance.radius = 28.0f;
    draw_fish_glance(canvas, glance, geometry(), setting);
  };
  glance_at(0, glance_open, 0.2f, 0.0f);
  glance_at(1, glance_open, 0.5f, 0.0f);
  glance_at(2, glance_open, 1.2f, 0.0f);
  glance_at(3, glance_closing, 0.12f, 2.0f);
  glance_at(4, glance_closing, 0.5f, 2.0f);
  const char* names[] = {"glance 0.2 s", "glance 0.5 s", "glance 1.2 s", "glance closing", "glance burst"};
  for (int c = 0; c < 5; ++c) label(canvas, c, row, names[c]);
}

// Places the card on the cell's fish with a ring size of 34: column 1, row 2 gives (460, 515). The
// slug must be in the species table, since the lookup is used without a test. The card comes out
// marked as a new fish; callers that want another badge, or none, clear that.
SizeLabel card_at(std::string_view slug, Variant variant, std::uint32_t mm, int column, int row, std::uint8_t rarity) {
  const Vec2 at = fish_at(column, row);
  SizeLabel card = size_label({*find_species(slug), variant}, at.x, at.y, mm, std::nullopt, 34.0f, rarity);
  card.new_fish = true;
  return card;
}

void following(Canvas& canvas, SizeLabel card, float age) {
  const Landing landing = landing_times();
  card.age = age;
  CardMode mode;
  mode.kind = CardMode::Kind::Following;
  mode.visibility = std::min(age / landing.form_for, 1.0f);
  mode.centre = {card.x, card.y};
  mode.radius = card.ring_size;
  draw_catch_glance(canvas, card, mode, landing, geometry(), false, false);
  draw_glance_ring(canvas, card.x, card.y, card.ring_size, card.ring_size, mode.visibility);
}

// Shows a card some time after it was let go. Closing is put at 2 s and the age at 2 s plus
// `since`, so the two differ by exactly `since`. The sparkle ring runs on the same time: 0.3 of
// the 0.6 s splash is half way, 0.45 is three quarters, with a radius argument of 34 + 14 = 48.
void closing(Canvas& canvas, SizeLabel card, float since) {
  const Landing landing = landing_times();
  card.state = 1;
  card.closed_at = 2.0f;
  card.age = 2.0f + since;
  card.velocity = {60.0f, 0.0f};
  draw_catch_glance(canvas, card, {}, landing, geometry(), false, false);
  draw_sparkle_ring(canvas, card.x, card.y, since / landing.splash_for, 34.0f + landing.splash);
}

void catch_cards(Canvas& canvas, int row) {
  const SizeLabel kingfish = card_at("kingfish", Variant::Normal, 809, 0, row, 0);
  following(canvas, kingfish, 0.3f);
  following(canvas, card_at("kingfish", Variant::Normal, 809, 1, row, 0), 0.75f);
  following(canvas, card_at("kingfish", Variant::Normal, 809, 2, row, 0), 2.0f);
  closing(canvas, card_at("kingfish", Variant::Normal, 809, 3, row, 0), 0.3f);
  closing(canvas, card_at("kingfish", Variant::Normal, 809, 4, row, 0), 0.45f);
  const char* names[] = {"catch forming", "catch pops", "catch settled", "catch thrown", "catch burst"};
  for (int c = 0; c < 5; ++c) label(canvas, c, row, names[c]);
}

void badges_and_marks(Canvas& canvas, int row) {
  const Landing landing = landing_times();
  // Draws the card at 3 s in the default mode, with no ring, so the cells of this row differ only
  // by species, variant, length, rarity and badge flags.
  const auto settled = [&](SizeLabel card) {
    card.age = 3.0f;
    draw_catch_glance(canvas, card, {}, landing, geometry(), false, false);
  };
  SizeLabel small = card_at("clownfish", Variant::Albino, 70, 0, row, 1);  // New fish, small mark
  settled(small);
  SizeLabel large = card_at("whale-shark", Variant::Normal, 12500, 1, row, 4);  // New record, large mark
  large.new_fish = false;
  large.new_record = true;
  settled(large);
  SizeLabel plain = card_at("lionfish", Variant::Normal, 400, 2, row, 2);  // the tag alone
  plain.new_fish = false;
  settled(plain);
  SizeLabel bare = card_at("tuna", Variant::Normal, 1500, 3, row, no_rarity);  // neither tag nor badge
  bare.new_fish = false;
  settled(bare);
  settled(card_at("mandarinfish", Variant::Shiny, 9, 4, row, 3));  // epic, grams
  const char* names[] = {"new fish, small", "new record, large", "tag alone", "no tag, no badge", "epic, grams"};
  for (int c = 0; c < 5; ++c) label(canvas, c, row, names[c]);
}

// Lays out one whole sheet for one look: the first three rows are the three groups, and the fourth
// holds only the glance at the edge. main calls it once for each look, so both halves show the
// same cells.
PanelFrame sheet_frame(UiFonts& fonts, const LookState& look, std::uint32_t glass_look) {
  PanelFrame frame;
  Canvas canvas{frame, fonts, look, glass_look};
  fish_glances(canvas, 0);
  catch_cards(canvas, 1);
  badges_and_marks(canvas, 2);
  // The glance's card in a corner: opening to the left of a fish near the right edge.
  GlanceState edge;
  edge.key = "trout/fish-0";
  edge.species = *find_species("trout");
  // 60 from the right edge, at (1940, 705), which leaves too little room on that side for a
  // cell-wide card. The label goes in column 3, to the left of the fish.
  edge.pos = {sheet_w - 60.0f, 40.0f + 3 * cell_h + cell_h / 2.0f};
  edge.clock = 1.5f;
  edge.radius = 30.0f;
  draw_fish_glance(canvas, edge, geometry(), {});
  label(canvas, 3, 3, "trout at the right edge: opens left");
  return frame;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: glance_sheet OUT.png\n", stderr);
    return 2;
  }
  auto gpu = request_gpu(new_gpu_instance(), GpuSurface::None);
  if (!gpu) return failed(gpu.error().message);
  Glass glass = new_glass(*gpu, glass_look_of(read_env("GLASS3D")));
  UiFonts fonts = load_ui_fonts({});
  const auto w = static_cast<std::uint32_t>(sheet_w), h = static_cast<std::uint32_t>(sheet_h);
  std::vector<std::uint8_t> sheet;
  // The dark look first, then the light one. Each picture is 2000 by 800 with four bytes a pixel,
  // so appending the second's bytes to the first's puts it underneath.
  for (const bool light : {false, true}) {
    LookState look;
    look.light = light;
    look.aquarium_look = light ? Look::Light : Look::Depth;
    // The canvas is given the look the glass was made with, so that the frame is laid out for the
    // same glass that then draws it.
    const PanelFrame frame = sheet_frame(fonts, look, glass.look);
    auto rgba = draw_panel_frame(glass, fonts, *gpu, frame, w, h, 1.0f, look, SampleBackdrop::Black);
    if (!rgba) return failed(rgba.error().message);
    sheet.insert(sheet.end(), rgba->begin(), rgba->end());
  }
  // Twice the height because the loop above appended two pictures; another look in that loop needs
  // this factor raised with it.
  if (auto written = write_png_frame(argv[1], w, 2 * h, sheet); !written) return failed(written.error().message);
  return 0;
}
