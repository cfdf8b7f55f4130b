#pragma once

#include <cstdint>
#include <span>

#include "platform/core/Math.h"

namespace engine {

// The sun's depth picture of the stretch of road in front of the camera: a depth texture with
// hardware comparison (a sampler2DShadow) and its framebuffer, and the light's matrices.
//
// The light box is fitted to the part of the world where shadows read: on the ground along
// the camera's heading, from a little behind the camera to Reach::ahead in front of it and
// Reach::halfWidth to each side, between Reach::below under the eye and Reach::above over
// it, as that box is drawn (moved by the world bend, see WorldBend). Its size is rounded up to
// whole steps and its corner snapped to whole texels, so the map's texel grid stays put in the
// world while the camera moves and the shadow edges do not crawl. Towards the sun the box
// reaches Reach::casterReach further, so tall things beside the road still cast onto it.
class ShadowMap {
 public:
  struct Reach {
    float behind = 10.0f;
    float ahead = 95.0f;
    float halfWidth = 30.0f;
    float below = 10.0f;
    float above = 4.0f;
    float casterReach = 120.0f;
  };
  struct Fit {
    Mat4 viewProjection{1.0f};  // world (as drawn, bent) to the light's clip space
    Mat4 texture{1.0f};         // the same, to texture space: x, y in [0, 1] on the map, z the depth in [0, 1]
    float depthRange = 1.0f;    // world units from the near plane to the far one
    Vec2 texel{1.0f};           // world units a texel spans, along the light's x and y
  };
  // The side of the box is a whole number of these (world units).
  static constexpr float kSizeStep = 8.0f;

  // For a camera with `view` (Camera::viewMatrix), sunlight travelling along `sunDirection`,
  // receivers drawn with the world bends `bends` (none: unbent) on a map of `resolution` texels.
  static Fit fit(const Mat4& view, const Vec3& sunDirection, std::span<const Vec4> bends, int resolution,
                 const Reach& reach);
  static Fit fit(const Mat4& view, const Vec3& sunDirection, std::span<const Vec4> bends, int resolution) {
    return fit(view, sunDirection, bends, resolution, Reach{});
  }

  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // --- GL side (needs a current context) ---
  // Makes the texture and framebuffer for this context at `resolution`, once; false when the
  // driver cannot (no shadows then).
  bool ensure(int resolution);
  int resolution() const { return size_; }
  // Binds the framebuffer for drawing, with its viewport, and clears its depth.
  void beginDrawing();
  // Binds the depth texture to texture unit `unit` (then makes unit 0 active again).
  void bindTexture(unsigned unit) const;

 private:
  void release();
  unsigned texture_ = 0;
  unsigned framebuffer_ = 0;
  int size_ = 0;
  std::uint64_t context_ = 0;
  bool failed_ = false;
};

}  // namespace engine
