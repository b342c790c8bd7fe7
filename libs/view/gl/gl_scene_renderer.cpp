/*
 * Turns one view's frame of scene data into a finished 2D texture and gives back its GL name. A
 * render saves the caller's GL state, takes in decoded pictures and stops early if the view's last
 * drawn frame compares equal; otherwise it fits the targets, brings the buffers to the scene's
 * revision and draws, in that order. Drawing runs the plan's steps into multisampled colour and
 * depth, then a second pass averages the samples into the shown texture and lays the grid under
 * them. Programs, uniform buffers, hole shapes and pictures are shared between views, while
 * targets and scene buffers belong to one view. Vertices are packed as they are uploaded, so the
 * packed structs, the pack functions and the attribute layouts must change together.
 */
#include "view/gl/gl_scene_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>
#include <tuple>

#include "view/drawn_area.h"
#include "view/hole_shape.h"

namespace velk {

namespace {

// The view's backdrop; the scene is drawn over it at alpha 0, so that its samples' alpha is what
// they cover.
constexpr float clear_colour[4] = {0.1333f, 0.1569f, 0.1843f, 0.0f};
// The backdrop as the 8-bit samples hold it, as the picture's program reads them.
const std::array<float, 4> stored_clear_colour = [] {
  // Rounds each channel as an 8-bit target does: 0.1333 * 255 is 33.99, stored as 34 and read back
  // as 34 / 255 = 0.13333. Using the unrounded value in its place would let untouched pixels
  // differ slightly from those whose samples are read.
  std::array<float, 4> c{};
  for (int k = 0; k < 4; ++k) c[k] = float(std::lround(clear_colour[k] * 255)) / 255.0f;
  return c;
}();

// The GL state the toolkit's own drawing relies on, saved before a view draws and put back after.
class SavedGlState {
 public:
  // Reads the bindings in the caller's context and leaves texture unit 0 active, which the texture
  // uploads and binds that follow count on.
  SavedGlState() {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw_fbo_);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_fbo_);
    glGetIntegerv(GL_VIEWPORT, viewport_);
    glGetIntegerv(GL_SCISSOR_BOX, scissor_);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao_);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &array_buffer_);
    // The active unit is read before the two switches below, or the caller's own choice would be
    // lost.
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active_texture_);
    glActiveTexture(GL_TEXTURE0 + gl::hole_texture_unit);
    glGetIntegerv(GL_TEXTURE_BINDING_BUFFER, &hole_texture_);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture_);
    glGetIntegerv(GL_SAMPLER_BINDING, &sampler_);
    glGetIntegerv(GL_UNIFORM_BUFFER_BINDING, &uniform_buffer_);
    glGetIntegerv(GL_DEPTH_FUNC, &depth_func_);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depth_mask_);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear_);
    glGetIntegerv(GL_BLEND_SRC_RGB, &blend_[0]);
    glGetIntegerv(GL_BLEND_DST_RGB, &blend_[1]);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blend_[2]);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blend_[3]);
    // Slot k holds the state of capabilities_[k]; the destructor walks the same order.
    for (int k = 0; k < 5; ++k) enabled_[k] = glIsEnabled(capabilities_[k]);
  }
  // Runs when render() returns, on the early return for an unchanged frame as well.
  ~SavedGlState() {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(draw_fbo_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read_fbo_));
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    glScissor(scissor_[0], scissor_[1], scissor_[2], scissor_[3]);
    glUseProgram(GLuint(program_));
    // The index buffer binding is part of the vertex array, so putting the vertex array back
    // brings its index buffer with it.
    glBindVertexArray(GLuint(vao_));
    glBindBuffer(GL_ARRAY_BUFFER, GLuint(array_buffer_));
    // Binds to whichever unit is active, so the drawing code has to leave unit 0 active; the
    // caller's unit is selected again only after both textures are back.
    glBindTexture(GL_TEXTURE_2D, GLuint(texture_));
    glBindSampler(0, GLuint(sampler_));
    glActiveTexture(GL_TEXTURE0 + gl::hole_texture_unit);
    glBindTexture(GL_TEXTURE_BUFFER, GLuint(hole_texture_));
    glActiveTexture(GLenum(active_texture_));
    glBindBuffer(GL_UNIFORM_BUFFER, GLuint(uniform_buffer_));
    glDepthFunc(GLenum(depth_func_));
    glDepthMask(depth_mask_);
    glClearColor(clear_[0], clear_[1], clear_[2], clear_[3]);
    glBlendFuncSeparate(GLenum(blend_[0]), GLenum(blend_[1]), GLenum(blend_[2]), GLenum(blend_[3]));
    for (int k = 0; k < 5; ++k) enabled_[k] ? glEnable(capabilities_[k]) : glDisable(capabilities_[k]);
  }
  // A copy would put the state back a second time, at a moment when other drawing may have changed
  // it.
  SavedGlState(const SavedGlState&) = delete;
  SavedGlState& operator=(const SavedGlState&) = delete;

 private:
  // A capability added here also needs the size of enabled_ and the bounds of both loops changed
  // from 5.
  static constexpr GLenum capabilities_[5] = {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_SCISSOR_TEST, GL_MULTISAMPLE};
  GLint draw_fbo_ = 0, read_fbo_ = 0, viewport_[4]{}, scissor_[4]{}, program_ = 0, vao_ = 0, array_buffer_ = 0, active_texture_ = 0;
  GLint texture_ = 0, hole_texture_ = 0, sampler_ = 0, uniform_buffer_ = 0, depth_func_ = 0, blend_[4]{};
  GLboolean depth_mask_ = GL_TRUE;
  GLboolean enabled_[5]{};
  GLfloat clear_[4]{};
};

