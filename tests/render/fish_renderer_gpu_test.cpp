#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "posed_block.h"

#include "platform/gpu.h"
#include "render/frame_prep.h"
#include "render/frame_pixels.h"
#include "render/renderer.h"
#include "species/body_measures.h"
#include "species/species_tables.h"

namespace kelvane {
namespace {

using Rgba8 = std::array<std::uint8_t, 4>;

struct Frame {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> rgba;
  Rgba8 at(std::int32_t x, std::int32_t y) const {
    const std::size_t i = (std::size_t(y) * width + std::size_t(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
};

std::uint8_t byte_of(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
Rgba8 opaque(std::uint32_t rgb) { return {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb), 255}; }
// GPU rounding of a faded channel may land either side of a half.
void expect_near(Rgba8 got, Rgba8 want) {
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1) << "channel " << i;
}
Rgba8 premultiplied(Vec4f c, float a) { return {byte_of(c[0] * a), byte_of(c[1] * a), byte_of(c[2] * a), byte_of(a)}; }
Vec4f rgb(std::uint32_t c) { return {float(c >> 16 & 255) / 255, float(c >> 8 & 255) / 255, float(c & 255) / 255, 1}; }

Vec4f mixed(Vec4f a, Vec4f b, float t) {
  return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t, 1};
}

constexpr std::uint32_t water_rgb = 0x103050;
constexpr Rgba8 clear_pixel{0, 0, 0, 0};

View plain_view(std::uint32_t width, std::uint32_t height, float dpr) {
  View view;
  view.size = {float(width), float(height)};
  view.dpr = dpr;
  view.water_top = view.water_bottom = rgb(water_rgb);
  view.focus = rgb(0xe0fff8);
  view.shade = rgb(0x203040);
  view.outline = rgb(0xa0b0c0);
  for (std::size_t t = 0; t < tier_count; ++t) view.marks[t] = rgb(0x40c040 + 0x100 * std::uint32_t(t));
  view.far = rgb(0x000000);
  return view;
}

// Every case four times: the fish pass reading the points each fish keeps from the keep pass, and
// working them out itself as it does on a frame of few fish; the tiles worked out by the tile pass's
// shader, and by the program. All draw the same picture.
struct RendererCase {
  bool keep_pass;
  TileWork work;
};

class FishRendererTest : public ::testing::TestWithParam<RendererCase> {
 protected:
  static void SetUpTestSuite() {
    auto opened = request_gpu(new_gpu_instance(), GpuSurface::None);
    ASSERT_TRUE(opened) << opened.error().message;
    gpu = new Gpu(std::move(*opened));
    renderers[0] = new Renderer(new_renderer(*gpu, TileWork::Shader));
    renderers[1] = new Renderer(new_renderer(*gpu, TileWork::Program));
  }
  static void TearDownTestSuite() {
    for (Renderer*& r : renderers) {
      delete r;
      r = nullptr;
    }
    delete gpu;
  }
  void SetUp() override {
    renderer = renderers[GetParam().work == TileWork::Program ? 1 : 0];
    renderer->no_water = false;
    keep_pass = GetParam().keep_pass;
    renderer->keep_pass = keep_pass;
  }

  static Frame read(const GpuTexture& texture) {
    auto size = frame_size_check(texture.width, texture.height, 1, gpu->limits.max_texture_side,
                                 gpu->limits.max_buffer_bytes);
    EXPECT_TRUE(size);
    GpuBuffer readback = new_buffer(size->readback_bytes(), GpuBufferUse::Readback, "readback");
    Frame frame{texture.width, texture.height, std::vector<std::uint8_t>(std::size_t{texture.width} * texture.height * 4)};
    EXPECT_TRUE(read_back(texture, readback, size->padded_row_bytes, frame.rgba));
    return frame;
  }

