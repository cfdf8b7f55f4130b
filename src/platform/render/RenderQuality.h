#pragma once

#include <optional>
#include <string_view>

namespace engine {

// How much of the look the renderer draws. "full" is the game's look; "low" leaves out what
// costs most on a slow GPU (shadows and multisampling) for the same picture otherwise.
struct RenderQuality {
  int msaaSamples = 4;  // asked of the window's context; 0 or 1 for none
  bool shadows = true;  // the sun's shadow map

  static RenderQuality full() { return {}; }
  static RenderQuality low() { return {0, false}; }
  // "low" or "full"; nullopt for anything else.
  static std::optional<RenderQuality> named(std::string_view name) {
    if (name == "full") return full();
    if (name == "low") return low();
    return std::nullopt;
  }
  bool operator==(const RenderQuality&) const = default;
};

}  // namespace engine