// What the GPU keeps of a vertex, a third smaller than the scene's: the normal as three signed
// 16-bit fractions of its direction (the shader uses only that), the colour in 8 bits a channel
// (the picture has no more). Lines keep their point and colour only.
struct GpuFaceVertex {
  // 12 bytes of position, 8 of normal, 4 of colour and 8 of picture coordinates make 32. The
  // fourth normal value is padding that keeps what follows on a 4-byte boundary.
  Float3 pos;
  std::int16_t normal[4];
  std::uint8_t colour[4];
  std::array<float, 2> uv;
};
// The size is also the stride of the attributes and the unit of every buffer offset, so padding
// slipped in by a new field should stop the build here.
static_assert(sizeof(GpuFaceVertex) == 32);
struct GpuLineVertex {
  // 12 bytes of position and three groups of 4 make 24; the fourth value of each direction is
  // padding.
  Float3 pos;
  std::uint8_t colour[4];
  // A part edge's two faces' outward normals as signed 8-bit fractions; zero for other lines.
  std::int8_t face_a[4];
  std::int8_t face_b[4];
};
static_assert(sizeof(GpuLineVertex) == 24);

// Clamps before scaling, since a channel above 1 would wrap in the cast: 1.2 * 255 is 306, which
// would become 50 in 8 bits and not 255. A channel of 0.5 gives 127.5 and is stored as 128.
void pack_colour(const Float4& c, std::uint8_t (&out)[4]) {
  for (int k = 0; k < 4; ++k) out[k] = std::uint8_t(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255));
}
template <class Gpu>
Gpu pack(const SceneVertex& v);
template <>
GpuFaceVertex pack(const SceneVertex& v) {
  // The normal starts at zero and stays so when the scene's normal has no length, which avoids a
  // division by zero.
  GpuFaceVertex g{v.pos, {0, 0, 0, 0}, {}, v.uv};
  // The length is divided out, so a normal of (0, 0, 2) is stored as (0, 0, 32767), the same as
  // (0, 0, 1).
  const float length = std::sqrt(v.normal[0] * v.normal[0] + v.normal[1] * v.normal[1] + v.normal[2] * v.normal[2]);
  if (length > 0)
    for (int k = 0; k < 3; ++k) g.normal[k] = std::int16_t(std::lround(std::clamp(v.normal[k] / length, -1.0f, 1.0f) * 32767));
  pack_colour(v.color, g.colour);
  return g;
}
// Scales a direction to length 1 and then to 127: (0, 3, 4) has length 5 and becomes (0, 76, 102).
// A zero vector stays zero. The clamp keeps a quotient rounded to just above 1 within range.
void pack_direction(const Float3& n, std::int8_t (&out)[4]) {
  const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  for (int k = 0; k < 3; ++k) out[k] = length > 0 ? std::int8_t(std::lround(std::clamp(n[k] / length, -1.0f, 1.0f) * 127)) : 0;
  out[3] = 0;
}
template <>
GpuLineVertex pack(const SceneVertex& v) {
  GpuLineVertex g{v.pos, {}, {}, {}};
  pack_colour(v.color, g.colour);
  // For a line, the normal carries the first face's direction and uv the second one's in folded
  // form. A zero normal means that the line has no faces, so its uv is not unfolded and both
  // directions are stored as zero.
  const bool faces = v.normal != Float3{0, 0, 0};
  pack_direction(v.normal, g.face_a);
  pack_direction(faces ? unfold_direction(v.uv) : Float3{0, 0, 0}, g.face_b);
  return g;
}

// Records the layout in the bound vertex array, taking the buffer bound to GL_ARRAY_BUFFER at that
// moment as the source. Both must be bound before the call. The integer attributes are normalised,
// so the shader receives fractions and not raw counts.
void set_face_layout() {
  constexpr GLsizei stride = sizeof(GpuFaceVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuFaceVertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_SHORT, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuFaceVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuFaceVertex, colour)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuFaceVertex, uv)));
}