  // The whole frame path: sprites to pixels.
  static Frame render(std::span<const Sprite> school, const View& view) {
    GpuTexture texture = new_texture(GpuFormat::Rgba8, std::uint32_t(view.size[0]), std::uint32_t(view.size[1]), "scene");
    GpuTarget target = new_target(texture);
    prepare_frame(*renderer, FishFrame{school, {}, view});
    renderer->keep_pass = keep_pass;
    draw_fish_passes(*renderer, target);
    return read(texture);
  }

  // Pass 2 alone over a hand-made tile: `rows` are the tile's texels around the fish's middle at
  // (0, 0), top-left at `origin`; '.' clear, a digit a role. The fish sits at `center` on screen.
  static Frame paint(const Instance& fish, const std::vector<std::string>& rows, std::array<int, 2> origin,
                     const View& view, bool silhouette = false) {
    FrameLists& lists = renderer->lists;
    lists.instances.assign(1, fish);
    const int w = int(rows[0].size()), h = int(rows.size());
    // The reach is the tile less a two-point border, as the frame lays it out.
    const int pad = 4;
    lists.instances[0].reach = {float(origin[0]), float(origin[1]), float(origin[0] + w), float(origin[1] + h)};
    lists.instances[0].tile = {float(pad - origin[0]), float(pad - origin[1])};
    lists.laid.assign(1, Laid{0, 38, 20, 24, 0});
    lists.posed.assign(posed_block(false), Posed{0, 0, 0, -1});
    lists.count = 1;
    lists.school_count = silhouette ? 0 : 1;
    school_runs(std::span(lists.instances).first(lists.school_count), lists.school_runs);
    lists.overlay_draws.assign(silhouette ? 1 : 0, OverlayDraw{1, 0});
    overlay_runs(lists.overlay_draws, lists.school_count, lists.overlay_runs);
    upload_frame_lists(*renderer);
    write_records<View>(renderer->view, std::span(&view, 1));
    write_records<View>(renderer->tank_view, std::span(&view, 1));
    renderer->tank = view;
    renderer->layer.reset();

    const std::uint32_t tw = std::uint32_t(w + 2 * pad), th = std::uint32_t(h + 2 * pad);
    std::vector<std::uint8_t> texels(std::size_t{tw} * th, role_clear);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const char c = rows[std::size_t(y)][std::size_t(x)];
        // 'F': role 1 still wholly silhouette (14 in the shade bits).
        const std::uint8_t texel = c == 'F' ? std::uint8_t(1 | 14 << 4) : std::uint8_t(c - '0');
        if (c != '.') texels[std::size_t(y + pad) * tw + std::size_t(x + pad)] = texel;
      }
    }
    begin_pass(renderer->atlas_target);
    clear_uint(renderer->atlas_target, role_clear);
    write_texture(renderer->atlas, GpuRegion{0, 0, tw, th, 0}, texels, tw);
    draw_kept(*renderer);

    GpuTexture texture = new_texture(GpuFormat::Rgba8, std::uint32_t(view.size[0]), std::uint32_t(view.size[1]), "scene");
    GpuTarget target = new_target(texture);
    draw_frame(*renderer, target);
    // The menu's fish over the frame, unclipped, as the glass's overlay pass draws them.
    begin_pass(target);
    draw_overlay_runs(*renderer, std::nullopt, GpuRect{0, 0, std::int32_t(view.size[0]), std::int32_t(view.size[1])});
    return read(texture);
  }

