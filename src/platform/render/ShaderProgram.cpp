/*
 * Turns two GLSL bodies into one linked GL program and remembers the context it was made in. A
 * failed compile or link ends the build, deletes the GL objects made so far and leaves the log in
 * the caller's error string.
 */
#include "platform/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include <vector>

#include "platform/render/Window.h"

namespace engine {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // At least one zero byte, so with an empty log (length 0) data() is still a terminated string
  // and the result is empty.
  std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  return std::string(text.data());
}

GLuint compile(GLenum type, const std::string& source, std::string& error) {
  const GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

std::string ShaderProgram::withHeader(std::string_view body, Stage stage, GlslDialect dialect) {
  std::string source;
  if (dialect == GlslDialect::Es300) {
    source = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  } else {
    source = "#version 330 core\n";
  }
  // Follows the #version line because GLSL allows only comments and blank space before that.
  source += stage == Stage::Vertex ? "#define VERTEX_SHADER 1\n" : "#define FRAGMENT_SHADER 1\n";
  source += body;
  return source;
}

ShaderProgram::~ShaderProgram() { release(); }

void ShaderProgram::release() {
  // A program id means something only in its own context: under another one the same number could
  // name an unrelated program, so the id is then just forgotten.
  if (program_ != 0 && context_ == Window::currentContextId()) glDeleteProgram(program_);
  program_ = 0;
  context_ = 0;
}

bool ShaderProgram::build(std::string_view vertexBody, std::string_view fragmentBody, GlslDialect dialect,
                          std::string& error) {
  // Dropping the old program first means a failed build leaves program_ at 0, so valid() is false
  // rather than reporting the previous program.
  release();
  const GLuint vs = compile(GL_VERTEX_SHADER, withHeader(vertexBody, Stage::Vertex, dialect), error);
  if (!vs) return false;
  const GLuint fs = compile(GL_FRAGMENT_SHADER, withHeader(fragmentBody, Stage::Fragment, dialect), error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // GL only flags an attached shader for deletion, so both stay until the program itself is
  // deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = "link: " + infoLog(program, true);
    glDeleteProgram(program);
    return false;
  }
  program_ = program;
  context_ = Window::currentContextId();
  return true;
}

void ShaderProgram::use() const { glUseProgram(program_); }

int ShaderProgram::location(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace engine
