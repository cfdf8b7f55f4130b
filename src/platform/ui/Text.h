#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

class UiFont;

// A text drawn in DejaVu Sans (regular or bold) inside its element's rect, aligned
// horizontally and vertically, broken at '\n' and, when wrapping, at spaces to fit the width.
// The size is the em height in canvas units; glyphs are rasterised at the screen's pixel size.
// Not a raycast target by default, so a label never steals its button's press.
class Text : public Graphic {
 public:
  enum class HAlign { Left, Centre, Right };
  enum class VAlign { Top, Middle, Bottom };

  Text() { setRaycastTarget(false); }

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  float fontSize() const { return fontSize_; }
  void setFontSize(float size) { fontSize_ = size; }
  bool bold() const { return bold_; }
  void setBold(bool bold) { bold_ = bold; }
  HAlign hAlign() const { return hAlign_; }
  VAlign vAlign() const { return vAlign_; }
  void setAlignment(HAlign h, VAlign v) {
    hAlign_ = h;
    vAlign_ = v;
  }
  bool wrap() const { return wrap_; }
  void setWrap(bool wrap) { wrap_ = wrap; }

  void build(UiMesh& mesh, const UiRect& rect, const UiMatrix& m, UiSystem& ui) override;

  std::string_view typeName() const override { return "Text"; }

 private:
  struct Line {
    std::size_t begin, end;
    int width;
  };
  void breakLines(UiFont& font, float maxWidth);

  std::string text_;
  float fontSize_ = 28.0f;
  bool bold_ = false;
  bool wrap_ = true;
  HAlign hAlign_ = HAlign::Left;
  VAlign vAlign_ = VAlign::Top;
  // Reused across frames.
  std::u32string codes_;
  std::vector<Line> lines_;
};

}  // namespace engine
