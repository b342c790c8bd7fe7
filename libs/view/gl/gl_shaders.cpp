#include "view/gl/gl_shaders.h"

#include <string_view>
#include <vector>

#include "view/hole_shape.h"

namespace velk::gl {

namespace {

constexpr std::string_view scene_vertex_source = R"(
layout(std140) uniform Uniforms {
  mat4 view_proj;
  vec4 light;
  vec4 params;
};
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 colour;
layout(location = 3) in vec2 uv;
#ifdef LINES
// A part edge's faces: `normal` the first, this the second; zero for other lines.
layout(location = 4) in vec3 other_face;
uniform float cull_turned_away;
#endif
out vec4 v_colour;
out vec2 v_uv;
void main() {
  vec4 clip = view_proj * vec4(position, 1.0);
#ifdef LINES
  clip.z -= params.y * clip.w;
  v_colour = colour;
  v_uv = vec2(0.0);
  // Both faces turned away (light is the direction towards the viewer): both ends are put past the
  // right of the view, so that the clipper drops the edge before it is set up.
  if (cull_turned_away != 0.0 && dot(normal, light.xyz) < -0.01 && dot(other_face, light.xyz) < -0.01)
    clip = vec4(2.0, 0.0, 0.5, 1.0);
#else
  float k = 0.45 + 0.55 * abs(dot(normalize(normal), light.xyz));
  v_colour = vec4(colour.rgb * k, colour.a * params.x);
  v_uv = uv;
#endif
  gl_Position = vec4(clip.xy, 2.0 * clip.z - clip.w, clip.w);
}
)";

// A hole's prism or caps made from its record, three texels of the hole list: its axis from
// `start` to `end` and its radius along two directions across it. A corner (of the table
// `hole_shape.h` gives, the prism's first) lies `along` the axis and `c`, `s` across it, and faces
// out of the side (0) or along the axis (±1). The vertices a draw names are a run of holes times
// the corners of one, from the first corner of its shape.
constexpr std::string_view hole_vertex_source = R"(
layout(std140) uniform Uniforms {
  mat4 view_proj;
  vec4 light;
  vec4 params;
};
uniform samplerBuffer holes;
uniform vec4 corners[CORNERS];
uniform int corner_first;
uniform int corner_count;
uniform vec4 hole_colour;
out vec4 v_colour;
out vec2 v_uv;
void main() {
  int hole = gl_VertexID / corner_count;
  vec4 k = corners[corner_first + gl_VertexID - hole * corner_count];
  vec4 a = texelFetch(holes, 3 * hole);
  vec4 b = texelFetch(holes, 3 * hole + 1);
  vec4 c = texelFetch(holes, 3 * hole + 2);
  vec3 start = a.xyz;
  vec3 axis = vec3(a.w, b.xy) - start;
  vec3 across = k.y * vec3(b.zw, c.x) + k.z * c.yzw;
  vec3 normal = k.w == 0.0 ? across : k.w * axis;
  vec4 clip = view_proj * vec4(start + k.x * axis + across, 1.0);
  float light_k = 0.45 + 0.55 * abs(dot(normalize(normal), light.xyz));
  v_colour = vec4(hole_colour.rgb * light_k, hole_colour.a * params.x);
  v_uv = vec2(0.0);
  gl_Position = vec4(clip.xy, 2.0 * clip.z - clip.w, clip.w);
}
)";

// Without PICTURE the colour is the vertex's as it is: a white picture would give the same, at the
// cost of a texture read per fragment.
constexpr std::string_view scene_fragment_source = R"(
uniform sampler2D tex;
in vec4 v_colour;
in vec2 v_uv;
out vec4 out_colour;
void main() {
#ifdef PICTURE
  out_colour = v_colour * texture(tex, v_uv);
#else
  out_colour = v_colour;
#endif
}
)";

// The grid's block, read by both stages of the picture.
constexpr std::string_view grid_block_source = R"(
layout(std140) uniform Grid {
  vec4 eye;
  vec4 r;
  vec4 u;
  vec4 f;
  vec4 half_size;
  vec4 grid;
  vec4 minor_c;
  vec4 major_c;
};
)";