// Same rules as for the faces. Locations 0 and 2 carry position and colour in both layouts, but
// location 1 holds the first face's direction here, and location 4 the second one's.
void set_line_layout() {
  constexpr GLsizei stride = sizeof(GpuLineVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuLineVertex, pos)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuLineVertex, colour)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuLineVertex, face_a)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 3, GL_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuLineVertex, face_b)));
}

// Vertices packed and written from vertex `first` on, a share at a time, so that no packed copy of
// a large list is held beside it.
template <class Gpu>
void write_packed(GLuint buffer, std::uint32_t first, std::span<const SceneVertex> vertices) {
  // A share is 16384 vertices: a list of 40000 goes up as 16384, 16384 and 7232.
  constexpr std::size_t share = 1 << 14;
  std::vector<Gpu> packed;
  // Room for the largest share is reserved once, and clear() keeps it, so the loop does not
  // allocate again.
  packed.reserve(std::min(share, vertices.size()));
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  for (std::size_t from = 0; from < vertices.size(); from += share) {
    packed.clear();
    for (std::size_t k = from; k < std::min(from + share, vertices.size()); ++k) packed.push_back(pack<Gpu>(vertices[k]));
    // The offset counts in packed vertices, not scene vertices: with first = 0, the second share
    // of faces starts at byte 16384 * 32 = 524288. The buffer must already be large enough, as
    // this call cannot grow it.
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr((first + from) * sizeof(Gpu)), GLsizeiptr(packed.size() * sizeof(Gpu)), packed.data());
  }
}
template <class Gpu>
void fill_packed(GLuint buffer, const std::vector<SceneVertex>& vertices) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  // Allocates without data, then lets write_packed fill it in shares. An empty list still gets
  // room for one vertex, so the buffer has storage for the attributes to point at.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(std::max<std::size_t>(vertices.size(), 1) * sizeof(Gpu)), nullptr, GL_STATIC_DRAW);
  write_packed<Gpu>(buffer, 0, vertices);
}

template <class T>
void fill_buffer(GLenum target, GLuint buffer, const std::vector<T>& list) {
  // For GL_ELEMENT_ARRAY_BUFFER the binding below is stored in the current vertex array, so
  // callers bind the right one first.
  const std::span<const std::byte> bytes = scene_buffer_bytes(list);
  glBindBuffer(target, buffer);
  glBufferData(target, GLsizeiptr(bytes.size()), bytes.data(), GL_STATIC_DRAW);
}

// A picture texture: 8 bits per channel without sRGB decoding, one level, rows as the picture
// gives them; the sampler decides repeat and filtering.
GLuint upload_material_texture(std::uint32_t width, std::uint32_t height, const std::uint8_t* rgba) {
  // Leaves the new texture bound to the active unit; callers put the previous binding back or rely
  // on the saved state.
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // With level 0 named as the last one, the texture is complete without mipmaps, whatever filter
  // reads it.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  // The unpack settings are context-wide and other code may have changed them; these two say that
  // rows follow each other without gaps.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(width), GLsizei(height), 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return texture;
}

struct PipelineState {
  bool blend, depth_write;
  GLenum depth_func;
};

// Blending, depth writing and depth test for one plan step. Faces that write depth are also the
// ones whose far sides may be culled, as draw() passes depth_write on as `hiding`.
PipelineState pipeline_state(Pipeline pipeline) {
  switch (pipeline) {
    case Pipeline::Grid: return {true, true, GL_LEQUAL};
    case Pipeline::OpaqueFaces: return {false, true, GL_LEQUAL};
    // Passes whatever the depth holds and leaves it alone, so each transparent face blends with
    // what is already there, in the order it is drawn.
    case Pipeline::TransparentFaces: return {true, false, GL_ALWAYS};
    // Lines are opaque: blending them would give the same pixels, reading each one first.
    case Pipeline::Lines: return {false, false, GL_LEQUAL};
    // Passes only where something nearer is already in the depth buffer, so these lines show
    // nothing unless a depth-writing step came before them in the plan.
    case Pipeline::HiddenLines: return {false, false, GL_GREATER};
    case Pipeline::LinesOnTop: return {false, false, GL_ALWAYS};
  }
  return {true, false, GL_ALWAYS};
}

}  // namespace

