// The text engine: rich-text tags, shaping of joined Arabic letters, visual order of mixed lines,
// line breaking and alignment.
#include <gtest/gtest.h>

#include "platform/Utf.h"
#include "platform/text/RichText.h"
#include "platform/text/TextEngine.h"

namespace coinpath::text {
namespace {

// Tests markup parsing on its own, without the engine, and then layouts made by one TextEngine,
// which the fixture skips when the engine isn't ready. Parsing yields UTF-32 characters with a
// style per character. A layout carries such characters too, and a glyph's cluster is an index
// into them, which is how the tests trace a drawn glyph back to its letter. This helper turns
// UTF-32 into UTF-8 so that results compare with plain literals and print readably on failure.
std::string U8(const std::u32string& s) { return Utf::FromUtf32(s); }

TEST(RichText, TagsBecomeStylesAndSprites) {
  // The second argument bounds the sprite indices: with 3, index 2 is accepted here, while 9 stays
  // as text in the next test.
  StyledText t = ParseRichText("a<color=#4C915A>b</color><sprite=2><b>c</b><size=150%>d</size><br>e", 3);
  EXPECT_EQ(U8(t.chars), "ab\uFFFCcd\ne");
  // One style for each character left after the tags are gone: a, b, the U+FFFC that stands for
  // the sprite, c, d, the newline from <br>, and e. The assert stops the test before the lookups
  // below could run past the end.
  ASSERT_EQ(t.styles.size(), 7u);
  EXPECT_FALSE(t.styles[0].hasColor);
  EXPECT_TRUE(t.styles[1].hasColor);
  EXPECT_EQ(t.styles[1].color, Color::FromHex("#4C915A"));
  EXPECT_EQ(t.styles[2].sprite, 2);
  EXPECT_TRUE(t.styles[3].bold);
  EXPECT_FLOAT_EQ(t.styles[4].sizeScale, 1.5f);
  EXPECT_FALSE(t.styles[6].bold);
}

TEST(RichText, MalformedTagsStayAsText) {
  struct Case {
    const char* in;
    const char* shown;
  } cases[] = {
      {"<color=#12>x</color>", "<color=#12>x</color>"},  // a bad colour, and a close with nothing open
      {"</b>x", "</b>x"},
      {"<sprite=9>", "<sprite=9>"},                       // no such sprite
      {"<sprite=-1><sprite=>", "<sprite=-1><sprite=>"},
      {"<unknown>x", "<unknown>x"},
      {"a < b > c", "a < b > c"},
      {"<color=#FFFFFF", "<color=#FFFFFF"},               // never closed
      {"<<b>x", "<x"},
      {"<size=abc>x", "<size=abc>x"},
      {"", ""},
  };
  // Parsing goes on after a bad tag: in "<<b>x" the first < stays as text, yet the <b> after it is
  // still taken as a tag, which leaves "<x".
  for (const auto& c : cases) EXPECT_EQ(U8(ParseRichText(c.in, 3).chars), c.shown) << c.in;
  // With the third argument false, even well-formed tags are kept as characters.
  EXPECT_EQ(U8(ParseRichText("<b>x</b>", 3, false).chars), "<b>x</b>");
}

TEST(RichText, AnOpenColourRunsToTheEnd) {
  StyledText t = ParseRichText("<color=#E96434>ab", 3);
  ASSERT_EQ(t.chars.size(), 2u);
  EXPECT_TRUE(t.styles[1].hasColor);
}

class TextEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so a machine without fonts reports skipped
    // tests, not failed ones.
    if (!engine.Ready()) GTEST_SKIP() << "no fonts";
  }
  TextEngine& engine = TextEngine::Get();
};

TEST_F(TextEngineTest, FindsTheArabicAndLatinFaces) {
  // Callers may rely on the order of the faces, Arabic first and Latin second, so a new face must
  // not be put before them.
  ASSERT_GE(engine.Faces().size(), 3u);
  EXPECT_EQ(engine.Faces()[0].family, "Noto Sans Arabic");
  EXPECT_EQ(engine.Faces()[1].family, "Noto Sans");
}

