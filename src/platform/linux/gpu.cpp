/*
 * Opens an OpenGL 4.5 context and wraps the GL calls the program draws and reads back with.
 * request_gpu takes the current context or makes a surfaceless one, and finish_opening fills in
 * the limits and sets state that the later calls rely on. Textures, buffers and programs are then
 * made as GpuObjects that delete their GL name when they go. A frame runs from begin_pass through
 * the state setters and binds to draw, and leaves by present, copy_rect or a read-back. The GL
 * state is shared by all of it, so calls that change pixel-store or pack-buffer state put it back.
 */
#include "platform/gpu.h"
#include "platform/frame_read.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <dlfcn.h>
#include <link.h>

#include <epoxy/egl.h>
#include <epoxy/gl.h>

namespace kelvane {

// Held by a Gpu only when request_gpu made the context itself; with GpuSurface::Current the
// pointer stays empty and the context belongs to whoever made it current.
struct GpuContext {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
};

// Also runs when request_gpu fails halfway: with no context made yet, only the struct is freed.
void GpuContextDeleter::operator()(GpuContext* context) const {
  if (context->context != EGL_NO_CONTEXT) {
    // The context is let go first, because EGL only marks a context that is still current for
    // deletion and keeps it alive until it is released.
    eglMakeCurrent(context->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(context->display, context->context);
  }
  // The display stays initialised for the process's life (initialising it again gives the same
  // one, as EGL allows): terminating it unloads the driver, so the next device loads it again, and
  // what the driver keeps for the process would be left pointed at by nothing.
  delete context;
}

namespace {

// eglGetError reports on the latest EGL call of this thread and clears the error as it is read, so
// this must run straight after the call that failed, and once.
std::string egl_error_text() {
  switch (eglGetError()) {
    case EGL_NOT_INITIALIZED: return "EGL is not initialised";
    case EGL_BAD_ALLOC: return "EGL is out of memory";
    case EGL_BAD_MATCH: return "no matching EGL context";
    case EGL_BAD_ATTRIBUTE: return "an EGL attribute was refused";
    case EGL_BAD_CONFIG: return "no EGL configuration";
    case EGL_BAD_CONTEXT: return "a bad EGL context";
    case EGL_BAD_DISPLAY: return "a bad EGL display";
    default: return "EGL failed";
  }
}

// A query that GL refuses leaves the value at 0, and a negative answer becomes 0 too, so a caller
// sees 0 for a limit that could not be read.
std::uint32_t get_u32(GLenum what) {
  GLint value = 0;
  glGetIntegerv(what, &value);
  return value > 0 ? static_cast<std::uint32_t>(value) : 0;
}

std::uint64_t get_u64(GLenum what) {
  GLint64 value = 0;
  glGetInteger64v(what, &value);
  return value > 0 ? static_cast<std::uint64_t>(value) : 0;
}

// Marks the loaded GL driver (Mesa's *_dri.so, or its libgallium) never to be unloaded. The window's
// library goes with the window (SDL unloads EGL and GL at exit), and with it the driver, whose
// process-long memory (the heap its generated vertex code lives in, which it never frees) would be
// left pointed at by nothing. Only a loaded library is named (RTLD_NOLOAD): nothing new is loaded.
void keep_driver_loaded() {
  std::vector<std::string> drivers;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* found) {
        // The main program is listed with an empty name, which matches neither pattern.
        const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
        if (name.ends_with("_dri.so") || name.find("/libgallium") != std::string_view::npos) {
          static_cast<std::vector<std::string>*>(found)->emplace_back(name);
        }
        // Anything but 0 would end the walk at this library.
        return 0;
      },
      &drivers);
  // The handles are dropped on purpose: RTLD_NODELETE sticks to the library itself, so no handle
  // has to be kept. Opening waits until the walk is over, so the loader is not entered again from
  // its own callback.
  for (const std::string& driver : drivers) dlopen(driver.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

// Reads what the rest of the program needs from the current context and sets the state it assumes.
Result<Gpu> finish_opening(Gpu gpu) {
  // Must follow the making of the context: the driver has to be loaded already for its name to be
  // found.
  keep_driver_loaded();
  // epoxy packs the version as ten times the major number plus the minor, so 45 is OpenGL 4.5. The
  // second test turns away OpenGL ES, whose version numbers mean something else.
  if (epoxy_gl_version() < 45 || epoxy_is_desktop_gl() == 0) {
    return fail("no GPU device: OpenGL 4.5 core is not offered");
  }
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  gpu.adapter = renderer ? renderer : "";
  for (const std::string_view name : {"llvmpipe", "softpipe", "swrast"}) {
    if (gpu.adapter.find(name) != std::string::npos) gpu.software = true;
  }
  // llvmpipe runs rasteriser threads unless LP_NUM_THREADS is 0; softpipe and swrast have none.
  const char* threads = std::getenv("LP_NUM_THREADS");
  // True when drawing happens on the calling thread itself: softpipe or swrast, or llvmpipe with
  // LP_NUM_THREADS exactly "0". With the variable unset or "4", llvmpipe has threads of its own
  // and this stays false.
  gpu.draws_on_caller = gpu.software && (gpu.adapter.find("llvmpipe") == std::string::npos ||
                                         (threads != nullptr && std::string_view(threads) == "0"));
  gpu.limits.max_texture_side = get_u32(GL_MAX_TEXTURE_SIZE);
  gpu.limits.max_array_layers = get_u32(GL_MAX_ARRAY_TEXTURE_LAYERS);
  gpu.limits.max_vertex_attributes = get_u32(GL_MAX_VERTEX_ATTRIBS);
  gpu.limits.max_uniform_block_bytes = get_u32(GL_MAX_UNIFORM_BLOCK_SIZE);
  gpu.limits.max_storage_block_bytes = get_u64(GL_MAX_SHADER_STORAGE_BLOCK_SIZE);
  GLint bits = 0;
  glGetQueryiv(GL_TIMESTAMP, GL_QUERY_COUNTER_BITS, &bits);
  // Zero counter bits means the timestamp query exists but counts nothing, so timings must not be
  // taken from it.
  gpu.timestamps = bits > 0;
  // Rows, fragment y, scissors and read-back all count from the top, as the shaders' y-down
  // positions do; depth runs 0 to 1.
  glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
  // GL's default alignment of 4 would round each row up: a row of three R8 texels would be taken
  // as 4 bytes instead of 3, and narrow uploads would come out slanted.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  return gpu;
}

// Immutable storage takes sized formats only. A new GpuFormat needs a case here, in pixel_type and
// in texel_bytes, and the three must agree; otherwise it falls through to the Rgba8 answer.
GLenum internal_format(GpuFormat format) {
  switch (format) {
    case GpuFormat::Rgba8: return GL_RGBA8;
    case GpuFormat::R8ui: return GL_R8UI;
    case GpuFormat::Rg8ui: return GL_RG8UI;
    case GpuFormat::R8: return GL_R8;
    case GpuFormat::R32f: return GL_R32F;
    case GpuFormat::Depth32f: return GL_DEPTH_COMPONENT32F;
  }
  return GL_RGBA8;
}

// How the bytes in client memory are laid out for an upload, as opposed to how the texture stores
// them.
struct PixelType {
  GLenum format;
  GLenum type;
};
PixelType pixel_type(GpuFormat format) {
  switch (format) {
    case GpuFormat::Rgba8: return {GL_RGBA, GL_UNSIGNED_BYTE};
    // Integer textures need the _INTEGER layouts: GL refuses an upload that pairs an integer
    // texture with plain GL_RED or GL_RG.
    case GpuFormat::R8ui: return {GL_RED_INTEGER, GL_UNSIGNED_BYTE};
    case GpuFormat::Rg8ui: return {GL_RG_INTEGER, GL_UNSIGNED_BYTE};
    case GpuFormat::R8: return {GL_RED, GL_UNSIGNED_BYTE};
    case GpuFormat::R32f: return {GL_RED, GL_FLOAT};
    case GpuFormat::Depth32f: return {GL_DEPTH_COMPONENT, GL_FLOAT};
  }
  return {GL_RGBA, GL_UNSIGNED_BYTE};
}

void label_object(GLenum identifier, GLuint name, std::string_view label) {
  if (!label.empty()) glObjectLabel(identifier, name, static_cast<GLsizei>(label.size()), label.data());
}

// Makes a texture with a single level and a size that cannot change afterwards. The layer count is
// stored as given, and the other functions tell an array from a plain texture by it: 0 means
// plain, so an array with one layer still counts as an array.
GpuTexture texture_of(GLenum target, GpuFormat format, std::uint32_t width, std::uint32_t height,
                      std::uint32_t layers, std::string_view label) {
  GLuint name = 0;
  glCreateTextures(target, 1, &name);
  if (target == GL_TEXTURE_2D_ARRAY) {
    glTextureStorage3D(name, 1, internal_format(format), static_cast<GLsizei>(width),
                       static_cast<GLsizei>(height), static_cast<GLsizei>(layers));
  } else {
    glTextureStorage2D(name, 1, internal_format(format), static_cast<GLsizei>(width), static_cast<GLsizei>(height));
  }
  // Nearest is the start for every format because integer textures cannot be sampled with a linear
  // filter: GL treats them as incomplete. set_linear_filter changes it afterwards for textures
  // that can take it.
  glTextureParameteri(name, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTextureParameteri(name, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTextureParameteri(name, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTextureParameteri(name, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  label_object(GL_TEXTURE, name, label);
  return GpuTexture{GpuObject(GpuKind::Texture, name), format, width, height, layers};
}

// The driver's log of a shader or a program, without its trailing end and line feeds.
template <class Length, class Read>
std::string driver_log(GLuint name, Length length_of, Read read) {
  // The length GL gives counts the closing zero: a log "bad\n" has length 5, and the trimming
  // below leaves "bad". A length of 0 gives an empty string without a read.
  GLint length = 0;
  length_of(name, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) read(name, length, nullptr, log.data());
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  return log;
}

// On success the caller owns the shader name and must delete it; on failure it is deleted here.
Result<GLuint> compile(GLenum stage, std::string_view text, std::string_view label) {
  GLuint shader = glCreateShader(stage);
  const GLchar* source = text.data();
  const auto length = static_cast<GLint>(text.size());
  // The length is passed along because a string_view need not end in a zero byte.
  glShaderSource(shader, 1, &source, &length);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // The log goes with the shader, so it is copied out before the delete.
    std::string log = driver_log(shader, glGetShaderiv, glGetShaderInfoLog);
    glDeleteShader(shader);
    return fail("the {} {} shader does not compile: {}", label, stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                log);
  }
  return shader;
}

}  // namespace

GpuInstance new_gpu_instance() { return {}; }

// With GpuSurface::Current the window's context must already be current on this thread. Otherwise
// a context without any window is made and left current here, owned by the returned Gpu.
Result<Gpu> request_gpu(const GpuInstance&, GpuSurface surface) {
  Gpu gpu;
  if (surface == GpuSurface::Current) return finish_opening(std::move(gpu));
  // Asked with EGL_NO_DISPLAY because this is a client extension, known before there is any
  // display. Without it the platform constant below would be refused.
  if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
    return fail("no GPU adapter: EGL offers no surfaceless platform");
  }
  gpu.context.reset(new GpuContext);
  GpuContext& context = *gpu.context;
  context.display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (context.display == EGL_NO_DISPLAY) return fail("no GPU adapter: {}", egl_error_text());
  if (!eglInitialize(context.display, nullptr, nullptr)) {
    std::string text = egl_error_text();
    context.display = EGL_NO_DISPLAY;
    return fail("no GPU adapter: {}", text);
  }
  // EGL starts each thread on OpenGL ES, so without this the context asked for below would not be
  // a desktop one.
  if (!eglBindAPI(EGL_OPENGL_API)) return fail("no GPU device: {}", egl_error_text());
  const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 4, EGL_CONTEXT_MINOR_VERSION, 5,
                               EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  // No configuration is given since nothing is ever drawn to an EGL surface from this context;
  // drawing goes to framebuffer objects.
  context.context = eglCreateContext(context.display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
  if (context.context == EGL_NO_CONTEXT) return fail("no GPU device: {}", egl_error_text());
  if (!eglMakeCurrent(context.display, EGL_NO_SURFACE, EGL_NO_SURFACE, context.context)) {
    // The error text is made before gpu is destroyed on return; the deleter's own EGL calls would
    // replace the error.
    return fail("no GPU device: {}", egl_error_text());
  }
  return finish_opening(std::move(gpu));
}

std::string adapter_text(const Gpu& gpu) { return fmt::format("{} (OpenGL)", gpu.adapter); }

// Hands the queued commands to the GPU without waiting for them, unlike wait_gpu.
void flush_gpu() { glFlush(); }

Status wait_gpu() {
  glFinish();
  // glGetError returns an error flagged by any GL call since the errors were last read, so a
  // failure here may come from a call made well before the wait.
  if (GLenum error = glGetError(); error != GL_NO_ERROR) return fail("GPU wait failed: GL error 0x{:x}", error);
  return {};
}

GpuObject& GpuObject::operator=(GpuObject&& other) noexcept {
  if (this != &other) {
    // The old name moves into a local whose destructor deletes it at the end of this block.
    // Clearing other's name below leaves a single owner, so no name is deleted twice.
    GpuObject dropped(std::move(*this));
    kind_ = other.kind_;
    name_ = other.name_;
    other.name_ = 0;
  }
  return *this;
}

// Needs the context that made the object, or one sharing with it, to be current. Name 0 marks an
// object that was moved from or never filled.
GpuObject::~GpuObject() {
  if (name_ == 0) return;
  const GLuint name = name_;
  // GL numbers each kind apart, so buffer 3 and texture 3 can both exist; a wrong kind would
  // delete somebody else's object.
  switch (kind_) {
    case GpuKind::Buffer: glDeleteBuffers(1, &name); break;
    case GpuKind::Texture: glDeleteTextures(1, &name); break;
    case GpuKind::Framebuffer: glDeleteFramebuffers(1, &name); break;
    case GpuKind::Program: glDeleteProgram(name); break;
    case GpuKind::VertexArray: glDeleteVertexArrays(1, &name); break;
    case GpuKind::Query: glDeleteQueries(1, &name); break;
    case GpuKind::Sampler: glDeleteSamplers(1, &name); break;
  }
}

// The size is fixed for good and must be above 0, as GL refuses empty storage.
GpuBuffer new_buffer(std::uint64_t bytes, GpuBufferUse use, std::string_view label) {
  GLuint name = 0;
  glCreateBuffers(1, &name);
  // The use decides what the CPU may do later: an Upload buffer takes write_buffer but cannot be
  // mapped, and a Readback buffer can be mapped for reading but refuses write_buffer.
  const GLbitfield flags = use == GpuBufferUse::Upload ? GL_DYNAMIC_STORAGE_BIT : GL_MAP_READ_BIT;
  glNamedBufferStorage(name, static_cast<GLsizeiptr>(bytes), nullptr, flags);
  label_object(GL_BUFFER, name, label);
  return GpuBuffer{GpuObject(GpuKind::Buffer, name), bytes};
}

void write_buffer(const GpuBuffer& buffer, std::uint64_t offset, std::span<const std::byte> bytes) {
  if (bytes.empty()) return;
  // The offset is tested first so that the subtraction cannot wrap. In a buffer of 256 bytes, 10
  // bytes at offset 250 fail, as only 6 are left.
  if (offset > buffer.bytes || bytes.size() > buffer.bytes - offset) fatal("a buffer write past the buffer's end");
  glNamedBufferSubData(buffer.object.name(), static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes.size()),
                       bytes.data());
}

// Has to match the layout pixel_type names: Rg8ui is two one-byte channels, so 2. write_texture
// turns its row bytes into texels with this.
std::uint32_t texel_bytes(GpuFormat format) {
  switch (format) {
    case GpuFormat::Rgba8: return 4;
    case GpuFormat::R8ui: return 1;
    case GpuFormat::Rg8ui: return 2;
    case GpuFormat::R8: return 1;
    case GpuFormat::R32f: return 4;
    case GpuFormat::Depth32f: return 4;
  }
  return 4;
}

GpuTexture new_texture(GpuFormat format, std::uint32_t width, std::uint32_t height, std::string_view label) {
  return texture_of(GL_TEXTURE_2D, format, width, height, 0, label);
}

// layers must be at least 1: GL refuses 0, and write_texture and new_target would take the result
// for a plain texture.
GpuTexture new_texture_array(GpuFormat format, std::uint32_t width, std::uint32_t height, std::uint32_t layers,
                             std::string_view label) {
  return texture_of(GL_TEXTURE_2D_ARRAY, format, width, height, layers, label);
}

void set_linear_filter(const GpuTexture& texture) {
  glTextureParameteri(texture.object.name(), GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTextureParameteri(texture.object.name(), GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

GpuObject new_linear_sampler(std::string_view label) {
  GLuint name = 0;
  glCreateSamplers(1, &name);
  // When a texture is shrunk, the nearest mip level is picked and filtered linearly within itself,
  // without mixing two levels. The range of 0 to 32 set below leaves a whole mip chain in reach.
  glSamplerParameteri(name, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glSamplerParameteri(name, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(name, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(name, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(name, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
  glSamplerParameterf(name, GL_TEXTURE_MIN_LOD, 0.0f);
  glSamplerParameterf(name, GL_TEXTURE_MAX_LOD, 32.0f);
  label_object(GL_SAMPLER, name, label);
  return GpuObject(GpuKind::Sampler, name);
}

// While bound, the sampler overrides the filter and wrap settings of whatever texture sits on this
// unit, so it also affects textures bound there later.
void bind_sampler(std::uint32_t unit, const GpuObject& sampler) { glBindSampler(unit, sampler.name()); }

void write_texture(const GpuTexture& texture, const GpuRegion& region, std::span<const std::uint8_t> bytes,
                   std::uint32_t row_bytes) {
  // Leaving early also keeps height - 1 in the check below from wrapping at height 0.
  if (region.width == 0 || region.height == 0) return;
  const std::uint32_t texel = texel_bytes(texture.format);
  // The last row needs no padding. A 3 by 2 Rgba8 region with 16-byte rows needs 16 * 1 + 3 * 4 =
  // 28 bytes, not 32. The row size must be a whole number of texels because GL takes the row
  // length in texels, here 16 / 4 = 4.
  if (row_bytes % texel != 0 || row_bytes < region.width * texel ||
      bytes.size() < std::uint64_t{row_bytes} * (region.height - 1) + std::uint64_t{region.width} * texel) {
    fatal("a texture write with too few bytes");
  }
  const PixelType pixels = pixel_type(texture.format);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(row_bytes / texel));
  if (texture.layers > 0) {
    glTextureSubImage3D(texture.object.name(), 0, static_cast<GLint>(region.x), static_cast<GLint>(region.y),
                        static_cast<GLint>(region.layer), static_cast<GLsizei>(region.width),
                        static_cast<GLsizei>(region.height), 1, pixels.format, pixels.type, bytes.data());
  } else {
    glTextureSubImage2D(texture.object.name(), 0, static_cast<GLint>(region.x), static_cast<GLint>(region.y),
                        static_cast<GLsizei>(region.width), static_cast<GLsizei>(region.height), pixels.format,
                        pixels.type, bytes.data());
  }
  // Back to 0, which means rows as wide as the region, so that no other upload inherits this
  // stride.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

GpuTarget new_target(const GpuTexture& texture) {
  GLuint name = 0;
  glCreateFramebuffers(1, &name);
  if (texture.layers > 0) {
    // Of an array texture only layer 0 is attached; drawing into the target never reaches the
    // others.
    glNamedFramebufferTextureLayer(name, GL_COLOR_ATTACHMENT0, texture.object.name(), 0, 0);
  } else {
    glNamedFramebufferTexture(name, GL_COLOR_ATTACHMENT0, texture.object.name(), 0);
  }
  if (glCheckNamedFramebufferStatus(name, GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    fatal("a render target the GPU does not take");
  }
  // The target keeps the texture's name as a plain number and does not own it, so the texture must
  // live as long as the target is used. copy_rect copies straight from that name.
  return GpuTarget{GpuObject(GpuKind::Framebuffer, name), texture.width, texture.height, texture.object.name(),
                   texture.format, texture.layers > 0};
}

// Checks the framebuffer twice, first with colour alone and then with depth, since the depth
// texture's format can make a complete one incomplete.
GpuTarget new_target(const GpuTexture& texture, const GpuTexture& depth) {
  GpuTarget target = new_target(texture);
  glNamedFramebufferTexture(target.object.name(), GL_DEPTH_ATTACHMENT, depth.object.name(), 0);
  if (glCheckNamedFramebufferStatus(target.object.name(), GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    fatal("a render target the GPU does not take");
  }
  return target;
}

Result<GpuObject> new_program(std::string_view vertex_text, std::string_view fragment_text, std::string_view label) {
  auto vertex = compile(GL_VERTEX_SHADER, vertex_text, label);
  if (!vertex) return std::unexpected(vertex.error());
  auto fragment = compile(GL_FRAGMENT_SHADER, fragment_text, label);
  if (!fragment) {
    // compile hands back bare names, so the vertex shader has to be deleted by hand on this path.
    glDeleteShader(*vertex);
    return std::unexpected(fragment.error());
  }
  GpuObject program(GpuKind::Program, glCreateProgram());
  glAttachShader(program.name(), *vertex);
  glAttachShader(program.name(), *fragment);
  glLinkProgram(program.name());
  // A shader that is still attached is only marked by this and goes when the program goes, so
  // nothing else has to remember the two names, whether the link worked or not.
  glDeleteShader(*vertex);
  glDeleteShader(*fragment);
  GLint ok = 0;
  glGetProgramiv(program.name(), GL_LINK_STATUS, &ok);
  if (!ok) {
    // The log is read while the program is alive; its GpuObject deletes it on return.
    return fail("the {} program does not link: {}", label,
                driver_log(program.name(), glGetProgramiv, glGetProgramInfoLog));
  }
  label_object(GL_PROGRAM, program.name(), label);
  return program;
}

namespace {
// Describes vertex data without naming a buffer: every attribute reads from binding 0, and
// bind_instances puts a buffer there later. A divisor of 1 steps the attributes once an instance,
// 0 once a vertex.
GpuObject attribute_layout(std::span<const GpuAttribute> attributes, GLuint divisor) {
  GLuint name = 0;
  glCreateVertexArrays(1, &name);
  for (const GpuAttribute& attribute : attributes) {
    glEnableVertexArrayAttrib(name, attribute.location);
    if (attribute.type == GpuAttributeType::U32) {
      glVertexArrayAttribIFormat(name, attribute.location, static_cast<GLint>(attribute.components),
                                 GL_UNSIGNED_INT, attribute.offset);
    } else {
      glVertexArrayAttribFormat(name, attribute.location, static_cast<GLint>(attribute.components), GL_FLOAT,
                                GL_FALSE, attribute.offset);
    }
    glVertexArrayAttribBinding(name, attribute.location, 0);
  }
  glVertexArrayBindingDivisor(name, 0, divisor);
  return GpuObject(GpuKind::VertexArray, name);
}
}  // namespace

GpuObject new_instance_layout(std::span<const GpuAttribute> attributes) { return attribute_layout(attributes, 1); }

GpuObject new_vertex_layout(std::span<const GpuAttribute> attributes) { return attribute_layout(attributes, 0); }

// The core profile refuses to draw with no vertex array bound, even when the shader reads no
// attributes; this one serves such draws through bind_layout.
GpuObject new_empty_layout() {
  GLuint name = 0;
  glCreateVertexArrays(1, &name);
  return GpuObject(GpuKind::VertexArray, name);
}

// Turns off what an earlier pass may have left on, so set_blend, set_scissor and set_depth_greater
// must come after it. Nothing is cleared: the old contents stay until a clear or a draw replaces
// them.
void begin_pass(const GpuTarget& target) {
  glBindFramebuffer(GL_FRAMEBUFFER, target.object.name());
  glViewport(0, 0, static_cast<GLsizei>(target.width), static_cast<GLsizei>(target.height));
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
}

// A clear obeys the scissor, so with set_scissor in force only that rectangle is cleared.
void clear_colour(const GpuTarget& target, float r, float g, float b, float a) {
  const GLfloat value[4] = {r, g, b, a};
  glClearNamedFramebufferfv(target.object.name(), GL_COLOR, 0, value);
}

// For targets with an unsigned integer format only; a float clear of those, or this one on a
// colour target, has no defined result. The value goes to the first channel and the second gets 0.
void clear_uint(const GpuTarget& target, std::uint32_t value) {
  const GLuint values[4] = {value, 0, 0, 0};
  glClearNamedFramebufferuiv(target.object.name(), GL_COLOR, 0, values);
}

void clear_depth(const GpuTarget& target, float value) {
  // The depth clear is dropped silently while depth writes are masked.
  glDepthMask(GL_TRUE);
  glClearNamedFramebufferfv(target.object.name(), GL_DEPTH, 0, &value);
}

// The larger depth wins, so the buffer is cleared to the far value, the small end. After a clear
// to 0, a fragment at 0.3 is kept, a later one at 0.2 is not, and one at exactly 0 never passes.
// Switching the test off stops depth writes as well.
void set_depth_greater(bool on) {
  if (!on) {
    glDisable(GL_DEPTH_TEST);
    return;
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_GREATER);
  glDepthMask(GL_TRUE);
}

void set_blend(GpuBlend blend) {
  if (blend == GpuBlend::None) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Expects colours already multiplied by their alpha. Half-transparent red (0.5, 0, 0, 0.5) over
  // opaque blue (0, 0, 1, 1) gives (0.5, 0, 0.5, 1).
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// No rectangle means the whole target. Width and height must not be negative: GL refuses the call
// and the previous rectangle stays in force.
void set_scissor(std::optional<GpuRect> rect) {
  if (!rect) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  glScissor(rect->x, rect->y, rect->width, rect->height);
}

void use_program(const GpuObject& program) { glUseProgram(program.name()); }

// A size of 0 means the rest of the buffer: 1024 bytes bound from offset 256 gives 768. The offset
// must be a multiple of the driver's uniform offset alignment, and must stay below the buffer's
// size.
void bind_uniform(std::uint32_t binding, const GpuBuffer& buffer, std::uint64_t offset, std::uint64_t bytes) {
  glBindBufferRange(GL_UNIFORM_BUFFER, binding, buffer.object.name(), static_cast<GLintptr>(offset),
                    static_cast<GLsizeiptr>(bytes ? bytes : buffer.bytes - offset));
}

// Takes sizes as bind_uniform does, but the storage binding points are numbered apart, and the
// offset follows the driver's storage alignment.
void bind_storage(std::uint32_t binding, const GpuBuffer& buffer, std::uint64_t offset, std::uint64_t bytes) {
  glBindBufferRange(GL_SHADER_STORAGE_BUFFER, binding, buffer.object.name(), static_cast<GLintptr>(offset),
                    static_cast<GLsizeiptr>(bytes ? bytes : buffer.bytes - offset));
}

void bind_texture(std::uint32_t unit, const GpuTexture& texture) { glBindTextureUnit(unit, texture.object.name()); }

// The layout object remembers the buffer and stride, so a layout used with several buffers has to
// be bound through here before each change of buffer.
void bind_instances(const GpuObject& layout, const GpuBuffer& buffer, std::uint32_t stride) {
  glVertexArrayVertexBuffer(layout.name(), 0, buffer.object.name(), 0, static_cast<GLsizei>(stride));
  glBindVertexArray(layout.name());
}

void bind_layout(const GpuObject& layout) { glBindVertexArray(layout.name()); }

void draw(std::uint32_t vertices, std::uint32_t first_instance, std::uint32_t instances) {
  if (instances == 0) return;
  // first_instance moves where attributes with a divisor of 1 start in the buffer. gl_InstanceID
  // still counts from 0, so a shader that indexes by it does not see the shift.
  glDrawArraysInstancedBaseInstance(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices), static_cast<GLsizei>(instances),
                                    first_instance);
}

GpuObject new_timestamp_query() {
  GLuint name = 0;
  glCreateQueries(GL_TIMESTAMP, 1, &name);
  return GpuObject(GpuKind::Query, name);
}

// The time is taken when the GPU has finished the commands queued before this one, not when the
// call is made.
void write_timestamp(const GpuObject& query) { glQueryCounter(query.name(), GL_TIMESTAMP); }

// Never waits: asking for a result that is not ready would block until the GPU gets there, so an
// empty answer means ask again later. The value is in nanoseconds.
std::optional<std::uint64_t> read_timestamp(const GpuObject& query) {
  GLint ready = 0;
  glGetQueryObjectiv(query.name(), GL_QUERY_RESULT_AVAILABLE, &ready);
  if (!ready) return std::nullopt;
  GLuint64 value = 0;
  glGetQueryObjectui64v(query.name(), GL_QUERY_RESULT, &value);
  return value;
}

// Waits for the GPU, unlike start_read_back. The texture goes into the buffer in padded rows, and
// the padding is dropped on the way into pixels. At 3 by 2 with 16-byte rows the buffer needs 32
// bytes and pixels 24.
Status read_back(const GpuTexture& texture, const GpuBuffer& readback, std::uint32_t padded_row_bytes,
                 std::span<std::uint8_t> pixels) {
  const std::uint64_t row = std::uint64_t{texture.width} * 4;
  const std::uint64_t total = std::uint64_t{texture.height} * padded_row_bytes;
  if (texture.format != GpuFormat::Rgba8 || padded_row_bytes < row || padded_row_bytes % 4 != 0 ||
      readback.bytes < total || pixels.size() < row * texture.height) {
    fatal("a read-back into buffers of the wrong size");
  }
  glBindBuffer(GL_PIXEL_PACK_BUFFER, readback.object.name());
  glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(padded_row_bytes / 4));
  // With a pack buffer bound, the last argument is an offset into it, so the null pointer means
  // its start.
  glGetTextureImage(texture.object.name(), 0, GL_RGBA, GL_UNSIGNED_BYTE, static_cast<GLsizei>(total), nullptr);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  // Left bound, it would make the next glReadPixels in read_frame_rect take its memory address for
  // an offset into this buffer.
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  if (auto waited = wait_gpu(); !waited) return waited;
  const std::optional<std::span<const std::uint8_t>> mapped = map_read_back(readback);
  if (!mapped) return fail("readback failed: GL error 0x{:x}", glGetError());
  pack_read_rows(*mapped, padded_row_bytes, texture.width, texture.height, pixels);
  unmap_read_back(readback);
  return {};
}

// Works as GpuObject's does: the old fence is deleted when the local goes, and other is left with
// none.
GpuFence& GpuFence::operator=(GpuFence&& other) noexcept {
  if (this != &other) {
    GpuFence dropped(std::move(*this));
    sync_ = std::exchange(other.sync_, nullptr);
  }
  return *this;
}

GpuFence::~GpuFence() {
  if (sync_) glDeleteSync(static_cast<GLsync>(sync_));
}

Result<GpuReader> new_gpu_reader(const Gpu&) {
  // The first copy sets up the driver's read path (some build a shader for it): made here, no frame
  // waits for it.
  const GpuTexture texels = new_texture(GpuFormat::Rgba8, 3, 3, "read-back");
  const GpuBuffer into = new_buffer(3 * 3 * 4, GpuBufferUse::Readback, "read-back");
  GpuReader reader;
  (void)start_read_back(reader, texels, into);
  return reader;
}

// Returns before the copy is done. The caller polls the fence with poll_fence, and once it has
// passed reads the bytes through map_read_back and unmap_read_back.
GpuFence start_read_back(const GpuReader& reader, const GpuTexture& texture, const GpuBuffer& readback) {
  start_read_back_rows(reader, texture, readback, 0, texture.height);
  return fence_read_back(reader);
}

// Lets a picture be read in several pieces: each lands at its own place in the one buffer, and a
// single fence_read_back after the last piece covers them all.
void start_read_back_rows(const GpuReader&, const GpuTexture& texture, const GpuBuffer& readback,
                          std::uint32_t first_row, std::uint32_t rows) {
  const std::uint64_t row = std::uint64_t{texture.width} * 4;
  // Written as a subtraction so that a huge row count cannot wrap: at height 100, 20 rows from row
  // 90 fail, since 20 > 10. The buffer must hold the whole picture even if few rows are read.
  if (texture.format != GpuFormat::Rgba8 || first_row > texture.height || rows > texture.height - first_row ||
      readback.bytes < row * texture.height) {
    fatal("a read-back into buffers of the wrong size");
  }
  if (rows == 0) return;
  // A pixel-pack read takes the texture as it stands at this point of the queue, whatever is drawn
  // into it after. On a GPU it is a copy the GPU does later; on a software rasteriser the texture is
  // plain memory, copied here once its drawing is done (behind the present, it is), a memcpy where a
  // draw or a dispatch writing each texel would shade the whole frame on this thread.
  glBindBuffer(GL_PIXEL_PACK_BUFFER, readback.object.name());
  // Rows are packed tightly, which depends on the pack row length being 0. For a texture 3 wide,
  // row 2 starts at byte 12 * 2 = 24; that offset is passed in the place of a pointer.
  glGetTextureSubImage(texture.object.name(), 0, 0, static_cast<GLint>(first_row), 0,
                       static_cast<GLsizei>(texture.width), static_cast<GLsizei>(rows), 1, GL_RGBA, GL_UNSIGNED_BYTE,
                       static_cast<GLsizei>(row * rows),
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(row * first_row)));
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
}

GpuFence fence_read_back(const GpuReader&) {
  GpuFence fence(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
  glFlush();  // the work starts now, not at the next present
  return fence;
}

// The timeout of 0 makes this a question rather than a wait. An empty fence, such as one GL failed
// to make or one moved from, reports Failed, so a caller does not poll it for ever.
GpuFenceState poll_fence(const GpuFence& fence) {
  if (!fence.sync()) return GpuFenceState::Failed;
  switch (glClientWaitSync(static_cast<GLsync>(fence.sync()), GL_SYNC_FLUSH_COMMANDS_BIT, 0)) {
    case GL_ALREADY_SIGNALED:
    case GL_CONDITION_SATISFIED: return GpuFenceState::Passed;
    case GL_TIMEOUT_EXPIRED: return GpuFenceState::Waiting;
    default: return GpuFenceState::Failed;
  }
}

// The buffer must be one made for Readback. Mapped before its fence has passed, it makes the
// driver wait for the copy. The span is good only until unmap_read_back, which must come before
// the buffer is read into again.
std::optional<std::span<const std::uint8_t>> map_read_back(const GpuBuffer& readback) {
  const auto* mapped = static_cast<const std::uint8_t*>(glMapNamedBufferRange(
      readback.object.name(), 0, static_cast<GLsizeiptr>(readback.bytes), GL_MAP_READ_BIT));
  if (!mapped) return std::nullopt;
  return std::span<const std::uint8_t>(mapped, readback.bytes);
}

void unmap_read_back(const GpuBuffer& readback) { glUnmapNamedBuffer(readback.object.name()); }

// Copies the first width * 4 bytes of each row and skips the rest. With width 3 and 16-byte rows,
// row 1 is taken from byte 16 and put at byte 12.
void pack_read_rows(std::span<const std::uint8_t> padded, std::uint32_t padded_row_bytes, std::uint32_t width,
                    std::uint32_t height, std::span<std::uint8_t> pixels) {
  const std::uint64_t row = std::uint64_t{width} * 4;
  if (padded_row_bytes < row || padded.size() < std::uint64_t{padded_row_bytes} * height ||
      pixels.size() < row * height) {
    fatal("a read-back into buffers of the wrong size");
  }
  for (std::uint64_t r = 0; r < height; ++r) std::memcpy(pixels.data() + r * row, padded.data() + r * padded_row_bytes, row);
}

}  // namespace kelvane

namespace kelvane {

// Copies a rectangle to the same position in another target, at the same size. For array textures
// this is layer 0 on both sides, the layer their targets draw to.
void copy_rect(const GpuTarget& from, const GpuTarget& to, const GpuRect& rect) {
  if (rect.width <= 0 || rect.height <= 0) return;
  // Texture to texture is a plain copy of rows; llvmpipe draws a blit between framebuffers through
  // its blitter, tens of microseconds of state saved and restored even for a few pixels.
  if (from.colour != 0 && to.colour != 0 && from.format == to.format) {
    // Unlike a blit, the copy takes no rectangle reaching past either texture: it is clipped here.
    const std::int64_t x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
    // Added in 64 bits so that x plus width cannot overflow. A rectangle at x = -5, 20 wide,
    // between textures 10 and 12 wide runs from 0 to min(15, 10) = 10.
    const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{rect.x} + rect.width, std::min(from.width, to.width));
    const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{rect.y} + rect.height, std::min(from.height, to.height));
    if (x1 <= x0 || y1 <= y0) return;
    glCopyImageSubData(from.colour, from.layered ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D, 0, GLint(x0), GLint(y0), 0,
                       to.colour, to.layered ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D, 0, GLint(x0), GLint(y0), 0,
                       GLsizei(x1 - x0), GLsizei(y1 - y0), 1);
    return;
  }
  // The scissor would clip the copy, and a clipped blit is drawn rather than copied.
  glDisable(GL_SCISSOR_TEST);
  // Reached when the formats differ or a target has no texture name; the blit converts between
  // colour formats. The scissor stays off after it, so a pass that goes on drawing must set it
  // again.
  glBlitNamedFramebuffer(from.object.name(), to.object.name(), rect.x, rect.y, rect.x + rect.width,
                         rect.y + rect.height, rect.x, rect.y, rect.x + rect.width, rect.y + rect.height,
                         GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// Copies the frame to the window, stretched when the sizes differ. It does not swap the window's
// buffers; that is left to the caller.
void present(const GpuTarget& frame, std::uint32_t width, std::uint32_t height) {
  // A scissor left on by the last pass would clip the copy.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // The target's y runs from height down to 0 because the window's rows count from the bottom
  // while the frame's first row is its top. Equal sizes copy texel for texel; others are smoothed.
  glBlitNamedFramebuffer(frame.object.name(), 0, 0, 0, GLint(frame.width), GLint(frame.height), 0, GLint(height),
                         GLint(width), 0, GL_COLOR_BUFFER_BIT,
                         frame.width == width && frame.height == height ? GL_NEAREST : GL_LINEAR);
}

}  // namespace kelvane

namespace kelvane {

// into is a whole picture row_pixels wide, and the rectangle lands at its own position in it,
// leaving the pixels around it alone. Waits for the drawing so far, and gives the first and third
// channels swapped from the frame's order.
void read_frame_rect(const GpuTarget& frame, const GpuRect& rect, std::span<std::uint8_t> into,
                     std::uint32_t row_pixels) {
  if (rect.width <= 0 || rect.height <= 0) return;
  // The byte just past the rectangle's last pixel. For x 2, y 1, 3 by 2 pixels in rows of 10: (1 +
  // 2 - 1) * 40 + 5 * 4 = 100. The first pixel is then at (10 + 2) * 4 = 48.
  const std::uint64_t end = (std::uint64_t(rect.y) + std::uint64_t(rect.height) - 1) * row_pixels * 4 +
                            (std::uint64_t(rect.x) + std::uint64_t(rect.width)) * 4;
  // Negative positions turn into huge unsigned numbers in the sum and could wrap back into range,
  // so they are tested by themselves.
  if (rect.x < 0 || rect.y < 0 || end > into.size()) fatal("a frame read past the picture's end");
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.object.name());
  // Makes GL step a full picture row between the rectangle's rows, instead of packing them
  // together.
  glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(row_pixels));
  const std::size_t at = (std::size_t(rect.y) * row_pixels + std::size_t(rect.x)) * 4;
  // Read in the frame's own channel order, a plain copy: asked for in another, the driver first
  // draws the rectangle into a texture of that order and waits for it. The swap here costs less.
  glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, into.data() + at);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // The first and third bytes of each pixel trade places, four whole pixels a step: the compiler
  // leaves a pixel-a-step loop unvectorised, and a whole frame's swap then costs the frame a third
  // of what its read does.
  static_assert(std::endian::native == std::endian::little, "the swap below takes the first byte as the lowest");
  using FourPixels = std::uint32_t __attribute__((vector_size(16)));
  // Takes one pixel or a vector of four alike. 0x44332211 keeps 0x44002200, gains 0x33 at the
  // bottom and 0x110000 above, and becomes 0x44112233.
  const auto swap = [](auto p) { return (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16); };
  // The sizes are held apart: the rows written could otherwise be the rectangle they were read from.
  const std::size_t width = std::size_t(rect.width), height = std::size_t(rect.height);
  for (std::size_t y = 0; y < height; ++y) {
    std::uint8_t* row = into.data() + at + y * row_pixels * 4;
    std::size_t x = 0;
    for (; x + 4 <= width; x += 4) {
      FourPixels p;
      // Copied in and out because a row may start at any multiple of 4 bytes, while the vector
      // type expects 16-byte alignment.
      std::memcpy(&p, row + x * 4, sizeof p);
      p = swap(p);
      std::memcpy(row + x * 4, &p, sizeof p);
    }
    // Finishes what does not fill a step of four: at width 10 the loop above does pixels 0 to 7
    // and this one does 8 and 9. A vector step here would swap pixels outside the rectangle.
    for (; x < width; ++x) {
      std::uint32_t p = 0;
      std::memcpy(&p, row + x * 4, 4);
      p = swap(p);
      std::memcpy(row + x * 4, &p, 4);
    }
  }
}

}  // namespace kelvane