Result<std::unique_ptr<GlSceneRenderer>> GlSceneRenderer::create() {
  // epoxy gives the version as ten times the major plus the minor number, so 3.3 is 33. This comes
  // first because the calls after it need that version.
  if (epoxy_gl_version() < 33)
    return std::unexpected(std::string("OpenGL 3.3 is not available"));
  Result<gl::ScenePrograms> programs = gl::make_scene_programs();
  if (!programs) return std::unexpected(programs.error());
  auto r = std::unique_ptr<GlSceneRenderer>(new GlSceneRenderer);
  r->programs_ = *programs;
  GLint max_samples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
  // At most 4 samples, and fewer where the GPU allows fewer: a limit of 8 gives 4, a limit of 2
  // gives 2.
  r->samples_ = std::clamp(max_samples, 1, 4);
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &r->max_texture_size_);

  GLint previous_texture = 0, previous_uniform = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous_texture);
  glGetIntegerv(GL_UNIFORM_BUFFER_BINDING, &previous_uniform);
  glGenBuffers(1, &r->scene_block_);
  glBindBuffer(GL_UNIFORM_BUFFER, r->scene_block_);
  // Only storage is set aside here; draw() overwrites the contents of both blocks for each view it
  // draws.
  glBufferData(GL_UNIFORM_BUFFER, sizeof(SceneUniforms), nullptr, GL_DYNAMIC_DRAW);
  glGenBuffers(1, &r->grid_block_);
  glBindBuffer(GL_UNIFORM_BUFFER, r->grid_block_);
  glBufferData(GL_UNIFORM_BUFFER, sizeof(GridUniforms), nullptr, GL_DYNAMIC_DRAW);
  glBindBuffer(GL_UNIFORM_BUFFER, GLuint(previous_uniform));

  // Pictures repeat along panels longer than one tile.
  glGenSamplers(1, &r->sampler_);
  glSamplerParameteri(r->sampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(r->sampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glSamplerParameteri(r->sampler_, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(r->sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(r->sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glSamplerParameterf(r->sampler_, GL_TEXTURE_MIN_LOD, 0);
  glSamplerParameterf(r->sampler_, GL_TEXTURE_MAX_LOD, 32);

  // White leaves the vertex colour as it is: every untextured draw samples it.
  constexpr std::uint8_t white[4] = {0xFF, 0xFF, 0xFF, 0xFF};
  r->white_ = upload_material_texture(1, 1, white);
  glBindTexture(GL_TEXTURE_2D, GLuint(previous_texture));
  glGenVertexArrays(1, &r->empty_vao_);
  // Builds the index list for a run of holes of one shape, repeated so that one draw call covers
  // many holes.
  auto make_shape = [](HoleShape& shape, std::span<const std::uint16_t> pattern, std::uint32_t first, std::uint32_t corners) {
    shape.corner_first = GLint(first);
    shape.corners = GLint(corners);
    shape.indices_per_hole = GLint(pattern.size());
    // Keeps every index within 16 bits: with 16 corners to a hole this gives 4095 holes, whose
    // highest index is 65519.
    shape.holes_per_draw = 65535 / corners;
    const std::vector<std::uint16_t> run = hole_index_run(pattern, corners, shape.holes_per_draw);
    glGenVertexArrays(1, &shape.vao);
    glGenBuffers(1, &shape.indices);
    glBindVertexArray(shape.vao);
    // The vertex array has to be bound here, as it is what remembers the index buffer for
    // draw_holes().
    fill_buffer(GL_ELEMENT_ARRAY_BUFFER, shape.indices, run);
    glBindVertexArray(0);
  };
  make_shape(r->prism_, hole_prism_pattern(), 0, hole_prism_corners);
  // The caps' corners are numbered after the prism's, so their first corner is the prism's corner
  // count.
  make_shape(r->caps_, hole_cap_pattern(), hole_prism_corners, hole_cap_corners);
  r->loader_ = std::make_unique<PictureLoader>();
  return r;
}

// Needs the GL context current, since it deletes GL names.
GlSceneRenderer::~GlSceneRenderer() {
  loader_.reset();
  for (auto& [id, gpu] : views_) delete_view(gpu);
  for (auto& [path, picture] : pictures_)
    if (picture.texture) glDeleteTextures(1, &picture.texture);
  glDeleteTextures(1, &white_);
  glDeleteSamplers(1, &sampler_);
  glDeleteBuffers(1, &scene_block_);
  glDeleteBuffers(1, &grid_block_);
  glDeleteVertexArrays(1, &empty_vao_);
  for (HoleShape* shape : {&prism_, &caps_}) {
    glDeleteVertexArrays(1, &shape->vao);
    glDeleteBuffers(1, &shape->indices);
  }
  gl::delete_scene_programs(programs_);
}

// Also works for a view that was entered but never drawn or filled, because GL ignores the name 0
// in these deletes.
void GlSceneRenderer::delete_view(ViewGpu& gpu) {
  ViewTargets& t = gpu.targets;
  glDeleteFramebuffers(1, &t.multisampled);
  glDeleteFramebuffers(1, &t.resolved);
  glDeleteTextures(1, &t.colour);
  glDeleteRenderbuffers(1, &t.depth);
  glDeleteTextures(1, &t.picture);
  ViewBuffers& b = gpu.buffers;
  glDeleteVertexArrays(1, &b.faces_vao);
  glDeleteVertexArrays(1, &b.lines_vao);
  for (GLuint* buffer : {&b.vertices, &b.indices, &b.lines, &b.holes}) glDeleteBuffers(1, buffer);
  glDeleteTextures(1, &b.hole_texture);
}

// An unknown view is ignored. The texture name that render() gave for this view is invalid
// afterwards, and a later render of the same view starts with new targets and buffers.
void GlSceneRenderer::release(std::uint32_t view) {
  const auto at = views_.find(view);
  if (at == views_.end()) return;
  delete_view(at->second);
  views_.erase(at);
}

bool GlSceneRenderer::holds(std::uint32_t view, std::uint64_t revision) const {
  const auto at = views_.find(view);
  // Before the first upload `uploaded` is empty, which compares unequal to every revision.
  return at != views_.end() && at->second.buffers.uploaded == revision;
}

// The same texture name is kept through a resize, so that the toolkit's id for the view stays.
void GlSceneRenderer::fit_targets(ViewTargets& t, PixelSize size) {
  // The framebuffer name tells whether the targets exist; the size alone cannot, as it starts at 0
  // by 0.
  if (t.multisampled && t.size == size) return;
  if (!t.multisampled) {
    glGenFramebuffers(1, &t.multisampled);
    glGenFramebuffers(1, &t.resolved);
    glGenTextures(1, &t.colour);
    glGenRenderbuffers(1, &t.depth);
    glGenTextures(1, &t.picture);
  }
  const auto w = GLsizei(size.width), h = GLsizei(size.height);
  // The colour a texture, so that the picture's program reads its samples.
  glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, t.colour);
  // Sample positions are fixed (GL_TRUE) because this texture shares a framebuffer with a depth
  // renderbuffer, and GL requires it for such a mix.
  glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples_, GL_RGBA8, w, h, GL_TRUE);
  // The driver may give more samples than were asked for. The depth buffer is made with the count
  // actually given, since both attachments must agree, and draw() hands the same count to the
  // picture's program.
  glGetTexLevelParameteriv(GL_TEXTURE_2D_MULTISAMPLE, 0, GL_TEXTURE_SAMPLES, &t.samples);
  glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, t.samples, GL_DEPTH_COMPONENT32F, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, t.multisampled);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, t.colour, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);

  glBindTexture(GL_TEXTURE_2D, t.picture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  // This framebuffer has no depth attachment: the pass that fills the picture runs with the depth
  // test off.
  glBindFramebuffer(GL_FRAMEBUFFER, t.resolved);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.picture, 0);
  t.size = size;
}

