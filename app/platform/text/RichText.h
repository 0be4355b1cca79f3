// Rich-text tags of the game's texts, turned into plain code points with a style per code point:
//   <color=#4C915A>…</color>  <color=#RRGGBBAA>  <b>…</b>  <size=120%>…</size>  <sprite=N>  <br>
// A tag that is not one of these, or is malformed, or a closing tag with nothing open, stays in
// the text as typed, so a content mistake is visible and never breaks the text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace coinpath::text {

// The character that stands for an inline sprite in the plain text.
inline constexpr char32_t kSpriteChar = U'\uFFFC';

struct CharStyle {
  bool hasColor = false;  // false: the text's own colour
  Color color;
  bool bold = false;
  float sizeScale = 1;
  int sprite = -1;        // >= 0 on kSpriteChar: the sprite index
  bool operator==(const CharStyle&) const = default;
};

struct StyledText {
  std::u32string chars;
  std::vector<CharStyle> styles;  // one per character
};

// `spriteCount` is how many inline sprites exist; <sprite=N> with N outside [0, spriteCount) stays
// as text. With `richText` false every character is literal.
StyledText ParseRichText(std::string_view utf8, int spriteCount, bool richText = true);

}  // namespace coinpath::text
