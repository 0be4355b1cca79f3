// Rich-text tag parsing: a single pass with a style stack per tag kind.
#include "platform/text/RichText.h"

#include <cctype>
#include <cstdlib>

#include "platform/Utf.h"

namespace coinpath::text {

namespace {

// Turns tagged text into two parallel arrays, code points and their styles, in one pass from left
// to right. ParseRichText keeps a stack of colours, a stack of sizes and a count of open bold
// tags, and stamps their current state on each character it emits. ParseHexColor and ParseNumber
// check tag values, and a value they refuse makes the whole tag literal text. Each push to the
// characters is paired with one to the styles, since the layout code looks styles up by character
// index.
bool ParseHexColor(std::u32string_view v, Color& out) {
  if (v.size() >= 2 && v.front() == U'"' && v.back() == U'"') v = v.substr(1, v.size() - 2);
  if (v.empty() || v[0] != U'#' || (v.size() != 7 && v.size() != 9)) {
    struct Named { const char32_t* name; const char* hex; };
    static const Named kNames[] = {{U"red", "#E96434"},   {U"green", "#4C915A"}, {U"white", "#FFFFFF"},
                                   {U"black", "#000000"}, {U"yellow", "#FDE582"}, {U"blue", "#3C8DDB"},
                                   {U"orange", "#F5A623"}};
    for (auto& n : kNames)
      if (v == n.name) {
        out = Color::FromHex(n.hex);
        return true;
      }
    return false;
  }
  std::string hex;
  for (char32_t c : v) {
    // isxdigit is defined only for values that fit an unsigned char, so code points from 128 up
    // are passed as 0, which is no digit.
    if (c != U'#' && !std::isxdigit(static_cast<unsigned char>(c < 128 ? c : 0))) return false;
    hex += static_cast<char>(c);
  }
  out = Color::FromHex(hex.c_str());
  return true;
}

bool ParseNumber(std::u32string_view v, long& out) {
  // Six digits at most keeps the result within 999999, so the sum cannot overflow. A sign is
  // refused like any other non-digit.
  if (v.empty() || v.size() > 6) return false;
  out = 0;
  for (char32_t c : v) {
    if (c < U'0' || c > U'9') return false;
    out = out * 10 + static_cast<long>(c - U'0');
  }
  return true;
}

}  // namespace

StyledText ParseRichText(std::string_view utf8, int spriteCount, bool richText) {
  std::u32string in = Utf::ToUtf32(utf8);
  StyledText out;
  out.chars.reserve(in.size());
  out.styles.reserve(in.size());
  std::vector<Color> colors;
  std::vector<float> sizes;
  // A count rather than a flag, so nested bold tags need as many closing tags before the text
  // turns regular.
  int bold = 0;
  auto current = [&] {
    CharStyle s;
    if (!colors.empty()) {
      s.hasColor = true;
      s.color = colors.back();
    }
    s.bold = bold > 0;
    s.sizeScale = sizes.empty() ? 1.0f : sizes.back();
    return s;
  };
  auto emit = [&](char32_t c) {
    // Dropping carriage returns makes a CR LF pair count as one line break.
    if (c == U'\r') return;
    out.chars.push_back(c);
    out.styles.push_back(current());
  };
  for (size_t i = 0; i < in.size(); ++i) {
    char32_t c = in[i];
    if (!richText || c != U'<') {
      emit(c);
      continue;
    }
    size_t close = in.find(U'>', i + 1);
    size_t nextOpen = in.find(U'<', i + 1);
    // A '<' with no '>' within 40 characters, or with another '<' before it, is plain text. In "1
    // < 2 <b>x</b>" the first '<' stays as typed and the bold tag still works.
    if (close == std::u32string::npos || (nextOpen != std::u32string::npos && nextOpen < close) || close - i > 40) {
      emit(c);
      continue;
    }
    std::u32string_view tag(in.data() + i + 1, close - i - 1);
    std::u32string_view name = tag, value;
    if (size_t eq = tag.find(U'='); eq != std::u32string_view::npos) {
      name = tag.substr(0, eq);
      value = tag.substr(eq + 1);
    }
    bool ok = false;
    if (name == U"color" && !value.empty()) {
      Color col;
      if ((ok = ParseHexColor(value, col))) colors.push_back(col);
    } else if (tag == U"/color") {
      if ((ok = !colors.empty())) colors.pop_back();
    } else if (tag == U"b") {
      ok = true;
      ++bold;
    } else if (tag == U"/b") {
      if ((ok = bold > 0)) --bold;
    } else if (name == U"size" && !value.empty()) {
      bool percent = value.back() == U'%';
      long n = 0;
      // Only percentages from 1 to 400 are taken: "120%" gives 1.2. An inner size replaces the
      // outer one and is not multiplied by it.
      if (ParseNumber(percent ? value.substr(0, value.size() - 1) : value, n) && n > 0 && percent && n <= 400) {
        ok = true;
        sizes.push_back(static_cast<float>(n) / 100.0f);
      }
    } else if (tag == U"/size") {
      if ((ok = !sizes.empty())) sizes.pop_back();
    } else if (tag == U"br" || tag == U"br/" || tag == U"br /") {
      ok = true;
      out.chars.push_back(U'\n');
      out.styles.push_back(current());
    } else if (name == U"sprite") {
      long n = -1;
      if (ParseNumber(value, n) && n < spriteCount) {
        ok = true;
        out.chars.push_back(kSpriteChar);
        CharStyle s = current();
        s.sprite = static_cast<int>(n);
        out.styles.push_back(s);
      }
    }
    // Emits only the '<'. The rest of the refused tag follows as ordinary characters on the next
    // rounds.
    if (!ok) {
      emit(c);
      continue;
    }
    i = close;
  }
  return out;
}

}  // namespace coinpath::text