// Brings the buffers to `revision` by one of two ways: patching the stretches that changed, or
// filling everything anew.
void GlSceneRenderer::upload(ViewBuffers& b, const SceneMesh& scene, std::uint64_t revision, const SceneUploads* uploads) {
  if (b.uploaded == revision) return;
  // Patching needs buffers that are no older than the uploads' base and older than their revision.
  // With base 5 and revision 8, buffers at 6 are patched, while buffers at 4 lack changes that the
  // stretches do not hold and are filled whole. The test of `uploaded` must stay ahead of reading
  // its value.
  if (uploads && uploads->revision == revision && b.faces_vao && b.uploaded && *b.uploaded >= uploads->base &&
      *b.uploaded < revision) {
    for (const SceneStretch& s : uploads->stretches) {
      // What a patch moves keeps inside the box it grows to, until the next whole upload.
      add_drawn_stretch(scene, s, b.drawn);
      if (s.list == SceneList::Holes) {
        glBindBuffer(GL_TEXTURE_BUFFER, b.holes);
        // Patches write into existing storage, so s.first counts in records of the list concerned
        // and the list must not have outgrown its buffer.
        glBufferSubData(GL_TEXTURE_BUFFER, GLintptr(s.first) * GLintptr(sizeof(HoleRecord)),
                        GLsizeiptr(s.holes.size() * sizeof(HoleRecord)), s.holes.data());
        glBindBuffer(GL_TEXTURE_BUFFER, 0);
        continue;
      }
      if (s.list == SceneList::Lines) {
        write_packed<GpuLineVertex>(b.lines, s.first, s.vertices);
        continue;
      }
      if (s.list == SceneList::Vertices) {
        write_packed<GpuFaceVertex>(b.vertices, s.first, s.vertices);
        continue;
      }
      // The index buffer is the faces' vertex array's own binding.
      glBindVertexArray(b.faces_vao);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
      glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, GLintptr(s.first) * GLintptr(sizeof(std::uint32_t)),
                      GLsizeiptr(s.indices.size() * sizeof(std::uint32_t)), s.indices.data());
      glBindVertexArray(0);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    b.uploaded = revision;
    return;
  }
  // The names are made once and kept; later whole uploads replace only the storage behind them.
  if (!b.faces_vao) {
    glGenVertexArrays(1, &b.faces_vao);
    glGenVertexArrays(1, &b.lines_vao);
    glGenBuffers(1, &b.vertices);
    glGenBuffers(1, &b.indices);
    glGenBuffers(1, &b.lines);
    glGenBuffers(1, &b.holes);
    glGenTextures(1, &b.hole_texture);
  }
  // The order matters: the vertex array is bound first, the fill leaves its buffer bound for the
  // layout to pick up, and the index buffer is then recorded in the same vertex array.
  glBindVertexArray(b.faces_vao);
  fill_packed<GpuFaceVertex>(b.vertices, scene.vertices);
  set_face_layout();
  fill_buffer(GL_ELEMENT_ARRAY_BUFFER, b.indices, scene.indices);
  glBindVertexArray(b.lines_vao);
  fill_packed<GpuLineVertex>(b.lines, scene.lines);
  set_line_layout();
  glBindVertexArray(0);
  // A whole upload measures the area afresh, which drops any growth left by earlier patches.
  b.drawn = drawn_area(scene);
  fill_buffer(GL_TEXTURE_BUFFER, b.holes, scene.holes);
  glBindBuffer(GL_TEXTURE_BUFFER, 0);
  glActiveTexture(GL_TEXTURE0 + gl::hole_texture_unit);
  glBindTexture(GL_TEXTURE_BUFFER, b.hole_texture);
  // Attaches the buffer itself and not a copy, so later patches to the holes reach the shader
  // without another call. Each texel is four floats.
  glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, b.holes);
  glActiveTexture(GL_TEXTURE0);
  // Set last, and compared by holds() and by the next upload.
  b.uploaded = revision;
}

