#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// An RGBA8 picture for materials, kept on the CPU and uploaded (with mipmaps made on the CPU, repeating,
// linear filtering) the first time a material using it is drawn in a GL context. Shared by
// every material that uses it (hold it in a std::shared_ptr).
// Its pixels are colours in sRGB unless set Linear (data that is not a colour, e.g. a mask):
// the lit shader decodes an sRGB texture to linear as it samples it. The pixels are uploaded
// as they are either way (the shader's decode after filtering costs a software renderer far
// less than the GL's sRGB format, which decodes each filtered texel).
class Texture {
 public:
  enum class Encoding { Srgb, Linear };

  // From a PNG/JPEG/... file through stb_image; nullptr with the reason in `error`.
  static std::shared_ptr<Texture> load(const std::string& path, std::string& error);
  // From `width` x `height` RGBA pixels, rows top to bottom.
  static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<std::uint8_t> rgba);

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  Encoding encoding() const { return encoding_; }
  void setEncoding(Encoding encoding) { encoding_ = encoding; }

  // Binds to the active texture unit, uploading first if needed (needs a current context).
  void bind();

 private:
  Texture(int width, int height, std::vector<std::uint8_t> rgba);
  void releaseGl();

  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
  Encoding encoding_ = Encoding::Srgb;
  unsigned name_ = 0;
  std::uint64_t context_ = 0;
};

}  // namespace engine
