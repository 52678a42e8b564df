#pragma once
// The GPU device: an OpenGL 4.5 core context and thin owners of the objects the renderer makes on it.
// Everything counts from the top: the context is opened with an upper-left clip origin, so row 0 of
// a texture, fragment y 0, a scissor's y and the first row read back are all the top of the picture.
// Uniform and storage blocks use std140/std430 layouts that the shared records in render/ match.
//
// One context is current on one thread: every function here runs on the thread that opened it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "base/error.h"

namespace kelvane {

struct GpuLimits {
  std::uint32_t max_texture_side = 0;
  std::uint32_t max_array_layers = 0;
  std::uint32_t max_vertex_attributes = 0;
  std::uint32_t max_uniform_block_bytes = 0;
  std::uint64_t max_storage_block_bytes = 0;
  // GL has no query for it; the renderer's own cap, as large as any buffer it makes needs.
  std::uint64_t max_buffer_bytes = 256ull << 20;
};

// EGL needs nothing made ahead of the context; kept so the window and the windowless modes open
// their device the same way.
struct GpuInstance {};
GpuInstance new_gpu_instance();

// None: a surfaceless EGL context of our own (no display needed). Current: the window has made its
// own context current on this thread; the device only loads and reads it.
enum class GpuSurface : std::uint8_t { None, Current };

struct GpuContext;
struct GpuContextDeleter {
  void operator()(GpuContext* context) const;
};

struct Gpu {
  std::unique_ptr<GpuContext, GpuContextDeleter> context;  // empty when a window owns the context
  std::string adapter;                                     // the driver's renderer name
  bool mapped_uploads = false;                             // uploads always go through buffer writes here
  bool timestamps = false;                                 // timestamp queries work
  bool software = false;  // the driver draws on the CPU (Mesa's llvmpipe, softpipe or swrast)
  // A software driver with no rasteriser thread: a pass is drawn on the thread that flushes it, so
  // the frame's clock times the drawing itself.
  bool draws_on_caller = false;
  GpuLimits limits;
};

// Opens the device. Errors: "no GPU adapter: ..." when no display or driver answers, "no GPU
// device: ..." when it offers no OpenGL 4.5 core context.
Result<Gpu> request_gpu(const GpuInstance& instance, GpuSurface surface);

// The adapter as the session record and the report name it: "{renderer} (OpenGL)".
std::string adapter_text(const Gpu& gpu);

// Waits until all submitted work is done.
Status wait_gpu();

// Hands the commands given so far to the driver without waiting for them; a driver that draws on
// the caller draws them here.
void flush_gpu();

// One owned GL name. Move-only; the name is deleted with the right call for its kind.
enum class GpuKind : std::uint8_t { Buffer, Texture, Framebuffer, Program, VertexArray, Query, Sampler };

class GpuObject {
 public:
  GpuObject() = default;
  GpuObject(GpuKind kind, std::uint32_t name) : kind_(kind), name_(name) {}
  GpuObject(GpuObject&& other) noexcept : kind_(other.kind_), name_(other.name_) { other.name_ = 0; }
  GpuObject& operator=(GpuObject&& other) noexcept;
  GpuObject(const GpuObject&) = delete;
  GpuObject& operator=(const GpuObject&) = delete;
  ~GpuObject();
  std::uint32_t name() const { return name_; }
  explicit operator bool() const { return name_ != 0; }