void GlSceneRenderer::take_in_pictures() {
  while (std::optional<PictureReply> reply = loader_->poll()) {
    auto at = pictures_.find(reply->path);
    // Skips a reply for a path that was not asked for or is already settled, so `pending_` falls
    // once for each request.
    if (at == pictures_.end() || !at->second.pending) continue;
    at->second.pending = false;
    --pending_;
    // Failures count too. The number is part of DrawnFrame, so any reply taken in makes each view
    // draw again at its next render, even one that does not use the picture.
    ++pictures_taken_;
    if (reply->picture)
      at->second.texture = upload_material_texture(reply->picture->width, reply->picture->height, reply->picture->rgba.data());
  }
}

// Each path is asked for once for the life of the renderer; a failure stays white.
void GlSceneRenderer::ask_for_pictures(std::span<const MaterialTexture> textures) {
  for (const MaterialTexture& t : textures) {
    if (pictures_.contains(t.path)) continue;
    // The entry is made before the request and starts as pending, so a path that occurs twice in
    // one list is still asked for once.
    pictures_.emplace(t.path, MaterialPicture{});
    ++pending_;
    loader_->request({t.path, std::uint32_t(std::max(max_texture_size_, 1))});
  }
}

GLuint GlSceneRenderer::batch_picture(const DrawBatch& batch, std::span<const MaterialTexture> textures) const {
  // White stands in for a batch without a picture, an index past the list, and a picture that is
  // still pending or has failed.
  if (!batch.textured || batch.texture >= textures.size()) return white_;
  const auto at = pictures_.find(textures[batch.texture].path);
  return at != pictures_.end() && at->second.texture ? at->second.texture : white_;
}

// Expects the faces' vertex array to be bound and `first` not above `end`, which std::clamp needs;
// the batch loop skips empty batches for that reason.
void GlSceneRenderer::draw_triangles(const SceneMesh& scene, std::uint32_t first, std::uint32_t end, bool hiding) {
  // The parts' triangles (the first) are closed slabs turned outwards: where faces write depth, the
  // faces turned away lie behind those of the same part turned to the viewer and never show.
  const std::uint32_t closed_end = std::clamp(scene.part_index_count, first, end);
  // Takes positions in the index list and turns them into a byte offset: index 300 starts at byte
  // 1200.
  auto draw = [](std::uint32_t from, std::uint32_t to) {
    if (to > from)
      glDrawElements(GL_TRIANGLES, GLsizei(to - from), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(std::uintptr_t(from) * sizeof(std::uint32_t)));
  };
  // With 300 part indices, a range of 0 to 500 culls the first 300 and draws the other 200 from
  // both sides. A range of 360 to 480 has no part triangles, so closed_end becomes 360 and the
  // last draw takes it all.
  if (hiding && closed_end > first) {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    draw(first, closed_end);
    glDisable(GL_CULL_FACE);
  } else {
    draw(first, closed_end);
  }
  draw(closed_end, end);
}