TEST_F(TextEngineTest, AnArabicWordIsDrawnWithItsJoinedForms) {
  // "بيت": beh initial, yeh medial, teh final; none of them is the isolated form.
  TextLayout l = engine.LayoutUncached("بيت", {});
  ASSERT_EQ(l.glyphs.size(), 3u);
  uint32_t beh = engine.IsolatedGlyph(U'\u0628'), yeh = engine.IsolatedGlyph(U'\u064A'),
           teh = engine.IsolatedGlyph(U'\u062A');
  // Listed in logical order, so that a glyph's cluster picks the isolated form of its own letter,
  // whatever order the glyphs are stored in.
  const uint32_t isolated[] = {beh, yeh, teh};
  for (auto& g : l.glyphs) EXPECT_NE(g.glyph, isolated[g.cluster]) << "letter " << g.cluster;
  // Right to left: the first letter is drawn rightmost.
  auto xOf = [&](int cluster) {
    for (auto& g : l.glyphs)
      if (g.cluster == cluster) return g.x;
    return -1.0f;
  };
  EXPECT_GT(xOf(0), xOf(1));
  EXPECT_GT(xOf(1), xOf(2));
}

TEST_F(TextEngineTest, LamAlefBecomesOneLigature) {
  TextLayout l = engine.LayoutUncached("لا", {});
  // Two characters give one glyph, so a glyph's position in the list can't be used as a character
  // index; go through cluster.
  EXPECT_EQ(l.glyphs.size(), 1u);
}

TEST_F(TextEngineTest, AMixedLineKeepsEnglishWordsAndNumbersLeftToRight) {
  // Logical: "ادفع 150 to Sara" (pay 150 to Sara). An Arabic paragraph reads from the right: the
  // Arabic word, then the number, then the English words, each of those left to right.
  TextLayout l = engine.LayoutUncached("ادفع 150 to Sara", {});
  ASSERT_EQ(l.lines.size(), 1u);
  EXPECT_TRUE(l.lines[0].rtl);
  // VisualLine gives characters in the order they are drawn from left to right, so the Arabic word
  // appears with its last letter, U+0639, first.
  EXPECT_EQ(U8(l.VisualLine(0)), "to Sara 150 \u0639\u0641\u062F\u0627");
}

TEST_F(TextEngineTest, AnEnglishLineWithAnArabicWordKeepsTheArabicWordReversed) {
  TextLayout l = engine.LayoutUncached("Save 20 in \u0645\u062D\u0641\u0638\u0629 now", {});
  // The paragraph opens with a Latin letter, so it runs left to right, and only the letters of the
  // Arabic word are turned round.
  EXPECT_FALSE(l.lines[0].rtl);
  EXPECT_EQ(U8(l.VisualLine(0)), "Save 20 in \u0629\u0638\u0641\u062D\u0645 now");
}

TEST_F(TextEngineTest, SpritesSitOnTheLineInOrder) {
  TextLayout l = engine.LayoutUncached("Pay 40 <sprite=0> now", {});
  ASSERT_EQ(l.sprites.size(), 1u);
  EXPECT_EQ(l.sprites[0].index, 0);
  // Both start at extremes and close in on the sprite: before rises to the x of the 0 in "40",
  // after falls to the x of the n in "now". The 0 inside the tag doesn't count, since the tag is
  // no longer among the characters.
  float before = 0, after = 1e9f;
  for (auto& g : l.glyphs) {
    if (l.chars[static_cast<size_t>(g.cluster)] == U'0') before = std::max(before, g.x);
    if (l.chars[static_cast<size_t>(g.cluster)] == U'n') after = std::min(after, g.x);
  }
  EXPECT_GT(l.sprites[0].x, before);
  EXPECT_LT(l.sprites[0].x + l.sprites[0].size, after);
  EXPECT_LT(l.sprites[0].y, l.lines[0].baseline);
  // Here y grows downwards: the sprite's top is above the baseline, and its bottom must come no
  // more than one unit short of it.
  EXPECT_GT(l.sprites[0].y + l.sprites[0].size, l.lines[0].baseline - 1);
}