  static Gpu* gpu;
  static std::array<Renderer*, 2> renderers;  // the shader's tiles, the program's
  static Renderer* renderer;
  static bool keep_pass;
};
Gpu* FishRendererTest::gpu = nullptr;
std::array<Renderer*, 2> FishRendererTest::renderers{};
Renderer* FishRendererTest::renderer = nullptr;
bool FishRendererTest::keep_pass = true;

INSTANTIATE_TEST_SUITE_P(KeepPass, FishRendererTest,
                         ::testing::Values(RendererCase{true, TileWork::Shader}, RendererCase{false, TileWork::Shader},
                                           RendererCase{true, TileWork::Program},
                                           RendererCase{false, TileWork::Program}),
                         [](const ::testing::TestParamInfo<RendererCase>& info) {
                           return std::string(info.param.keep_pass ? "KeepPass" : "KeptInTheFishPass") +
                                  (info.param.work == TileWork::Program ? "ProgramTiles" : "ShaderTiles");
                         });

constexpr std::uint32_t plain_row(std::size_t s) { return std::uint32_t(80 * s); }

Instance plain_fish(std::size_t species_index, Vec2f center) {
  Instance fish;
  fish.center = center;
  fish.size = 1;
  fish.palette = plain_row(species_index);
  fish.alpha = 1;
  fish.species = std::uint32_t(species_index);
  fish.cue = 1;
  fish.zoom = 1;
  fish.shade = 1;
  return fish;
}

// A species of an ordinary body and no halo of its own.
std::size_t quiet_species() {
  for (std::size_t s = 0; s < species_count; ++s) {
    if (!species_is_long(s) && species(s).halo.strength <= 0.0f && species(s).art.kind == ArtKind::Model) return s;
  }
  return 0;
}

// What pass 2 paints of a role grid with no look: specks dropped, the outline on clear points
// above or beside the body, nothing under the belly.
using Roles = std::function<int(int, int)>;  // -1 clear
std::optional<int> painted_role(const Roles& role_at, int x, int y) {
  auto drawn = [&](int px, int py) { return role_at(px, py) >= 0; };
  auto kept = [&](int px, int py) {
    return drawn(px, py) && (drawn(px + 1, py) || drawn(px - 1, py) || drawn(px, py + 1) || drawn(px, py - 1));
  };
  if (kept(x, y)) return role_at(x, y);
  if (kept(x + 1, y) || kept(x - 1, y) || kept(x, y + 1)) return 0;
  return std::nullopt;
}

TEST_P(FishRendererTest, BuildsWithEverySpecies) {
  std::uint32_t long_bodies = 0;
  for (std::size_t s = 0; s < species_count; ++s) long_bodies += species_is_long(s) ? 1 : 0;
  const std::uint64_t layers = species_count + long_bodies;
  if (renderer->tile_work == TileWork::Program) {
    // Every layer's 384 texel columns, each kept from its first solid row to its last.
    EXPECT_EQ(renderer->tile_art.columns.size(), layers * 384);
    EXPECT_LT(renderer->tile_art.texels.size(), layers * 384 * 384 / 2);
  } else {
    // Two bytes a texel, 384 x 384 texels a layer.
    EXPECT_EQ(renderer->art.bytes, layers * 384 * 384 * 2);
  }
  EXPECT_EQ(renderer->atlas_size, (AtlasSize{256, 256}));
  EXPECT_EQ(renderer->capacity, first_frame_capacity);
}

TEST_P(FishRendererTest, AnEmptyFrameIsTheOpaqueWaterGradient) {
  View view = plain_view(24, 40, 1);
  view.water_top = rgb(0x2080c0);
  view.water_bottom = rgb(0x001020);
  const Frame frame = render({}, view);
  for (std::uint32_t y = 0; y < frame.height; ++y) {
    const float v = (float(y) + 0.5f) / float(frame.height);
    const float t = v * v * (3 - 2 * v);
    for (std::uint32_t x = 0; x < frame.width; ++x) {
      const Rgba8 got = frame.at(int(x), int(y));
      ASSERT_EQ(got[3], 255);
      for (int c = 0; c < 3; ++c) {
        const float want = view.water_top[c] + (view.water_bottom[c] - view.water_top[c]) * t;
        EXPECT_NEAR(got[c], want * 255.0f, 1.0f) << x << "," << y;
      }
    }
  }
}

// The water is kept from frame to frame: a frame of the same size whose View changed shows the new
// water, not the kept one.
TEST_P(FishRendererTest, TheKeptWaterFollowsTheView) {
  View first = plain_view(16, 16, 1);
  first.water_top = first.water_bottom = rgb(0x204060);
  View second = first;
  second.water_top = second.water_bottom = rgb(0x80a0c0);
  for (const View& view : {first, second, first}) {
    const Frame frame = render({}, view);
    const std::uint32_t want = view.water_top == first.water_top ? 0x204060 : 0x80a0c0;
    EXPECT_EQ(frame.at(3, 3), opaque(want));
    EXPECT_EQ(frame.at(12, 12), opaque(want));
  }
}

// A see-through frame drawn in part is transparent under its fish inside the rectangles and keeps
// the last frame's pixels outside them, whatever size the target takes from frame to frame (the
// transparent black copied in is kept between frames of one size).
TEST_P(FishRendererTest, ASeeThroughFrameDrawnInPartIsClearInsideItsRectanglesAtEverySize) {
  renderer->no_water = true;
  const Rgba8 last = opaque(0xc03020);
  for (const std::uint32_t side : {16u, 40u, 24u}) {
    const View view = plain_view(float(side), float(side), 1);
    GpuTexture texture = new_texture(GpuFormat::Rgba8, side, side, "scene");
    GpuTarget target = new_target(texture);
    begin_pass(target);
    clear_colour(target, float(last[0]) / 255.0f, float(last[1]) / 255.0f, float(last[2]) / 255.0f, 1.0f);
    prepare_frame(*renderer, FishFrame{{}, {}, view});
    // A strip down the right of the frame, past the smaller sizes' width.
    const GpuRect strip{std::int32_t(side) - 6, 0, 4, std::int32_t(side)};
    draw_fish_passes(*renderer, target, std::span<const GpuRect>(&strip, 1));
    const Frame frame = read(texture);
    const std::int32_t mid = std::int32_t(side) / 2;
    EXPECT_EQ(frame.at(std::int32_t(side) - 4, mid), clear_pixel) << side;
    EXPECT_EQ(frame.at(std::int32_t(side) - 8, mid), last) << side;
    EXPECT_EQ(frame.at(2, mid), last) << side;
  }
}

TEST_P(FishRendererTest, ASideOnFishShowsExactlyItsArtThroughThePalette) {
  const std::size_t s = quiet_species();
  const GpuBody& gpu_body = species_body_for_gpu(s);
  const SpeciesBody& body = gpu_body.body;
  // The art sampled at each point's centre, with its decals on the points they lie in.
  std::map<std::pair<int, int>, int> decals;
  for (const Decal& d : body.decals) decals[{int(std::floor(d.x - 24)), int(std::floor(d.y - 24))}] = d.role;
  const Roles roles = [&](int x, int y) {
    if (x < -24 || x >= 24 || y < -24 || y >= 24) return -1;
    const std::uint8_t role = body.role_at(std::uint32_t(8 * (x + 24) + 4), std::uint32_t(8 * (y + 24) + 4));
    if (role == role_clear) return -1;
    if (auto d = decals.find({x, y}); d != decals.end()) return d->second;
    return int(role);
  };
  Sprite sprite;
  sprite.species = s;
  sprite.position = {40, 32};
  sprite.palette = plain_row(s);
  const Frame frame = render(std::span(&sprite, 1), plain_view(80, 64, 1));
  // The program's tiles are work the quality governor must see beside the stopwatch's passes.
  EXPECT_EQ(renderer->program_tile_ms > 0.0f, GetParam().work == TileWork::Program);
  const Palette palette = species(s).palette;
  int fish_points = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 80; ++x) {
      const auto role = painted_role(roles, x - 40, y - 32);
      const Rgba8 want = role ? opaque(palette[std::size_t(*role)]) : opaque(water_rgb);
      fish_points += role ? 1 : 0;
      ASSERT_EQ(frame.at(x, y), want) << "point " << x - 40 << "," << y - 32;
    }
  }
  EXPECT_GT(fish_points, 100);
}