// Leaves its own program and vertex array bound, so callers draw their triangles first and bind
// again for the next step.
void GlSceneRenderer::draw_holes(const SceneMesh& scene, const ViewBuffers& buffers, float detail, bool hiding) const {
  const auto holes = static_cast<std::uint32_t>(scene.hole_diameters.size());
  if (holes == 0) return;
  // Closed and convex, a prism hides its own far faces where faces write depth, and a cap's back
  // lies inside its part: leaving them out halves the holes' triangles without changing a pixel.
  if (hiding) {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
  }
  glUseProgram(programs_.holes);
  glActiveTexture(GL_TEXTURE0 + gl::hole_texture_unit);
  glBindTexture(GL_TEXTURE_BUFFER, buffers.hole_texture);
  glActiveTexture(GL_TEXTURE0);
  const GLint first_location = glGetUniformLocation(programs_.holes, "corner_first");
  const GLint count_location = glGetUniformLocation(programs_.holes, "corner_count");
  // Splits the list in two: holes before this index are drawn as caps and the rest as prisms,
  // which relies on the narrow ones standing first.
  const std::uint32_t narrow = holes_drawn_by_caps(scene, detail);
  // The narrow ones by their caps, the others whole.
  for (const auto& [shape, from, to] : {std::tuple{&caps_, 0u, narrow}, std::tuple{&prism_, narrow, holes}}) {
    if (to <= from) continue;
    glUniform1i(first_location, shape->corner_first);
    glUniform1i(count_location, shape->corners);
    glBindVertexArray(shape->vao);
    // With 4095 holes to a draw, a range of 10000 takes three draws, of 4095, 4095 and 1810 holes.
    for (std::uint32_t h = from; h < to; h += shape->holes_per_draw) {
      const std::uint32_t n = std::min(shape->holes_per_draw, to - h);
      // The index list starts at hole 0 each time; the base vertex moves it to hole h. It is added
      // after the 16-bit index is read, so corner numbers may pass 65535: hole 4095 with 16
      // corners starts at 65520.
      glDrawElementsBaseVertex(GL_TRIANGLES, GLsizei(n) * shape->indices_per_hole, GL_UNSIGNED_SHORT, nullptr,
                               GLint(h) * shape->corners);
    }
  }
  // Culling goes back to off, the state draw() sets for all its steps.
  if (hiding) glDisable(GL_CULL_FACE);
}

