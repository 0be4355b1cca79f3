// The text engine: rich text → paragraphs → bidirectional levels (FriBidi) → runs shaped with
// font fallback (HarfBuzz on FreeType faces found through fontconfig) → lines broken to a width →
// aligned glyph positions → an RGBA picture. Layouts are cached by text and style, glyph bitmaps
// by face, glyph and size, so a text that does not change costs one look-up.
//
// Coordinates are pixels with y growing downwards from the top of the first line.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Image.h"
#include "platform/Math.h"

namespace coinpath::text {

enum class HAlign { Left, Center, Right };
enum class Direction { Auto, LeftToRight, RightToLeft };

struct TextStyle {
  float fontSize = 36;     // pixels
  bool bold = false;
  float maxWidth = 0;      // 0: no wrapping; otherwise the box width lines are broken and aligned to
  float lineSpacing = 1;   // multiple of the natural line height
  HAlign align = HAlign::Left;
  Direction direction = Direction::Auto;
  bool richText = true;
  int spriteCount = 3;
  bool operator==(const TextStyle&) const = default;
};

struct PlacedGlyph {
  int face = 0;            // index into the engine's faces
  uint32_t glyph = 0;      // glyph id in that face
  int size = 0;            // pixel size the glyph is drawn at
  float x = 0, y = 0;      // pen position on the baseline
  int cluster = 0;         // index of the first code point (in StyledText::chars) it draws
  bool hasColor = false;
  Color color;
};

struct PlacedSprite {
  int index = 0;
  float x = 0, y = 0, size = 0;  // top-left corner and side
  int cluster = 0;
  Color color;                   // tint (white unless coloured by a tag)
};

struct LineInfo {
  int first = 0, last = 0;       // code point range [first, last) of the plain text
  float x = 0, width = 0;        // left edge after alignment, and width
  float baseline = 0;
  bool rtl = false;              // the paragraph's direction
  std::vector<int> visual;       // clusters of the line's glyphs and sprites, left to right
  size_t glyphBegin = 0, glyphEnd = 0, spriteBegin = 0, spriteEnd = 0;  // its part of the lists
};

struct TextLayout {
  std::u32string chars;          // the plain text (tags removed, sprites as U+FFFC)
  std::vector<PlacedGlyph> glyphs;
  std::vector<PlacedSprite> sprites;
  std::vector<LineInfo> lines;
  float width = 0;               // the box width (maxWidth, or the widest line when not wrapping)
  float contentWidth = 0;        // the widest line
  float height = 0;
  bool overflowX = false;        // a word did not fit the width and was cut
  // The characters of a line as they appear from left to right (tests read this).
  std::u32string VisualLine(size_t line) const;
  float ascent = 0;              // of the base size, from the top of a line to its baseline
  float lineHeight = 0;
};

struct FaceInfo {
  std::string family;
  std::string file;
  bool bold = false;
};

class TextEngine {
 public:
  // The engine of the current App (made on first use).
  static TextEngine& Get();
  TextEngine();
  ~TextEngine();
  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;

  // False when no usable font was found (every layout is then empty and a line says why).
  bool Ready() const;
  const std::vector<FaceInfo>& Faces() const;

  // Cached layout of a text. The pointer stays valid while the caller holds it.
  std::shared_ptr<const TextLayout> Layout(std::string_view utf8, const TextStyle& style);
  // Uncached layout (benchmarks and tests of the layout itself).
  TextLayout LayoutUncached(std::string_view utf8, const TextStyle& style);

  // Draws the glyphs of a layout into a transparent picture of width × height, shifted by
  // `offset`; glyphs without a colour of their own use `color`.
  Image Rasterize(const TextLayout& layout, int width, int height, Color color, Vec2 offset = {});

  // A glyph's face and id for a single code point, shaped alone (tests compare joined forms).
  uint32_t IsolatedGlyph(char32_t c, int* face = nullptr);

  size_t CachedLayoutCount() const;
  void ClearCache();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace coinpath::text