TEST_P(FishRendererTest, TheBareProgramDrawsWhatThePlainOneDrawsForFishWithNothingRoundThem) {
  // Faded, dimmed, turned and pitched fish of several species under an outline colour, some over
  // each other: the same bytes drawn by the bare program as by the plain one.
  std::vector<Sprite> school;
  for (std::size_t i = 0; i < 6; ++i) {
    Sprite sprite;
    sprite.species = (quiet_species() + 7 * i) % species_count;
    sprite.position = {30.0f + 22.0f * float(i % 3), 30.0f + 20.0f * float(i / 3)};
    sprite.palette = plain_row(sprite.species);
    sprite.alpha = 1.0f - 0.15f * float(i);
    sprite.cue = 1.0f - 0.1f * float(i);
    sprite.shade = 1.0f - 0.12f * float(i);
    sprite.pitch = 0.1f * float(i) - 0.2f;
    sprite.yaws.fill(0.35f * float(i));
    school.push_back(sprite);
  }
  View view = plain_view(110, 80, 1);
  view.line = rgb(0x0a2030);
  renderer->bare_pass = false;
  const Frame plain = render(school, view);
  renderer->bare_pass = true;
  const Frame bare = render(school, view);
  EXPECT_EQ(bare.rgba, plain.rgba);
  // Not all water: the fish are there to compare.
  EXPECT_NE(plain.at(30, 30), opaque(water_rgb));
}