void GlSceneRenderer::draw(const SceneFrame& frame, ViewGpu& gpu) {
  const SceneMesh& scene = *frame.scene;
  const ViewFrame& view = *frame.frame;
  glBindBuffer(GL_UNIFORM_BUFFER, scene_block_);
  glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(SceneUniforms), &view.scene);
  glBindBuffer(GL_UNIFORM_BUFFER, grid_block_);
  glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(GridUniforms), &view.grid);
  glBindBufferBase(GL_UNIFORM_BUFFER, gl::scene_block_binding, scene_block_);
  glBindBufferBase(GL_UNIFORM_BUFFER, gl::grid_block_binding, grid_block_);

  glBindFramebuffer(GL_FRAMEBUFFER, gpu.targets.multisampled);
  glViewport(0, 0, GLsizei(view.size.width), GLsizei(view.size.height));
  // Scissor and depth mask also limit glClear, so both are set before the clear below; otherwise
  // parts of the last frame could remain.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_MULTISAMPLE);
  glDepthMask(GL_TRUE);
  glClearColor(clear_colour[0], clear_colour[1], clear_colour[2], clear_colour[3]);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glBlendEquation(GL_FUNC_ADD);
  // Alpha is added up as coverage rather than blended like colour: over the cleared 0, one layer
  // of 0.5 leaves 0.5 and a second leaves 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glBindSampler(0, sampler_);
  glBindTexture(GL_TEXTURE_2D, white_);

  bool grid = false;
  // Where faces hide what lies behind them, a part's edge whose two faces both turn away lies behind
  // its own part and is left out; the edges the other steps draw (hidden, on top) stay whole.
  const bool faces_hide = std::any_of(view.plan.begin(), view.plan.end(), [](const DrawStep& s) {
    return s.pipeline == Pipeline::OpaqueFaces;
  });
  const GLint cull_location = glGetUniformLocation(programs_.lines, "cull_turned_away");
  for (const DrawStep& step : view.plan) {
    // The grid is laid under the scene as its samples are resolved.
    if (step.source == DrawSource::Grid) {
      grid = true;
      continue;
    }
    const PipelineState state = pipeline_state(step.pipeline);
    state.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    glDepthMask(state.depth_write ? GL_TRUE : GL_FALSE);
    glDepthFunc(state.depth_func);
    switch (step.source) {
      case DrawSource::Grid: break;
      case DrawSource::AllFaces:
        // Each step binds its program and vertex array itself, because the step before may have
        // ended in draw_holes() or in lines.
        glUseProgram(programs_.faces);
        glBindVertexArray(gpu.buffers.faces_vao);
        draw_triangles(scene, 0, scene.index_count, state.depth_write);
        draw_holes(scene, gpu.buffers, view.hole_detail, state.depth_write);
        break;
      case DrawSource::FacesByBatch:
        glUseProgram(programs_.pictured_faces);
        glBindVertexArray(gpu.buffers.faces_vao);
        for (const DrawBatch& batch : scene.batches) {
          if (batch.end <= batch.first) continue;
          glBindTexture(GL_TEXTURE_2D, batch_picture(batch, frame.textures));
          draw_triangles(scene, batch.first, batch.end, state.depth_write);
        }
        // Takes the last batch's picture off again, so that the holes and later steps do not
        // sample it.
        glBindTexture(GL_TEXTURE_2D, white_);
        draw_holes(scene, gpu.buffers, view.hole_detail, state.depth_write);
        break;
      case DrawSource::Lines: {
        const VertexRange range = line_range(scene, step.range);
        if (range.count == 0) break;
        glUseProgram(programs_.lines);
        // Set on every line step, including to 0, since a uniform keeps its value between draws
        // and between frames.
        glUniform1f(cull_location, faces_hide && step.pipeline == Pipeline::Lines && step.range == LineRange::PartEdges ? 1.0f : 0.0f);
        glBindVertexArray(gpu.buffers.lines_vao);
        glDrawArrays(GL_LINES, GLint(range.first), GLsizei(range.count));
        break;
      }
    }
  }
  // One pass over the view's pixels makes its picture: the samples averaged, the grid under them.
  // The samples are read only inside the pixels the scene can reach; round them every sample is
  // the backdrop's, which the fragments there take as it is without reading it.
  glBindFramebuffer(GL_FRAMEBUFFER, gpu.targets.resolved);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // The sampler object is for the material pictures; multisampled textures are fetched by sample
  // and use no filtering or repeat.
  glBindSampler(0, 0);
  glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, gpu.targets.colour);
  // The triangle has no vertex attributes, but the core profile still demands a bound vertex array
  // for a draw.
  glBindVertexArray(empty_vao_);
  // Uses the area of what the buffers hold, so the drawn area must never be smaller than the
  // geometry, or samples outside it would be replaced by the backdrop.
  const PictureSplit split = split_picture(covered_pixels(gpu.buffers.drawn, view.scene, view.size), view.size);
  // Without the grid the fragments only average their samples.
  auto resolve = [&](bool reading, std::span<const PixelRect> rects) {
    if (rects.empty()) return;
    const GLuint picture = reading ? (grid ? programs_.gridded_picture : programs_.picture)
                                   : (grid ? programs_.gridded_backdrop : programs_.backdrop);
    glUseProgram(picture);
    glUniform1i(glGetUniformLocation(picture, "samples"), gpu.targets.samples);
    glUniform4fv(glGetUniformLocation(picture, "backdrop"), 1, clear_colour);
    // The programs that do not read samples get the backdrop as rounded to 8 bits, so that their
    // pixels match those averaged from cleared samples next to them.
    if (!reading) glUniform4fv(glGetUniformLocation(picture, "scene_backdrop"), 1, stored_clear_colour.data());
    // One triangle over the whole view each time, so that every pixel works out the grid as it would
    // from one draw.
    for (const PixelRect& r : rects) {
      // The rectangles exclude their far edges: x0 = 10 and x1 = 50 cover 40 pixels. The viewport
      // set for the scene still applies, as both targets have the same size.
      glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
      glDrawArrays(GL_TRIANGLES, 0, 3);
    }
  };
  glEnable(GL_SCISSOR_TEST);
  resolve(true, split.reached);
  resolve(false, split.rest);
  glDisable(GL_SCISSOR_TEST);
  glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
}

std::uint64_t GlSceneRenderer::render(const SceneFrame& frame) {
  // Without a scene or a frame there is nothing to draw, and 0 is no texture's name. GL is not
  // touched.
  if (!frame.scene || !frame.frame) return 0;
  // Must precede the first GL call here, as taking in pictures already binds textures.
  SavedGlState saved;
  // Comes before the comparison below, so that a picture that has just arrived changes the count
  // and leads to a new drawing.
  take_in_pictures();
  const bool textured = std::any_of(frame.frame->plan.begin(), frame.frame->plan.end(),
                                    [](const DrawStep& s) { return s.source == DrawSource::FacesByBatch; });
  // Pictures asked for now are taken in by a later render; until then their batches are drawn
  // white.
  if (textured) ask_for_pictures(frame.textures);
  ViewGpu& gpu = views_[frame.view];
  const ViewFrame& view = *frame.frame;
  // Holds its own copies of the uniforms and the plan, so the next comparison does not depend on
  // the caller's frame still existing.
  DrawnFrame wanted{frame.scene_revision, view.scene, view.grid, view.plan, view.size, view.hole_detail, pictures_taken_};
  // The same scene, camera, size and pictures give the same picture: the texture still holds it.
  if (gpu.drawn == wanted) return gpu.targets.picture;
  fit_targets(gpu.targets, view.size);
  upload(gpu.buffers, *frame.scene, frame.scene_revision, frame.uploads);
  draw(frame, gpu);
  // Recorded only once the drawing is done, so that the record describes what the texture really
  // holds.
  gpu.drawn = std::move(wanted);
  return gpu.targets.picture;
}

}  // namespace velk
