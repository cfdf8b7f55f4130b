#pragma once

namespace engine {

class UiMesh;
class UiTexture;

// Draws a UI mesh with OpenGL 3.3 core (shaders kept within GLSL ES 3.00) over the current
// framebuffer: alpha blending on, depth test and face culling off for the pass and restored
// afterwards. GL objects are made on the first draw in a context; when a new context
// becomes current (another window) they and every texture are made again there.
// Only used while a GL context is current.
class UiRenderer {
 public:
  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  void draw(const UiMesh& mesh, int screenWidth, int screenHeight);

 private:
  bool prepare();
  // Binds the texture (white for nullptr), uploading it first when needed.
  unsigned bindTexture(UiTexture* texture);
  void deleteOrphans();

  void* context_ = nullptr;
  unsigned generation_ = 0;
  unsigned program_ = 0;
  unsigned vao_ = 0;
  unsigned vbo_ = 0;
  unsigned ibo_ = 0;
  unsigned white_ = 0;
  int screenUniform_ = -1;
  bool broken_ = false;
};

}  // namespace engine