// The program's tiles are the shader's: a crowd of every species, turned, pitched, waving and
// rippling, long bodies among them, one too faint to leave a tile and filling fish among the menu's
// silhouettes, drawn both ways. The driver's own sine and cosine round apart from the program's, so
// a point a ray only grazes may fall either side; nothing more.
TEST_P(FishRendererTest, TheProgramsTilesAreTheShaders) {
  if (GetParam().work != TileWork::Program) GTEST_SKIP() << "compared once, from the program's side";
  std::vector<Sprite> school;
  std::vector<OverlaySprite> overlay;
  for (std::size_t s = 0; s < species_count; ++s) {
    Sprite sprite;
    sprite.species = s;
    sprite.position = {40.0f + 64.0f * float(s % 12), 40.0f + 56.0f * float(s / 12)};
    sprite.palette = plain_row(s);
    sprite.size = 0.75f + 0.25f * float(s % 3);
    sprite.pitch = 0.3f * std::sin(float(s));
    for (std::size_t k = 0; k < sprite.yaws.size(); ++k) {
      sprite.yaws[k] = 0.9f * std::sin(0.7f * float(s) + 0.2f * float(k));
      sprite.pitch_offsets[k] = 0.15f * std::cos(0.3f * float(s * k));
    }
    sprite.swim_phase = 0.5f * float(s);
    sprite.swim_amplitude = 0.4f;
    sprite.ripple = {0.8f * float(s), 0.3f};
    sprite.alpha = s == 5 ? 0.001f : 1.0f;
    if (s % 9 == 0) {
      OverlaySprite fish{sprite, OverlayDraw{1, 0}};
      fish.sprite.kind = SpriteKind::Filling;
      fish.sprite.mark = float(s % 40);
      overlay.push_back(fish);
    } else {
      school.push_back(sprite);
    }
  }
  const View view = plain_view(800, 560, 1);
  const auto drawn = [&](Renderer& with) {
    renderer = &with;
    GpuTexture texture = new_texture(GpuFormat::Rgba8, 800, 560, "scene");
    GpuTarget target = new_target(texture);
    prepare_frame(with, FishFrame{school, overlay, view});
    with.keep_pass = keep_pass;
    draw_fish_passes(with, target);
    begin_pass(target);
    draw_overlay_runs(with, std::nullopt, GpuRect{0, 0, 800, 560});
    return read(texture);
  };
  const Frame shader = drawn(*renderers[0]);
  const Frame program = drawn(*renderers[1]);
  std::size_t fish = 0, apart = 0;
  for (std::int32_t y = 0; y < 560; ++y) {
    for (std::int32_t x = 0; x < 800; ++x) {
      fish += shader.at(x, y) != opaque(water_rgb) ? 1 : 0;
      apart += shader.at(x, y) != program.at(x, y) ? 1 : 0;
    }
  }
  EXPECT_GT(fish, 20000u);
  EXPECT_LE(apart, fish / 1000) << apart << " of " << fish << " fish pixels differ";
  // The faint fish left nothing.
  for (std::int32_t y = 40 - 20; y < 40 + 20; ++y) {
    for (std::int32_t x = 40 + 64 * 5 - 28; x < 40 + 64 * 5 + 28; ++x) {
      ASSERT_EQ(program.at(x, y), opaque(water_rgb)) << x << "," << y;
    }
  }
}