// A full-screen triangle. With GRID, where each corner's ray meets the grid's plane: the view is a
// parallel projection, so the two coordinates across the plane and the distance along the ray are
// linear over the screen and the rasteriser interpolates them exactly; the axes' colours are the
// frame's. The fragments then do no more than the lines' arithmetic.
constexpr std::string_view picture_vertex_source = R"(
#ifdef GRID
out vec3 plane;  // the two coordinates in the grid's plane, and how far along the ray it lies
flat out vec3 colour_a;
flat out vec3 colour_b;
flat out float crossing;  // 0 when the view runs along the plane
float at_axis(vec3 v, int n) { return n == 0 ? v.x : (n == 1 ? v.y : v.z); }
#endif
void main() {
  int i = gl_VertexID;
  vec2 p = vec2(float(((i << 1) & 2) * 2 - 1), float((i & 2) * 2 - 1));
#ifdef GRID
  int n = int(grid.z + 0.5);
  vec3 o = eye.xyz + p.x * half_size.x * r.xyz + p.y * half_size.y * u.xyz - f.xyz * half_size.z;
  float fn = at_axis(f.xyz, n);
  float t = (grid.w - at_axis(o, n)) / (abs(fn) < 1e-4 ? 1.0 : fn);
  vec3 q = o + f.xyz * t;
  int a = (n + 1) % 3;
  int b = (n + 2) % 3;
  plane = vec3(at_axis(q, a), at_axis(q, b), t);
  vec3 axis_colours[3] = vec3[3](vec3(0.34, 0.16, 0.16), vec3(0.16, 0.29, 0.18), vec3(0.16, 0.22, 0.38));
  colour_a = axis_colours[a];
  colour_b = axis_colours[b];
  crossing = abs(fn) < 1e-4 ? 0.0 : 1.0;
#endif
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The view's picture: the scene's samples averaged (or, with NO_SAMPLES, the backdrop they all
// hold where the scene reaches none), with the grid (GRID) laid under what they leave uncovered. The scene is drawn over a backdrop of alpha 0 and each opaque sample writes
// alpha 1 (a transparent face its share), so the average's alpha is the share of the pixel the
// scene covers; the grid blended over the backdrop first and the scene over it would give the same
// picture, as the grid's plane lies behind the whole scene.
constexpr std::string_view picture_fragment_source = R"(
uniform sampler2DMS scene_colour;
uniform int samples;
uniform vec4 backdrop;
out vec4 out_colour;
#ifdef GRID
in vec3 plane;
flat in vec3 colour_a;
flat in vec3 colour_b;
flat in float crossing;
float line_strength(float c, float s) {
  float x = c / s;
  return 1.0 - min(abs(fract(x - 0.5) - 0.5) / max(fwidth(x), 1e-6), 1.0);
}
float axis_strength(float c) { return 1.0 - min(abs(c) / max(fwidth(c), 1e-6), 1.0); }
#endif
#ifdef NO_SAMPLES
// The backdrop as the samples hold it, where the scene left them all as they were cleared.
uniform vec4 scene_backdrop;
#endif
void main() {
  vec4 sum = vec4(0.0);
#ifdef NO_SAMPLES
  for (int i = 0; i < samples; ++i) sum += scene_backdrop;
#else
  ivec2 at = ivec2(gl_FragCoord.xy);
  for (int i = 0; i < samples; ++i) sum += texelFetch(scene_colour, at, i);
#endif
  vec4 scene = sum / float(samples);
#ifdef GRID
  float qa = plane.x;
  float qb = plane.y;
  float minor = max(line_strength(qa, grid.x), line_strength(qb, grid.x));
  float major = max(line_strength(qa, grid.y), line_strength(qb, grid.y));
  float along_a = axis_strength(qb);
  float along_b = axis_strength(qa);
  vec3 grid_colour = mix(minor_c.rgb, major_c.rgb, major);
  float alpha = max(minor, major);
  grid_colour = mix(grid_colour, colour_a, along_a);
  grid_colour = mix(grid_colour, colour_b, along_b);
  alpha = max(alpha, max(along_a, along_b));
  if (crossing == 0.0 || plane.z < 0.0 || alpha < 0.01) alpha = 0.0;
  out_colour = vec4(scene.rgb + (1.0 - scene.a) * alpha * (grid_colour - backdrop.rgb), 1.0);
#else
  out_colour = vec4(scene.rgb, 1.0);
#endif
}
)";

Result<GLuint> compile(GLenum stage, std::string_view defines, std::string_view body) {
  const std::string source = std::string("#version 330 core\n") + std::string(defines) + std::string(body);
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::string log(std::size_t(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  glDeleteShader(shader);
  return std::unexpected("the 3D view's shader does not compile: " + log);
}

Result<GLuint> link(std::string_view vertex_defines, std::string_view vertex, std::string_view fragment,
                    std::string_view fragment_defines = "") {
  Result<GLuint> vs = compile(GL_VERTEX_SHADER, vertex_defines, vertex);
  if (!vs) return std::unexpected(vs.error());
  Result<GLuint> fs = compile(GL_FRAGMENT_SHADER, fragment_defines, fragment);
  if (!fs) {
    glDeleteShader(*vs);
    return std::unexpected(fs.error());
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, *vs);
  glAttachShader(program, *fs);
  glLinkProgram(program);
  glDeleteShader(*vs);
  glDeleteShader(*fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return program;
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::string log(std::size_t(length > 0 ? length : 1), '\0');
  glGetProgramInfoLog(program, length, nullptr, log.data());
  glDeleteProgram(program);
  return std::unexpected("the 3D view's shaders do not link: " + log);
}

void bind_block(GLuint program, const char* name, GLuint binding) {
  const GLuint index = glGetUniformBlockIndex(program, name);
  if (index != GL_INVALID_INDEX) glUniformBlockBinding(program, index, binding);
}

}  // namespace

Result<ScenePrograms> make_scene_programs() {
  ScenePrograms programs;
  Result<GLuint> faces = link("", scene_vertex_source, scene_fragment_source);
  Result<GLuint> pictured = link("", scene_vertex_source, scene_fragment_source, "#define PICTURE\n");
  Result<GLuint> lines = link("#define LINES\n", scene_vertex_source, scene_fragment_source);
  const std::string gridded = "#define GRID\n" + std::string(grid_block_source);
  Result<GLuint> picture = link("", picture_vertex_source, picture_fragment_source);
  Result<GLuint> gridded_picture = link(gridded, picture_vertex_source, picture_fragment_source, gridded);
  const std::string no_samples = "#define NO_SAMPLES\n";
  Result<GLuint> backdrop = link("", picture_vertex_source, picture_fragment_source, no_samples);
  Result<GLuint> gridded_backdrop = link(gridded, picture_vertex_source, picture_fragment_source, no_samples + gridded);
  const std::string corner_count = "#define CORNERS " + std::to_string(hole_corners().size()) + "\n";
  Result<GLuint> holes = link(corner_count, hole_vertex_source, scene_fragment_source);
  if (faces) programs.faces = *faces;
  if (holes) programs.holes = *holes;
  if (pictured) programs.pictured_faces = *pictured;
  if (lines) programs.lines = *lines;
  if (picture) programs.picture = *picture;
  if (gridded_picture) programs.gridded_picture = *gridded_picture;
  if (backdrop) programs.backdrop = *backdrop;
  if (gridded_backdrop) programs.gridded_backdrop = *gridded_backdrop;
  for (const Result<GLuint>* made : {&faces, &pictured, &lines, &picture, &gridded_picture, &backdrop, &gridded_backdrop, &holes}) {
    if (!*made) {
      delete_scene_programs(programs);
      return std::unexpected(made->error());
    }
  }
  for (GLuint program : {programs.faces, programs.pictured_faces, programs.lines}) {
    bind_block(program, "Uniforms", scene_block_binding);
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "tex"), 0);
  }
  bind_block(programs.gridded_picture, "Grid", grid_block_binding);
  bind_block(programs.gridded_backdrop, "Grid", grid_block_binding);
  for (GLuint program : {programs.picture, programs.gridded_picture}) {
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "scene_colour"), 0);
  }
  bind_block(programs.holes, "Uniforms", scene_block_binding);
  glUseProgram(programs.holes);
  glUniform1i(glGetUniformLocation(programs.holes, "holes"), GLint(hole_texture_unit));
  std::vector<float> corners;
  for (const HoleCorner& k : hole_corners()) corners.insert(corners.end(), {k.along, k.c, k.s, k.facing});
  glUniform4fv(glGetUniformLocation(programs.holes, "corners"), GLsizei(hole_corners().size()), corners.data());
  glUniform4fv(glGetUniformLocation(programs.holes, "hole_colour"), 1, hole_colour.data());
  glUseProgram(0);
  return programs;
}

void delete_scene_programs(ScenePrograms& programs) {
  for (GLuint* p : {&programs.faces, &programs.pictured_faces, &programs.lines, &programs.picture,
                    &programs.gridded_picture, &programs.backdrop, &programs.gridded_backdrop, &programs.holes}) {
    if (*p) glDeleteProgram(*p);
    *p = 0;
  }
}

}  // namespace velk::gl
