/*
 * Encodes a small two-coloured picture in memory and checks that decodePicture returns it upright,
 * with its size and colours. It also checks that other data, a damaged file and a picture over the
 * pixel cap are refused with a fitting error.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <string>
#include <vector>

#include "platform/net/Picture.h"

namespace {

// The encoder may deliver its output in several pieces, so each is added to the string that
// context points to.
void append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// A small picture, encoded in memory: red on top, blue at the bottom.
std::string encoded(bool jpeg, int w = 8, int h = 6) {
  std::vector<unsigned char> rgba(static_cast<std::size_t>(w * h * 4));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned char* p = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
      p[0] = y < h / 2 ? 255 : 0;
      p[1] = 0;
      p[2] = y < h / 2 ? 0 : 255;
      p[3] = 255;
    }
  std::string out;
  // 95 is the JPEG quality. JPEG loses some detail, so the test asks for colours above 200 instead
  // of exactly 255. The PNG call takes the bytes per row, w * 4, as its last argument.
  if (jpeg) stbi_write_jpg_to_func(append, &out, w, h, 4, rgba.data(), 95);
  else stbi_write_png_to_func(append, &out, w, h, 4, rgba.data(), w * 4);
  return out;
}

TEST(Picture, DecodesPngAndJpegUprightAndRefusesTheRest) {
  struct Case {
    const char* name;
    std::string bytes;
    // The picture has 8 x 6 = 48 pixels, so the cap of 47 in the last row is one too few.
    long long maxPixels;
    const char* error;  // empty when it decodes
  };
  // Its first 40 bytes hold the signature (8) and the header chunk (25) but break off in the next
  // chunk. The cut file is therefore still recognised as a PNG and fails only in decoding.
  const std::string png = encoded(false);
  const Case cases[] = {
      {"png", png, engine::kMaxPicturePixels, ""},
      {"jpeg", encoded(true), engine::kMaxPicturePixels, ""},
      {"text", "<html>not found</html>", engine::kMaxPicturePixels, "not a PNG or JPEG"},
      {"empty", "", engine::kMaxPicturePixels, "not a PNG or JPEG"},
      {"gif", "GIF89a\x01\x00\x01\x00", engine::kMaxPicturePixels, "not a PNG or JPEG"},
      {"truncated png", png.substr(0, 40), engine::kMaxPicturePixels, "does not decode"},
      {"over the cap", png, 47, "over the cap"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto t = engine::decodePicture(c.bytes, error, c.maxPixels);
    if (*c.error == 0) {
      ASSERT_TRUE(t) << c.name << ": " << error;
      EXPECT_EQ(t->width(), 8);
      EXPECT_EQ(t->height(), 6);
      EXPECT_GT(t->pixels()[0], 200) << c.name;                        // red at the top
      // The last four bytes are the bottom right pixel in the order red, green, blue, alpha, so
      // the second from the end is its blue.
      EXPECT_GT(t->pixels()[t->pixels().size() - 2], 200) << c.name;   // blue at the bottom
    } else {
      EXPECT_FALSE(t) << c.name;
      EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
  }
}

}  // namespace
