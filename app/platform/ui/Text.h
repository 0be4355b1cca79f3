// A text on the interface: rich text with inline sprites, laid out by the text engine, wrapped and
// aligned in its rectangle, optionally shrunk to fit it. The picture is rebuilt only when the
// text, its style, its colour or the screen scale change; fading the alpha costs nothing.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/text/TextEngine.h"
#include "platform/ui/Graphic.h"

namespace coinpath::ui {

enum class VAlign { Top, Middle, Bottom };

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 36;  // reference units
  bool bold = false;
  text::HAlign alignment = text::HAlign::Center;
  VAlign verticalAlignment = VAlign::Middle;
  text::Direction direction = text::Direction::Auto;
  bool richText = true;
  bool wrap = true;
  float lineSpacing = 1;
  // Shrinks the size (down to fontSizeMin) until the text fits its rectangle.
  bool enableAutoSizing = false;
  float fontSizeMin = 18;
  // The pictures of <sprite=0>, 1 and 2, the same for every text.
  static constexpr std::array<const char*, 3> kSpriteNames{"coin", "wallet", "savings"};

  Text() { raycastTarget = false; }
  void SetText(std::string value) { text = std::move(value); }
  // The size used at the last layout (after fitting).
  float RenderedFontSize() const { return renderedSize_; }
  // The layout for the node's current rectangle, in reference units scaled by `pixelScale`.
  std::shared_ptr<const text::TextLayout> Layout(float pixelScale = 1);
  // Width of the text on one line, in reference units.
  float PreferredWidth();

  void Emit(const Geometry& geometry, float alpha, DrawSink& out) override;

 private:
  text::TextStyle StyleFor(float size, float boxWidthPx) const;
  std::shared_ptr<const text::TextLayout> Fit(float pixelScale, float boxW, float boxH);

  std::string builtKey_;
  std::shared_ptr<coinpath::Image> raster_;
  uint64_t rasterId_ = 0;
  std::shared_ptr<const text::TextLayout> layout_;
  float pad_ = 0;
  float inkLeft_ = 0;  // pixels from the layout's left edge to the picture's
  float renderedSize_ = 0;
};

}  // namespace coinpath::ui