TEST_P(FishRendererTest, ADpr2FrameIsTheLayerInWhole2x2Blocks) {
  const std::size_t s = quiet_species();
  Sprite sprite;
  sprite.species = s;
  sprite.position = {30, 20};
  sprite.palette = plain_row(s);
  const Frame small = render(std::span(&sprite, 1), plain_view(60, 40, 1));
  sprite.position = {60, 40};
  const Frame big = render(std::span(&sprite, 1), plain_view(120, 80, 2));
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 120; ++x) ASSERT_EQ(big.at(x, y), small.at(x / 2, y / 2)) << x << "," << y;
  }
}

// A 3 x 2 body with a lone speck two points right of it.
const std::vector<std::string> block_and_speck = {
    "........",
    ".111..1.",
    ".444....",
    "........",
};

TEST_P(FishRendererTest, SpecksAreDroppedAndTheOutlineIsOnePointAndNeverUnderTheBelly) {
  const Palette palette = species(0).palette;
  const Frame frame = paint(plain_fish(0, {10, 10}), block_and_speck, {-1, -1}, plain_view(20, 16, 1));
  EXPECT_EQ(frame.at(10, 10), opaque(palette[1]));
  EXPECT_EQ(frame.at(12, 11), opaque(palette[4]));
  EXPECT_EQ(frame.at(15, 10), opaque(water_rgb));   // the speck
  EXPECT_EQ(frame.at(15, 9), opaque(water_rgb));    // and no outline above it
  EXPECT_EQ(frame.at(10, 9), opaque(palette[0]));   // above
  EXPECT_EQ(frame.at(9, 11), opaque(palette[0]));   // beside
  EXPECT_EQ(frame.at(13, 10), opaque(palette[0]));
  EXPECT_EQ(frame.at(10, 8), opaque(water_rgb));    // one point wide
  EXPECT_EQ(frame.at(10, 12), opaque(water_rgb));   // under the belly
  EXPECT_EQ(frame.at(9, 9), opaque(water_rgb));     // the corner
}

const std::vector<std::string> dot_2x2 = {
    "....",
    ".11.",
    ".44.",
    "....",
};

TEST_P(FishRendererTest, TheRarityRingIsDarkTierDarkAtFullCue) {
  renderer->no_water = true;
  View view = plain_view(24, 24, 1);
  Instance fish = plain_fish(0, {12, 12});
  fish.tint = 2 | tint_ring;
  fish.alpha = 0.3f;
  // The reach as the frame gives it is the body grown by one; the ring reaches past it.
  const Frame frame = paint(fish, dot_2x2, {-1, -1}, view);
  const Rgba8 dark = premultiplied(rgb(0x06141b), 1);
  EXPECT_EQ(frame.at(12, 11), dark);                          // the outline takes the ring's dark
  EXPECT_EQ(frame.at(12, 10), premultiplied(view.marks[2], 1));  // the tier's colour
  EXPECT_EQ(frame.at(12, 9), dark);
  EXPECT_EQ(frame.at(12, 8), clear_pixel);
  EXPECT_EQ(frame.at(12, 14), dark);  // under the belly the ring starts at the first point
  expect_near(frame.at(12, 12), premultiplied(rgb(species(0).palette[1]), 0.3f));
}

