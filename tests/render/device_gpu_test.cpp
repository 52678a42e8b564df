/*
 * Runs the GPU layer on a real device, opened without a window surface, and compares what comes
 * back with exact bytes. The suite shares one Gpu, while each test makes its own textures, targets
 * and buffers. Drawing works on current state: begin_pass picks the target, then blend, program,
 * uniform and layout are set before draw, and a scissor holds until it is lifted. All coordinates
 * count rows from the top, and the tests check that drawing, clearing, copying and reading back
 * agree on this.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "platform/frame_read.h"
#include "platform/gpu.h"
#include "render/frame_pixels.h"
#include "render/gpu_types.h"
#include "render/instance_layout.h"
#include "render/png_frame.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

// One triangle over the top-left half of the target in clip space (y up), painted red where
// fragment y is in the top half and green below, with blending on: every way of counting rows must
// agree that the top is row 0.
constexpr const char* vertex_text = R"(#version 450 core
void main() {
  const vec2 corners[3] = vec2[3](vec2(-1.0, 1.0), vec2(1.0, 1.0), vec2(-1.0, -1.0));
  gl_Position = vec4(corners[gl_VertexID], 0.0, 1.0);
}
)";

constexpr const char* fragment_text = R"(#version 450 core
layout(std140, binding = 0) uniform Target { vec2 size; };
out vec4 colour;
void main() {
  colour = gl_FragCoord.y < size.y * 0.5 ? vec4(1.0, 0.0, 0.0, 1.0) : vec4(0.0, 1.0, 0.0, 1.0);
}
)";

// The Gpu is opened once before the first test of the suite and deleted after the last, so tests
// must not free it or replace it. Drawing state left set by one test may still be set in the next.
class DeviceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto opened = request_gpu(new_gpu_instance(), GpuSurface::None);
    // A failed assertion returns from this function at once, so the error is never dereferenced as
    // a Gpu below.
    ASSERT_TRUE(opened) << opened.error().message;
    gpu = new Gpu(std::move(*opened));
  }
  static void TearDownTestSuite() {
    delete gpu;
    gpu = nullptr;
  }
  static Gpu* gpu;
};
Gpu* DeviceTest::gpu = nullptr;

std::array<std::uint8_t, 4> pixel(const std::vector<std::uint8_t>& rgba, std::uint32_t width, std::uint32_t x,
                                  std::uint32_t y) {
  // Rows are taken as tightly packed, width pixels of 4 bytes each: at width 65, pixel (1, 37)
  // starts at (37 * 65 + 1) * 4 = 9624. For a buffer with longer rows, pass the row length in
  // pixels as width.
  const std::size_t at = (std::size_t{y} * width + x) * 4;
  return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

using Rgba8 = std::array<std::uint8_t, 4>;
constexpr Rgba8 red{255, 0, 0, 255};
constexpr Rgba8 green{0, 255, 0, 255};
constexpr Rgba8 clear{0, 0, 64, 128};
constexpr Rgba8 blue{0, 0, 255, 255};

TEST_F(DeviceTest, OpensWithTheLimitsTheRendererNeeds) {
  EXPECT_FALSE(gpu->adapter.empty());
  EXPECT_GE(gpu->limits.max_texture_side, 8192u);
  EXPECT_GE(gpu->limits.max_array_layers, 256u);
  EXPECT_GE(gpu->limits.max_vertex_attributes, 16u);
  EXPECT_GE(gpu->limits.max_uniform_block_bytes, 16384u);
}

TEST_F(DeviceTest, DrawsATriangleAndReadsItBackTopRowFirst) {
  constexpr std::uint32_t width = 65;  // an odd width, so the read-back rows carry padding
  constexpr std::uint32_t height = 40;
  auto size = frame_size_check(width, height, 1.0f, gpu->limits.max_texture_side, gpu->limits.max_buffer_bytes);
  ASSERT_TRUE(size);
  // 65 pixels take 260 bytes, which is padded to 512, so a read that ignored the padding would
  // shear the picture.
  ASSERT_EQ(size->padded_row_bytes, 512u);

  GpuTexture texture = new_texture(GpuFormat::Rgba8, width, height, "frame");
  GpuTarget target = new_target(texture);
  auto program = new_program(vertex_text, fragment_text, "orientation");
  ASSERT_TRUE(program) << program.error().message;
  // The shader reads only the first two floats; the other two fill the block out to 16 bytes, the
  // alignment unit of std140.
  const std::array<float, 4> target_size{float(width), float(height), 0.0f, 0.0f};
  GpuBuffer uniform = new_buffer(sizeof target_size, GpuBufferUse::Upload, "target");
  write_records<float>(uniform, target_size);
  // The vertices come from gl_VertexID alone, but the core profile still needs a vertex array
  // bound in order to draw.
  GpuObject layout = new_empty_layout();

  begin_pass(target);
  clear_colour(target, 0.0f, 0.0f, 64.0f / 255.0f, 128.0f / 255.0f);
  set_blend(GpuBlend::Premultiplied);
  use_program(*program);
  bind_uniform(0, uniform);
  bind_layout(layout);
  draw(3, 0, 1);
  // A scissor counts from the top too: a clear held to the bottom-left corner lands there.
  set_scissor(GpuRect{0, int(height) - 2, 2, 2});
  clear_colour(target, 0.0f, 0.0f, 1.0f, 1.0f);
  // Lifted before the read, so that the small rectangle can't restrict any later work on the
  // target.
  set_scissor(std::nullopt);

  GpuBuffer readback = new_buffer(size->readback_bytes(), GpuBufferUse::Readback, "readback");
  std::vector<std::uint8_t> pixels(std::size_t{width} * height * 4);
  // The readback buffer has padded rows, but pixels has room only for tight ones, so the padding
  // is dropped on the way.
  auto read = read_back(texture, readback, size->padded_row_bytes, pixels);
  ASSERT_TRUE(read) << read.error().message;

  EXPECT_EQ(pixel(pixels, width, 0, 0), red);                     // top left: the triangle, top half
  EXPECT_EQ(pixel(pixels, width, 0, height - 1), blue);           // the scissored corner
  EXPECT_EQ(pixel(pixels, width, 0, height - 3), green);          // bottom left: the triangle, bottom half
  // The centre of this pixel is (64.5, 0.5), and 64.5 / 65 + 0.5 / 40 is about 1.005. That is just
  // over 1, the triangle's slanted edge, so the pixel keeps the clear colour.
  EXPECT_EQ(pixel(pixels, width, width - 1, 0), clear);           // the diagonal runs top right ...
  EXPECT_EQ(pixel(pixels, width, width - 1, height - 1), clear);  // ... to bottom left
  EXPECT_EQ(pixel(pixels, width, 1, height - 3), green);

  TempFolder folder;
  const auto path = folder.path() / frame_file_name(7);
  ASSERT_TRUE(write_png_frame(path, width, height, pixels));
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The 8 byte signature and the 25 byte IHDR chunk make 33 bytes, so the header bytes read below
  // are sure to exist.
  ASSERT_GT(bytes.size(), 33u);
  EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), bytes.begin()));
  // The chunk's length and type fill bytes 8 to 15, so width starts at 16 and height at 20. Only
  // the lowest byte of each is compared, which is enough while both sides are below 256.
  EXPECT_EQ(bytes[16 + 3], width);   // IHDR width, big-endian
  EXPECT_EQ(bytes[20 + 3], height);  // IHDR height
  EXPECT_EQ(bytes[24], 8);           // bit depth
  EXPECT_EQ(bytes[25], 6);           // RGBA
  auto decoded = decode_desktop(path.string(), bytes);
  ASSERT_TRUE(decoded) << decoded.error().message;
  // The round trip has to be exact, including the half-transparent clear colour, whose channels
  // must not be rescaled by its alpha.
  EXPECT_EQ(decoded->rgba, pixels);
}

TEST_F(DeviceTest, TexturesOfEveryFormatTakeWritesAndTimestampsAnswer) {
  GpuTexture atlas = new_texture(GpuFormat::R8ui, 8, 4, "atlas");
  GpuTarget target = new_target(atlas);
  begin_pass(target);
  // R8ui holds integers, which a floating-point clear colour doesn't fit, so it has its own clear
  // call.
  clear_uint(target, 255);
  const std::vector<std::uint8_t> row{1, 2, 3, 4, 5, 6, 7, 8};
  write_texture(atlas, GpuRegion{0, 1, 8, 1, 0}, row, 8);
  GpuTexture glyphs = new_texture(GpuFormat::R8, 8, 8, "glyphs");
  set_linear_filter(glyphs);
  write_texture(glyphs, GpuRegion{0, 2, 8, 1, 0}, row, 8);  // one dirty row
  GpuTexture art = new_texture_array(GpuFormat::Rg8ui, 4, 1, 3, "solid");
  // Two channels over 4 texels make 8 bytes, so the same row fits. Layer 2 is the last of the
  // three, as layers count from 0.
  write_texture(art, GpuRegion{0, 0, 4, 1, 2}, row, 8);
  // No texels are read back in this test; it checks that the GPU gets through the queued writes.
  EXPECT_TRUE(wait_gpu());
  // Timestamps depend on the device, so this part runs only where they are offered. The wait comes
  // before the read because a query has no result until the GPU has reached it.
  if (gpu->timestamps) {
    GpuObject query = new_timestamp_query();
    write_timestamp(query);
    ASSERT_TRUE(wait_gpu());
    EXPECT_TRUE(read_timestamp(query).has_value());
  }
}

// Each instance paints a 2 x 2 pixel square at its centre in its palette's grey, blended over.
constexpr const char* instance_vertex = R"(#version 450 core
layout(location = 0) in vec2 center;
layout(location = 3) in uint palette;
layout(location = 4) in float alpha;
layout(location = 14) in uint tint;
layout(std140, binding = 0) uniform Target { vec2 size; };
flat out vec4 paint;
void main() {
  const vec2 corners[6] = vec2[6](vec2(-1, -1), vec2(1, -1), vec2(-1, 1), vec2(-1, 1), vec2(1, -1), vec2(1, 1));
  vec2 pixel = center + corners[gl_VertexID];
  gl_Position = vec4(pixel.x / size.x * 2.0 - 1.0, 1.0 - pixel.y / size.y * 2.0, 0.0, 1.0);
  paint = vec4(vec3(float(palette) / 255.0), 1.0) * alpha * float(tint);
}
)";

constexpr const char* instance_fragment = R"(#version 450 core
flat in vec4 paint;
out vec4 colour;
void main() { colour = paint; }
)";

TEST_F(DeviceTest, InstancesReadTheirFieldsAtTheirOffsets) {
  GpuTexture texture = new_texture(GpuFormat::Rgba8, 16, 8, "instances");
  GpuTarget target = new_target(texture);
  auto program = new_program(instance_vertex, instance_fragment, "instances");
  ASSERT_TRUE(program) << program.error().message;
  // The fields set below are the ones the shader reads, at locations 0, 3, 4 and 14; the rest stay
  // zero. The colour is a product of palette, alpha and tint, so a wrong offset for one of them
  // shows up as a wrong grey or as nothing drawn, and a wrong offset for center moves the square.
  std::array<Instance, 2> instances{};
  // A centre of (3, 2) covers columns 2 and 3 and rows 1 and 2, so pixel (2, 1), checked below, is
  // the square's top-left one. For (12, 6) the checked pixel is the bottom-right one.
  instances[0].center = {3, 2};
  instances[0].palette = 200;
  instances[0].alpha = 1.0f;
  instances[0].tint = 1;
  instances[1].center = {12, 6};
  instances[1].palette = 100;
  instances[1].alpha = 1.0f;
  instances[1].tint = 1;
  GpuBuffer buffer = new_buffer(sizeof instances, GpuBufferUse::Upload, "sprites");
  write_records<Instance>(buffer, instances);
  const std::array<float, 4> target_size{16, 8, 0, 0};
  GpuBuffer uniform = new_buffer(sizeof target_size, GpuBufferUse::Upload, "target");
  write_records<float>(uniform, target_size);
  GpuObject layout = new_instance_layout(instance_attributes());

  begin_pass(target);
  clear_colour(target, 0, 0, 0, 0);
  set_blend(GpuBlend::Premultiplied);
  use_program(*program);
  bind_uniform(0, uniform);
  bind_instances(layout, buffer, sizeof(Instance));
  // The starting instance has to shift the per-instance fields as well. If it were ignored, both
  // draws would paint the first square and pixel (12, 6) would stay empty.
  draw(6, 1, 1);  // only the second instance
  draw(6, 0, 1);

  auto size = frame_size_check(16, 8, 1, gpu->limits.max_texture_side, gpu->limits.max_buffer_bytes);
  ASSERT_TRUE(size);
  GpuBuffer readback = new_buffer(size->readback_bytes(), GpuBufferUse::Readback, "readback");
  std::vector<std::uint8_t> pixels(16 * 8 * 4);
  ASSERT_TRUE(read_back(texture, readback, size->padded_row_bytes, pixels));
  EXPECT_EQ(pixel(pixels, 16, 2, 1), (Rgba8{200, 200, 200, 255}));
  EXPECT_EQ(pixel(pixels, 16, 12, 6), (Rgba8{100, 100, 100, 255}));
  EXPECT_EQ(pixel(pixels, 16, 8, 4), (Rgba8{0, 0, 0, 0}));
}

// A rectangle copied between targets lands in the same place, and a rectangle read for the window
// comes out with red and blue traded, at its place in rows of the given length, the rest untouched.
TEST_F(DeviceTest, ARectangleCopiesInPlaceAndReadsOutForTheWindow) {
  // The window's rows are two pixels longer than the texture's, so columns 11 and 12 must keep
  // their filler.
  constexpr std::uint32_t width = 11, height = 6, row_pixels = 13;
  // Green carries the tag that tells which picture a pixel came from. Red is i and blue is 200 -
  // i, so trading them shows wherever the two differ. With 66 pixels neither these nor i * 3 wraps
  // past 255.
  const auto picture = [&](std::uint8_t tag) {
    std::vector<std::uint8_t> px(width * height * 4);
    for (std::uint32_t i = 0; i < width * height; ++i) {
      px[i * 4] = std::uint8_t(i);
      px[i * 4 + 1] = tag;
      px[i * 4 + 2] = std::uint8_t(200 - i);
      px[i * 4 + 3] = std::uint8_t(i * 3);
    }
    return px;
  };
  const std::vector<std::uint8_t> from_px = picture(1), to_px = picture(2);
  GpuTexture from = new_texture(GpuFormat::Rgba8, width, height, "from");
  GpuTexture to = new_texture(GpuFormat::Rgba8, width, height, "to");
  write_texture(from, GpuRegion{0, 0, width, height, 0}, from_px, width * 4);
  write_texture(to, GpuRegion{0, 0, width, height, 0}, to_px, width * 4);
  const GpuTarget from_target = new_target(from), to_target = new_target(to);
  set_scissor(GpuRect{0, 0, 1, 1});  // a scissor left on clips neither
  const GpuRect copied{2, 1, 6, 3};
  copy_rect(from_target, to_target, copied);
  set_scissor(std::nullopt);

  // This reaches beyond the copied rectangle on the left, the right and below, so one read shows
  // both the copied pixels and the untouched ones around them.
  const GpuRect read{1, 1, 9, 4};
  // 7 marks bytes that were not written; the loop expects it everywhere outside the read
  // rectangle.
  std::vector<std::uint8_t> window(row_pixels * height * 4, 7);
  read_frame_rect(to_target, read, window, row_pixels);
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < row_pixels; ++x) {
      SCOPED_TRACE(testing::Message() << x << ", " << y);
      const Rgba8 got = pixel(window, row_pixels, x, y);
      const auto in = [&](const GpuRect& r) {
        return std::int32_t(x) >= r.x && std::int32_t(x) < r.x + r.width && std::int32_t(y) >= r.y &&
               std::int32_t(y) < r.y + r.height;
      };
      if (!in(read)) {
        EXPECT_EQ(got, (Rgba8{7, 7, 7, 7}));
        continue;
      }
      // At (2, 1), inside the copied part, i is 1 * 11 + 2 = 13. The source pixel is 13, 1, 187,
      // 39, and the window must hold 187, 1, 13, 39.
      const Rgba8 want = pixel(in(copied) ? from_px : to_px, width, x, y);
      EXPECT_EQ(got, (Rgba8{want[2], want[1], want[0], want[3]}));
    }
  }
}

// A texture read back in bands of rows, one of them a single row, lands in the buffer byte for
// byte as the waiting read and the upload have it, each band at its own rows and none past the last.
TEST_F(DeviceTest, ATextureReadInBandsIsTheWholeReadByteForByte) {
  constexpr std::uint32_t width = 37, height = 23;  // rows of 148 bytes: no side a round number
  std::vector<std::uint8_t> texels(std::size_t{width} * height * 4);
  // i * 7 alone would repeat every 256 bytes; adding i / 256 makes each such block differ from the
  // one before, so misplaced rows don't match by chance.
  for (std::size_t i = 0; i < texels.size(); ++i) texels[i] = std::uint8_t(i * 7 + i / 256);
  GpuTexture texture = new_texture(GpuFormat::Rgba8, width, height, "bands");
  write_texture(texture, GpuRegion{0, 0, width, height, 0}, texels, width * 4);
  auto reader = new_gpu_reader(*gpu);
  ASSERT_TRUE(reader);
  // The buffer first holds a filler a row taller: a band at the wrong rows leaves some of it.
  const std::uint64_t bytes = texels.size();
  // The texture takes 37 * 23 * 4 = 3404 bytes, and the extra row brings the buffer to 3552.
  GpuBuffer bands = new_buffer(bytes + width * 4, GpuBufferUse::Readback, "bands");
  GpuTexture filler = new_texture(GpuFormat::Rgba8, width, height + 1, "filler");
  write_texture(filler, GpuRegion{0, 0, width, height + 1, 0}, std::vector<std::uint8_t>(bands.bytes, 0xa5), width * 4);
  (void)start_read_back(*reader, filler, bands);
  // The bands are rows 0 to 8, row 9, none, and rows 10 to 22, together all 23. They must be
  // queued after the filler, or it would overwrite them. The band of no rows has to leave the
  // buffer as it is.
  start_read_back_rows(*reader, texture, bands, 0, 9);
  start_read_back_rows(*reader, texture, bands, 9, 1);
  start_read_back_rows(*reader, texture, bands, 10, 0);
  start_read_back_rows(*reader, texture, bands, 10, height - 10);
  // The fence goes in after the last band, so once it has passed, every read queued before it is
  // done and the buffer may be mapped.
  const GpuFence fence = fence_read_back(*reader);
  ASSERT_TRUE(wait_gpu());
  ASSERT_EQ(poll_fence(fence), GpuFenceState::Passed);

  auto size = frame_size_check(width, height, 1, gpu->limits.max_texture_side, gpu->limits.max_buffer_bytes);
  ASSERT_TRUE(size);
  // A second, padded buffer takes the same texture through the waiting read, which gives a
  // separate result to compare the bands with.
  GpuBuffer padded = new_buffer(size->readback_bytes(), GpuBufferUse::Readback, "waited");
  std::vector<std::uint8_t> waited(texels.size());
  ASSERT_TRUE(read_back(texture, padded, size->padded_row_bytes, waited));
  EXPECT_TRUE(waited == texels);

  const std::optional<std::span<const std::uint8_t>> mapped = map_read_back(bands);
  ASSERT_TRUE(mapped);
  // Copied out because the mapped span must not be used once the buffer is unmapped.
  const std::vector<std::uint8_t> got(mapped->begin(), mapped->end());
  unmap_read_back(bands);
  ASSERT_EQ(got.size(), bytes + width * 4);
  EXPECT_TRUE(std::equal(waited.begin(), waited.end(), got.begin()));
  // The last 148 bytes belong to the filler's extra row; a changed byte there means that a band
  // ran past the texture's end.
  EXPECT_TRUE(std::all_of(got.begin() + std::ptrdiff_t(bytes), got.end(), [](std::uint8_t b) { return b == 0xa5; }));
}

TEST_F(DeviceTest, AShaderThatDoesNotCompileGivesTheDriversLog) {
  // Only the vertex text is broken, so the message must name the vertex stage along with the label
  // passed in.
  auto program = new_program("#version 450 core\nvoid main() { nonsense(); }\n", fragment_text, "broken");
  ASSERT_FALSE(program);
  // rfind with position 0 tests for a prefix. What follows it is the driver's own log, whose
  // wording differs between drivers, so it isn't compared.
  EXPECT_EQ(program.error().message.rfind("the broken vertex shader does not compile: ", 0), 0u)
      << program.error().message;
}

}  // namespace
}  // namespace kelvane