TEST_F(TextEngineTest, LinesBreakAtSpacesWithinTheWidth) {
  TextStyle s;
  s.fontSize = 30;
  s.maxWidth = 200;
  TextLayout l = engine.LayoutUncached("one two three four five six seven eight", s);
  ASSERT_GT(l.lines.size(), 1u);
  for (auto& line : l.lines) EXPECT_LE(line.width, 200.5f);
  EXPECT_FALSE(l.overflowX);
  EXPECT_EQ(U8(l.VisualLine(0)).substr(0, 4), "one ");
  EXPECT_FLOAT_EQ(l.height, l.lineHeight * static_cast<float>(l.lines.size()));
  // A word longer than the box is cut and reported.
  TextLayout cut = engine.LayoutUncached("abcdefghijklmnopqrstuvwxyzabcdefgh", s);
  EXPECT_GT(cut.lines.size(), 1u);
  EXPECT_TRUE(cut.overflowX);
  // Explicit breaks make paragraphs.
  EXPECT_EQ(engine.LayoutUncached("a\nb\n\nc", s).lines.size(), 4u);
}

TEST_F(TextEngineTest, AlignmentPlacesEachLineInTheBox) {
  struct Case {
    HAlign align;
    float expectLeft;  // fraction of the free room left of the line
  } cases[] = {{HAlign::Left, 0}, {HAlign::Center, 0.5f}, {HAlign::Right, 1}};
  for (auto& c : cases) {
    TextStyle s;
    s.maxWidth = 600;
    s.align = c.align;
    TextLayout l = engine.LayoutUncached("Hello", s);
    ASSERT_EQ(l.lines.size(), 1u);
    float room = 600 - l.lines[0].width;
    EXPECT_NEAR(l.lines[0].x, room * c.expectLeft, 0.5f);
  }
}

TEST_F(TextEngineTest, ColouredRunsKeepArabicLettersJoined) {
  TextLayout plain = engine.LayoutUncached("بيت", {});
  TextLayout coloured = engine.LayoutUncached("ب<color=#4C915A>ي</color>ت", {});
  ASSERT_EQ(plain.glyphs.size(), coloured.glyphs.size());
  // A colour change inside a word must not split its shaping; if it did, the yeh would lose its
  // medial form and its glyph would differ.
  for (size_t i = 0; i < plain.glyphs.size(); ++i) EXPECT_EQ(plain.glyphs[i].glyph, coloured.glyphs[i].glyph);
}

TEST_F(TextEngineTest, CachedLayoutsAreShared) {
  auto a = engine.Layout("cached text", {});
  auto b = engine.Layout("cached text", {});
  // Compares addresses, not contents: the second call has to return the very same layout. A
  // different font size below must not share it.
  EXPECT_EQ(a.get(), b.get());
  TextStyle bigger;
  bigger.fontSize = 50;
  EXPECT_NE(engine.Layout("cached text", bigger).get(), a.get());
}

TEST_F(TextEngineTest, RasterizedTextHasInk) {
  TextLayout l = engine.LayoutUncached("مرحبا Hello", {});
  // The casts drop the fraction, so 10.7 becomes 10; the 2 extra pixels keep the right and bottom
  // edges inside the image.
  Image img = engine.Rasterize(l, static_cast<int>(l.width) + 2, static_cast<int>(l.height) + 2, Color{0, 0, 0, 1});
  int inked = 0;
  // Starting at 3 in steps of 4 visits the alpha byte of each pixel. The text is black, so its
  // colour bytes would not tell ink from nothing.
  for (size_t i = 3; i < img.rgba.size(); i += 4) inked += img.rgba[i] > 128;
  EXPECT_GT(inked, 200);
}

}  // namespace
}  // namespace coinpath::text