TEST_P(FishRendererTest, TheOutlinesSettingDrawsARingOrAFadingHalo) {
  renderer->no_water = true;
  View view = plain_view(24, 24, 1);
  view.fringe = rgb(0xffd040);
  view.fringe[3] = 1;
  const Frame ring = paint(plain_fish(0, {12, 12}), dot_2x2, {-1, -1}, view);
  EXPECT_EQ(ring.at(12, 10), premultiplied(view.fringe, 1));  // one point past the line
  EXPECT_EQ(ring.at(12, 9), clear_pixel);
  EXPECT_EQ(ring.at(12, 14), premultiplied(view.fringe, 1));  // under the belly, the first point
  view.fringe[3] = 2;
  const Frame halo = paint(plain_fish(0, {12, 12}), dot_2x2, {-1, -1}, view);
  expect_near(halo.at(12, 10), premultiplied(view.fringe, 0.9f));
  expect_near(halo.at(12, 9), premultiplied(view.fringe, 0.6f));
  expect_near(halo.at(12, 8), premultiplied(view.fringe, 0.3f));
  expect_near(halo.at(12, 14), premultiplied(view.fringe, 0.9f));
}

TEST_P(FishRendererTest, ASpeciesHaloTouchesTheFishAndHalvesTwoPointsOut) {
  std::size_t s = 0;
  while (s < species_count && species(s).halo.strength <= 0.0f) ++s;
  ASSERT_LT(s, species_count);
  renderer->no_water = true;
  const Kind kind = species_art_for_gpu()[s];
  // A glowing species keeps two points round its body.
  const std::vector<std::string> rows = {"......", "......", "..11..", "..44..", "......", "......"};
  const Frame frame = paint(plain_fish(s, {12, 12}), rows, {-2, -2}, plain_view(24, 24, 1));
  expect_near(frame.at(12, 14), premultiplied(kind.halo, kind.halo[3]));         // under the belly
  expect_near(frame.at(11, 11), premultiplied(kind.halo, kind.halo[3]));         // a corner
  expect_near(frame.at(12, 15), premultiplied(kind.halo, kind.halo[3] * 0.5f));  // two points out
  EXPECT_EQ(frame.at(12, 11), opaque(species(s).palette[0]));                    // the outline, not halo
}

TEST_P(FishRendererTest, FocusPutsABrightRimAndAOnePointGlow) {
  renderer->no_water = true;
  View view = plain_view(40, 40, 1);
  Instance fish = plain_fish(0, {20, 20});
  fish.focus = 1;
  const Frame frame = paint(fish, dot_2x2, {-1, -1}, view);
  const Vec4f line = rgb(species(0).palette[0]);
  EXPECT_EQ(frame.at(20, 19), premultiplied(mixed(line, view.focus, 0.95f), 1));
  EXPECT_EQ(frame.at(20, 22), premultiplied(view.focus, 1));  // the foam under the belly
  EXPECT_EQ(frame.at(20, 17), clear_pixel);
}

TEST_P(FishRendererTest, AFishFrozenSolidIsIceAllOver) {
  renderer->no_water = true;
  Instance fish = plain_fish(0, {12, 12});
  fish.freeze = 1;
  const Frame frame = paint(fish, dot_2x2, {-1, -1}, plain_view(24, 24, 1));
  const Vec4f c = rgb(species(0).palette[1]), tint = rgb(0xa8f2e2), ice = rgb(0xd8f3f0);
  const Vec4f want = mixed(mixed(c, tint, 0.35f), ice, 0.6f);
  const Rgba8 got = frame.at(12, 12);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(got[i], premultiplied(want, 1)[i], 1);
}