 private:
  GpuKind kind_ = GpuKind::Buffer;
  std::uint32_t name_ = 0;
};

// ---- buffers

enum class GpuBufferUse : std::uint8_t {
  Upload,    // written from the CPU each frame, read by shaders (uniform, storage, vertex)
  Readback,  // written by a texture copy, mapped for reading
};

struct GpuBuffer {
  GpuObject object;
  std::uint64_t bytes = 0;
};

GpuBuffer new_buffer(std::uint64_t bytes, GpuBufferUse use, std::string_view label);
// Writes the bytes at the offset; the range must lie inside the buffer.
void write_buffer(const GpuBuffer& buffer, std::uint64_t offset, std::span<const std::byte> bytes);

template <class T>
void write_records(const GpuBuffer& buffer, std::span<const T> records) {
  write_buffer(buffer, 0, std::as_bytes(records));
}

// ---- textures and render targets

enum class GpuFormat : std::uint8_t {
  Rgba8,  // 8-bit RGBA read as stored (no sRGB decoding); the colour targets
  R8ui,   // one 8-bit unsigned channel (the tile atlas)
  Rg8ui,  // two 8-bit unsigned channels (the art array)
  R8,     // one 8-bit channel read as 0 to 1 (glyph coverage)
  R32f,
  Depth32f,  // depth as a float, compared exactly (the tile pass's nearest slab)
};
std::uint32_t texel_bytes(GpuFormat format);

struct GpuTexture {
  GpuObject object;
  GpuFormat format = GpuFormat::Rgba8;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t layers = 0;  // 0 for a plain 2D texture, else a 2D array of that many layers
};

// Nearest sampling and clamped edges, until set_linear_filter.
GpuTexture new_texture(GpuFormat format, std::uint32_t width, std::uint32_t height, std::string_view label);
GpuTexture new_texture_array(GpuFormat format, std::uint32_t width, std::uint32_t height,
                             std::uint32_t layers, std::string_view label);

// Samples between texels (the glass's blurred copies).
void set_linear_filter(const GpuTexture& texture);

// A sampler object, linear between texels with clamped edges: on the unit it is bound to it stands
// in for the texture's own filtering (exact texel loads ignore it).
GpuObject new_linear_sampler(std::string_view label);
void bind_sampler(std::uint32_t unit, const GpuObject& sampler);

struct GpuRegion {
  std::uint32_t x = 0;
  std::uint32_t y = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t layer = 0;
};
// Writes a region from bytes laid out `row_bytes` apart (a whole number of texels), top row first.
void write_texture(const GpuTexture& texture, const GpuRegion& region, std::span<const std::uint8_t> bytes,
                   std::uint32_t row_bytes);

// A framebuffer whose one colour attachment is the texture (layer 0 of an array).
struct GpuTarget {
  GpuObject object;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  // The colour texture's own name and format, for copies that need no framebuffer (0: none known).
  std::uint32_t colour = 0;
  GpuFormat format = GpuFormat::Rgba8;
  bool layered = false;
};
GpuTarget new_target(const GpuTexture& texture);
// The same with a depth attachment beside the colour one.
GpuTarget new_target(const GpuTexture& texture, const GpuTexture& depth);

// Copies the frame into the current window's own framebuffer, whose rows count from the bottom: the
// copy is flipped so the frame's top row lands at the window's top. A frame of another size is
// stretched to `width` x `height` pixels.
void present(const GpuTarget& frame, std::uint32_t width, std::uint32_t height);

// ---- programs and instance layouts

// Compiles and links GLSL 4.50 text; the error carries the driver's log.
Result<GpuObject> new_program(std::string_view vertex_text, std::string_view fragment_text,
                              std::string_view label);

enum class GpuAttributeType : std::uint8_t { F32, U32 };
struct GpuAttribute {
  std::uint32_t location = 0;
  GpuAttributeType type = GpuAttributeType::F32;
  std::uint32_t components = 1;  // 1 to 4
  std::uint32_t offset = 0;
};
// A vertex array whose one buffer binding steps once per instance (the stride comes with the
// buffer, bind_instances).
GpuObject new_instance_layout(std::span<const GpuAttribute> attributes);
// The same stepped once per vertex: a software rasteriser runs its whole vertex pipeline once per
// instance, so many small instances cost far more than the same corners drawn as one list.
GpuObject new_vertex_layout(std::span<const GpuAttribute> attributes);
// A vertex array with no attributes, for shaders that make their corners from the vertex index.
GpuObject new_empty_layout();

// ---- a pass

enum class GpuBlend : std::uint8_t { None, Premultiplied };

struct GpuRect {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool operator==(const GpuRect&) const = default;
};

// Copies a rectangle of one target into the same place of another of the same format, pixel for
// pixel. A software rasteriser does it as a plain copy of rows rather than a draw; it waits only for
// passes still drawing into either, so it goes before the pass that draws into `to`.
void copy_rect(const GpuTarget& from, const GpuTarget& to, const GpuRect& rect);

// Draws into the target from here on, over its whole size, with blending and scissor off.
void begin_pass(const GpuTarget& target);
void clear_colour(const GpuTarget& target, float r, float g, float b, float a);
void clear_uint(const GpuTarget& target, std::uint32_t value);
void clear_depth(const GpuTarget& target, float value);
// On: a fragment is kept only where its depth is strictly greater than the stored one, which it
// then replaces (so of equal depths the first drawn stays). Off until a pass turns it on.
void set_depth_greater(bool on);
void set_blend(GpuBlend blend);
void set_scissor(std::optional<GpuRect> rect);  // nothing: scissor off
void use_program(const GpuObject& program);
void bind_uniform(std::uint32_t binding, const GpuBuffer& buffer, std::uint64_t offset = 0,
                  std::uint64_t bytes = 0);  // 0 bytes: the whole buffer
void bind_storage(std::uint32_t binding, const GpuBuffer& buffer, std::uint64_t offset = 0,
                  std::uint64_t bytes = 0);
void bind_texture(std::uint32_t unit, const GpuTexture& texture);
void bind_instances(const GpuObject& layout, const GpuBuffer& buffer, std::uint32_t stride);
void bind_layout(const GpuObject& layout);
void draw(std::uint32_t vertices, std::uint32_t first_instance, std::uint32_t instances);

// ---- timing

GpuObject new_timestamp_query();
void write_timestamp(const GpuObject& query);
// Nanoseconds, or nothing while the result is not ready.
std::optional<std::uint64_t> read_timestamp(const GpuObject& query);

// ---- read-back

// Copies the whole RGBA8 texture into the read-back buffer with rows `padded_row_bytes` apart, waits
// for the GPU, and copies each row's 4 x width bytes into `pixels` (rows packed, top first). The
// buffer must hold height x padded_row_bytes bytes and `pixels` width x height x 4.
Status read_back(const GpuTexture& texture, const GpuBuffer& readback, std::uint32_t padded_row_bytes,
                 std::span<std::uint8_t> pixels);

// A copy into a buffer that nothing waits for: a pixel-pack read with a fence behind it that says
// when the buffer holds the picture. The reader is made once on its context and makes its first copy
// there, so whatever the driver sets up for it falls on no frame. On a software rasteriser the read
// waits for the drawing into the texture: a copy started after the frame is presented waits for nothing.
struct GpuReader {};
Result<GpuReader> new_gpu_reader(const Gpu& gpu);

class GpuFence {
 public:
  GpuFence() = default;
  explicit GpuFence(void* sync) : sync_(sync) {}
  GpuFence(GpuFence&& other) noexcept : sync_(std::exchange(other.sync_, nullptr)) {}
  GpuFence& operator=(GpuFence&& other) noexcept;
  GpuFence(const GpuFence&) = delete;
  GpuFence& operator=(const GpuFence&) = delete;
  ~GpuFence();
  void* sync() const { return sync_; }

