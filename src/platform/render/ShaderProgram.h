#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Which GLSL a context takes: desktop OpenGL 3.3 core or OpenGL ES 3.0 (the phone). Our
// shader bodies are written in the common subset and differ only in the header.
enum class GlslDialect { Desktop330, Es300 };

// A linked vertex + fragment program, owned by the renderer of one GL context.
class ShaderProgram {
 public:
  enum class Stage { Vertex, Fragment };

  // The body with the right #version line (and, for ES, default precisions) in front.
  static std::string withHeader(std::string_view body, Stage stage, GlslDialect dialect);

  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles and links (needs a current context); false with the compiler's log in `error`.
  bool build(std::string_view vertexBody, std::string_view fragmentBody, GlslDialect dialect, std::string& error);
  bool valid() const { return program_ != 0; }
  void use() const;
  // -1 when the program has no such active uniform.
  int location(const char* name) const;

 private:
  void release();
  unsigned program_ = 0;
  std::uint64_t context_ = 0;
};

}  // namespace engine