TEST_P(FishRendererTest, ASilhouetteIsShadeInsideAMistRimTwoPointsWide) {
  renderer->no_water = true;
  View view = plain_view(24, 24, 1);
  const Frame frame = paint(plain_fish(0, {12, 12}), dot_2x2, {-1, -1}, view, true);
  EXPECT_EQ(frame.at(12, 12), premultiplied(view.shade, 1));
  EXPECT_EQ(frame.at(12, 10), premultiplied(view.outline, 1));
  EXPECT_EQ(frame.at(12, 15), premultiplied(view.outline, 1));  // all round, the belly too
  EXPECT_EQ(frame.at(12, 16), clear_pixel);
}

TEST_P(FishRendererTest, ABlownUpSilhouetteKeepsItsRimTwoScreenPointsWide) {
  renderer->no_water = true;
  View view = plain_view(32, 32, 1);
  Instance fish = plain_fish(0, {12, 12});
  fish.zoom = 4;
  const Frame frame = paint(fish, dot_2x2, {-1, -1}, view, true);
  EXPECT_EQ(frame.at(12, 12), premultiplied(view.shade, 1));
  EXPECT_EQ(frame.at(19, 19), premultiplied(view.shade, 1));  // a tile point is 4 x 4 screen points
  EXPECT_EQ(frame.at(12, 10), premultiplied(view.outline, 1));
  EXPECT_EQ(frame.at(12, 9), clear_pixel);
  EXPECT_EQ(frame.at(21, 12), premultiplied(view.outline, 1));
  EXPECT_EQ(frame.at(22, 12), clear_pixel);
}

TEST_P(FishRendererTest, ABlownUpFishHasAnOutlineOneTilePointWide) {
  renderer->no_water = true;
  Instance fish = plain_fish(0, {12, 12});
  fish.zoom = 4;
  const Frame frame = paint(fish, dot_2x2, {-1, -1}, plain_view(32, 32, 1));
  const Rgba8 line = opaque(species(0).palette[0]);
  for (int y = 8; y < 12; ++y) EXPECT_EQ(frame.at(13, y), line) << y;
  EXPECT_EQ(frame.at(13, 7), clear_pixel);
}

TEST_P(FishRendererTest, InkTurnsTheWaterToOpaquePaperWithInkMarks) {
  View view = plain_view(120, 100, 1);
  view.ink = rgb(0x1a2a6c);
  view.far = rgb(0xf4efe2);
  const Frame frame = render({}, view);
  int inked = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 120; ++x) {
      const Rgba8 got = frame.at(x, y);
      ASSERT_TRUE(got == opaque(0x1a2a6c) || got == opaque(0xf4efe2)) << x << "," << y;
      inked += got == opaque(0x1a2a6c) ? 1 : 0;
    }
  }
  EXPECT_GT(inked, 0);  // the weed and urchins along the floor
}

TEST_P(FishRendererTest, AFillingFishGivesWayToItsColoursFromTheBellyUp) {
  renderer->no_water = true;
  View view = plain_view(24, 24, 1);
  // The top row still silhouette, the bottom row filled.
  const std::vector<std::string> rows = {"....", ".FF.", ".44.", "...."};
  Instance fish = plain_fish(0, {12, 12});
  fish.tint = tint_fill;
  const Frame frame = paint(fish, rows, {-1, -1}, view, true);
  EXPECT_EQ(frame.at(12, 12), premultiplied(view.shade, 1));
  EXPECT_EQ(frame.at(12, 13), opaque(species(0).palette[4]));
}

TEST_P(FishRendererTest, InInkTheOutlineAndEyeAreSolidInk) {
  renderer->no_water = true;
  View view = plain_view(24, 24, 1);
  view.ink = rgb(0x1a2a6c);
  view.far = rgb(0xf4efe2);
  const std::vector<std::string> rows = {"....", ".77.", ".77.", "...."};
  const Frame frame = paint(plain_fish(0, {12, 12}), rows, {-1, -1}, view);
  EXPECT_EQ(frame.at(12, 12), opaque(0x1a2a6c));
  EXPECT_EQ(frame.at(12, 11), opaque(0x1a2a6c));
}

}  // namespace
}  // namespace kelvane