 private:
  void* sync_ = nullptr;  // the driver's fence object
};

// Queues the copy of the whole RGBA8 texture into the read-back buffer's first width x height x 4
// bytes (rows packed, top first) and a fence behind it; returns without waiting.
GpuFence start_read_back(const GpuReader& reader, const GpuTexture& texture, const GpuBuffer& readback);

// The same for the `rows` rows from `first_row` (top first) alone, into their own place in the
// buffer, with no fence: the copy of a whole texture in bands, fenced by fence_read_back after the
// last. A software rasteriser copies on the calling thread, in time with the rows copied, so bands
// spread that time over calls; the bands are one picture only while nothing draws into the texture
// between them.
void start_read_back_rows(const GpuReader& reader, const GpuTexture& texture, const GpuBuffer& readback,
                          std::uint32_t first_row, std::uint32_t rows);
// A fence behind every copy queued so far, the work started now.
GpuFence fence_read_back(const GpuReader& reader);

// Whether the GPU has passed the fence, asked without waiting.
enum class GpuFenceState : std::uint8_t { Waiting, Passed, Failed };
GpuFenceState poll_fence(const GpuFence& fence);

// A read-back buffer mapped for reading once its copy's fence has passed: the bytes stay readable,
// from any thread, until unmap_read_back; the buffer is not used by the GPU meanwhile. None when the
// driver will not map it.
std::optional<std::span<const std::uint8_t>> map_read_back(const GpuBuffer& readback);
void unmap_read_back(const GpuBuffer& readback);

// Each row's first 4 x width bytes of a read-back's rows `padded_row_bytes` apart, packed into
// `pixels` (width x height x 4 bytes), top row first.
void pack_read_rows(std::span<const std::uint8_t> padded, std::uint32_t padded_row_bytes, std::uint32_t width,
                    std::uint32_t height, std::span<std::uint8_t> pixels);

}  // namespace kelvane
