/*
 * Uploads a UI mesh and draws it batch by batch with one shader pair, one vertex array and a
 * one-pixel white texture. A draw first makes sure those GL objects belong to the current context,
 * then frees textures whose owners are gone, then fills both buffers and issues one indexed call
 * per non-empty batch. A generation number ties each texture name to the context it was made in: a
 * name from another generation is forgotten, neither bound nor deleted. Textures upload lazily,
 * when a batch binds them while they are new or marked dirty.
 */
#include "platform/ui/UiRenderer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstddef>
#include <string>

#include "platform/core/Log.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiTexture.h"

namespace engine {

namespace {

// Shared by all renderers, so two of them don't give out the same generation and take each other's
// texture names for their own. The first one given out is 1, which leaves a renderer's initial 0
// for "not prepared yet".
unsigned gLatestGeneration = 0;

// The #version line is the only thing a GLES 3 build changes.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColour;
void main() {
  vUv = aUv;
  vColour = aColour;
  vec2 ndc = aPosition / uScreen * 2.0 - 1.0;
  gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

// Tint times sample: a white texel leaves vColour unchanged, so plain colour needs no shader of
// its own.
constexpr const char* kFragmentShader = R"(#version 330 core
precision mediump float;
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColour;
void main() {
  fragColour = vColour * texture(uTexture, vUv);
}
)";

// Returns 0 on failure, with the driver's log (at most 1023 characters) in `error` and the shader
// already deleted; the caller owns a non-zero result.
GLuint compile(GLenum kind, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

// Names can be deleted only while their own context is current, as the same numbers may mean other
// objects elsewhere. In the other cases they are left to go with the context.
UiRenderer::~UiRenderer() {
  if (!context_ || !SDL_WasInit(SDL_INIT_VIDEO) || SDL_GL_GetCurrentContext() != context_) return;
  glDeleteProgram(program_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteTextures(1, &white_);
}

bool UiRenderer::prepare() {
  void* current = SDL_GL_GetCurrentContext();
  if (current == context_ && program_ != 0) return true;
  if (current == context_ && broken_) return false;
  // A new context: whatever was made in the old one went with it.
  context_ = current;
  // A new number makes the generation stored in each texture differ from this one, so bindTexture
  // uploads it again without a list of textures being kept here.
  generation_ = ++gLatestGeneration;
  broken_ = true;
  std::string error;
  const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader, error);
  const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, kFragmentShader, error) : 0;
  if (!vs || !fs) {
    Log::error("UI shader does not compile: " + error);
    if (vs) glDeleteShader(vs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // The program keeps attached shaders alive, so this only marks them to go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint linked = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &linked);
  if (!linked) {
    Log::error("UI shader does not link");
    glDeleteProgram(program_);
    program_ = 0;
    return false;
  }
  screenUniform_ = glGetUniformLocation(program_, "uScreen");
  glUseProgram(program_);
  // Unit 0 is the one draw() makes active. The value is stored in the program, so setting it once
  // is enough.
  glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array remembers this binding, so draw() gets the index buffer back with vao_ alone.
  // It does not remember GL_ARRAY_BUFFER, which is why draw() binds vbo_ itself.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, colour)));
  glBindVertexArray(0);

  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps; without them the texture would be incomplete and
  // would not sample as white.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  broken_ = false;
  return true;
}

unsigned UiRenderer::bindTexture(UiTexture* texture) {
  if (!texture) {
    glBindTexture(GL_TEXTURE_2D, white_);
    return white_;
  }
  auto& gpu = texture->gpu;
  if (gpu.generation != generation_) {
    gpu.name = 0;  // belonged to a context that is gone
    gpu.generation = generation_;
    gpu.dirty = true;
  }
  if (gpu.name == 0) glGenTextures(1, &gpu.name);
  glBindTexture(GL_TEXTURE_2D, gpu.name);
  if (gpu.dirty) {
    const bool alpha = texture->format() == UiTexture::Format::Alpha;
    // Alpha rows are one byte per pixel: at the default alignment of 4, a 5-pixel row would be
    // read as 8 bytes and the picture would come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, texture->width(), texture->height(), 0,
                 alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, texture->pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (alpha) {
      // Coverage reads as white with that alpha, so one shader serves text and pictures.
      const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
      glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    gpu.dirty = false;
  }
  return gpu.name;
}

// An orphan of another generation gets no GL call, since its number may name a live texture in
// this context. The list is emptied either way.
void UiRenderer::deleteOrphans() {
  auto& orphans = UiTexture::orphans();
  for (const UiTexture::Orphan& o : orphans)
    if (o.generation == generation_) glDeleteTextures(1, &o.name);
  orphans.clear();
}

void UiRenderer::draw(const UiMesh& mesh, int screenWidth, int screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0 || !prepare()) return;
  // Comes before the empty check, so textures are freed even on frames that show nothing.
  deleteOrphans();
  if (mesh.empty()) return;
  const GLboolean depth = glIsEnabled(GL_DEPTH_TEST);
  const GLboolean cull = glIsEnabled(GL_CULL_FACE);
  const GLboolean blend = glIsEnabled(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The alpha channel has its own source factor so that an opaque target stays opaque: alpha 0.5
  // over 1 gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, screenWidth, screenHeight);

  glUseProgram(program_);
  glUniform2f(screenUniform_, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(UiVertex)),
               mesh.vertices().data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
               mesh.indices().data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const UiMesh::Batch& b : mesh.batches()) {
    if (b.indexCount == 0) continue;
    bindTexture(b.texture);
    // With an index buffer bound, the last argument is a byte offset: firstIndex 6 becomes 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(b.firstIndex) * sizeof(std::uint32_t)));
  }
  glBindVertexArray(0);
  if (depth) glEnable(GL_DEPTH_TEST);
  if (cull) glEnable(GL_CULL_FACE);
  if (!blend) glDisable(GL_BLEND);
}

}  // namespace engine
