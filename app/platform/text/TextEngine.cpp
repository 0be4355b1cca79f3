// Text layout with FriBidi, HarfBuzz, FreeType and fontconfig. The engine holds no game state:
// fonts and caches of pure functions, so one engine serves every App of the process.
#include "platform/text/TextEngine.h"

#include <fontconfig/fontconfig.h>
#include <fribidi.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <unordered_map>

#include "platform/Log.h"
#include "platform/Utf.h"
#include "platform/text/RichText.h"

namespace coinpath::text {

namespace {

// Lays out and draws text. LoadFaces opens six faces, three per weight, and DoLayout takes each
// paragraph through bidirectional levels, runs, shaping, line breaking and visual ordering to get
// positioned glyphs and sprites. Layout puts a least-recently-used cache in front of that, and
// Rasterize draws a finished layout using a second cache of glyph bitmaps. The shaping buffer,
// face sizes and caches are shared and changed without a lock, so calls must not overlap. Ready
// must hold before anything indexes the faces.
struct Face {
  FaceInfo info;
  FT_Face ft = nullptr;
  hb_font_t* hb = nullptr;
  int ftSize = 0;
  float ascent = 0.9f, descent = 0.3f;  // in ems
};

// Faces in each weight: Arabic, Latin, the wide-coverage fallback.
constexpr int kArabic = 0, kLatin = 1, kFallback = 2, kPerWeight = 3;

// Decides by code point range, so the Arabic comma U+060C counts as well as the letters and the
// presentation forms.
bool IsArabicScript(char32_t c) {
  return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
         (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

// Coverage is one byte per pixel, rows packed without padding. Left and top place the bitmap
// relative to the pen and the baseline, with top counted upwards. An empty bitmap draws nothing.
struct GlyphBitmap {
  int width = 0, height = 0, left = 0, top = 0;
  std::vector<uint8_t> coverage;
};

// A stretch of one paragraph that can be shaped in a single call. Start and length count code
// points within the paragraph, not within the whole text, and a sprite is a run of its own with
// face -1. Colour does not split runs, so a colour change inside an Arabic word leaves its letters
// joined.
struct Run {
  int start = 0, length = 0;
  int level = 0;
  int face = 0;
  int size = 0;
  int sprite = -1;
  std::vector<PlacedGlyph> glyphs;  // x holds the advance-relative pen offset, y the vertical offset
  std::vector<float> advances;      // per glyph
};

}  // namespace

struct TextEngine::Impl {
  FT_Library library = nullptr;
  std::vector<Face> faces;
  std::vector<FaceInfo> infos;
  hb_buffer_t* buffer = nullptr;
  std::unordered_map<uint64_t, GlyphBitmap> glyphCache;
  // The order iterator points at this key's node in layoutOrder. The map and the list must hold
  // the same keys, so an insertion or removal in one needs its match in the other.
  struct CacheEntry {
    std::shared_ptr<const TextLayout> layout;
    std::list<std::string>::iterator order;
  };
  std::unordered_map<std::string, CacheEntry> layoutCache;
  std::list<std::string> layoutOrder;  // most recent first
  static constexpr size_t kMaxLayouts = 2048;

  void LoadFaces();
  int PickFace(char32_t c, int preferred, int weightBase) const;
  bool HasGlyph(int face, char32_t c) const { return FT_Get_Char_Index(faces[face].ft, c) != 0; }
  void Shape(const std::u32string& para, Run& run);
  const GlyphBitmap& Glyph(int face, uint32_t glyph, int size);
  TextLayout DoLayout(std::string_view utf8, const TextStyle& style);
};

namespace {

// Fontconfig returns its closest match rather than failing on an unknown name, so the family that
// comes back may differ from the one asked for. Both strings belong to the matched pattern and are
// copied before it is destroyed. An empty result means no file was found.
std::string MatchFont(const std::string& pattern, std::string& family) {
  FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!p) return {};
  FcConfigSubstitute(nullptr, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  FcResult result;
  FcPattern* m = FcFontMatch(nullptr, p, &result);
  FcPatternDestroy(p);
  if (!m) return {};
  std::string file;
  FcChar8* s = nullptr;
  if (FcPatternGetString(m, FC_FILE, 0, &s) == FcResultMatch) file = reinterpret_cast<char*>(s);
  if (FcPatternGetString(m, FC_FAMILY, 0, &s) == FcResultMatch) family = reinterpret_cast<char*>(s);
  FcPatternDestroy(m);
  return file;
}

}  // namespace

void TextEngine::Impl::LoadFaces() {
  if (FT_Init_FreeType(&library) != 0) {
    Debug::LogError("Text: FreeType could not start");
    return;
  }
  if (!FcInit()) Debug::LogWarning("Text: fontconfig could not start");
  const char* families[] = {"Noto Sans Arabic", "Noto Sans", "DejaVu Sans"};
  // The push order fixes the face index: weight times kPerWeight plus the family's position, so
  // bold Latin is 3 + 1 = 4. The family list must keep the order of kArabic, kLatin and kFallback.
  for (int weight = 0; weight < 2; ++weight) {
    for (const char* fam : families) {
      Face f;
      f.info.bold = weight == 1;
      std::string pattern = std::string(fam) + (weight ? ":weight=bold" : ":weight=regular");
      f.info.file = MatchFont(pattern, f.info.family);
      if (f.info.family != fam) Debug::LogWarning(std::string("Text: font ") + fam + " not found, using " + f.info.family);
      if (f.info.file.empty() || FT_New_Face(library, f.info.file.c_str(), 0, &f.ft) != 0) {
        Debug::LogError(std::string("Text: could not open a font for ") + fam);
        // One missing face empties the list, so Ready reports false instead of leaving shifted
        // indices.
        faces.clear();
        return;
      }
      // Shaping uses HarfBuzz's own font functions, so it never depends on FreeType's size.
      hb_blob_t* blob = hb_blob_create_from_file(f.info.file.c_str());
      hb_face_t* face = hb_face_create(blob, 0);
      // HarfBuzz objects are reference counted: the face keeps the blob and the font keeps the
      // face, so the local references can be released here.
      hb_blob_destroy(blob);
      f.hb = hb_font_create(face);
      hb_face_destroy(face);
      unsigned upem = hb_face_get_upem(face);
      // With the scale set to units per em, the extents arrive in font units, and dividing by the
      // same number gives ems. Shape sets its own scale before each use.
      hb_font_set_scale(f.hb, static_cast<int>(upem), static_cast<int>(upem));
      hb_font_extents_t ext;
      if (hb_font_get_h_extents(f.hb, &ext) && upem > 0) {
        f.ascent = static_cast<float>(ext.ascender) / static_cast<float>(upem);
        // HarfBuzz gives the descender as a negative number below the baseline; descent is stored
        // as a positive distance.
        f.descent = static_cast<float>(-ext.descender) / static_cast<float>(upem);
      }
      faces.push_back(f);
    }
  }
  buffer = hb_buffer_create();
}

// Arabic characters go to the Arabic face first, whatever came before them. Others stay with the
// preferred face if it has the glyph, which keeps spaces and punctuation in the run of the word
// they follow. When no face has the character, the script's main face is returned and shows its
// missing-glyph shape. The base is 0 for regular and kPerWeight for bold.
int TextEngine::Impl::PickFace(char32_t c, int preferred, int base) const {
  if (IsArabicScript(c)) {
    for (int f : {kArabic, kLatin, kFallback})
      if (HasGlyph(base + f, c)) return base + f;
    return base + kArabic;
  }
  if (preferred >= 0 && HasGlyph(preferred, c)) return preferred;
  for (int f : {kLatin, kArabic, kFallback})
    if (HasGlyph(base + f, c)) return base + f;
  return base + kLatin;
}

void TextEngine::Impl::Shape(const std::u32string& para, Run& run) {
  hb_buffer_clear_contents(buffer);
  // The whole paragraph is passed with the run as a window into it. HarfBuzz then sees the
  // neighbouring characters, so Arabic letters take their joined forms at run edges, and cluster
  // values come out as paragraph indices.
  hb_buffer_add_codepoints(buffer, reinterpret_cast<const uint32_t*>(para.data()), static_cast<int>(para.size()),
                           static_cast<unsigned>(run.start), run.length);
  hb_buffer_set_direction(buffer, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(buffer);
  Face& f = faces[static_cast<size_t>(run.face)];
  // A scale of 64 units per pixel keeps fractions in integer positions: an advance of 672 is 10.5
  // pixels after the division below.
  hb_font_set_scale(f.hb, run.size * 64, run.size * 64);
  hb_shape(f.hb, buffer, nullptr, 0);
  unsigned count = 0;
  hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
  run.glyphs.resize(count);
  run.advances.resize(count);
  for (unsigned i = 0; i < count; ++i) {
    PlacedGlyph& g = run.glyphs[i];
    g.face = run.face;
    g.glyph = info[i].codepoint;
    g.size = run.size;
    g.cluster = static_cast<int>(info[i].cluster);
    g.x = static_cast<float>(pos[i].x_offset) / 64.0f;
    // HarfBuzz measures y upwards and the layout measures it downwards, hence the sign change.
    g.y = -static_cast<float>(pos[i].y_offset) / 64.0f;
    run.advances[i] = static_cast<float>(pos[i].x_advance) / 64.0f;
  }
}

const GlyphBitmap& TextEngine::Impl::Glyph(int face, uint32_t glyph, int size) {
  // The face takes the top byte, the size 16 bits from bit 32 and the glyph the low 32 bits. Face
  // 1, size 20, glyph 5 gives 0x0100001400000005.
  uint64_t key = (static_cast<uint64_t>(face) << 56) | (static_cast<uint64_t>(size & 0xFFFF) << 32) | glyph;
  auto it = glyphCache.find(key);
  if (it != glyphCache.end()) return it->second;
  // The entry is created before loading, so a glyph that fails to load is remembered as empty and
  // not tried again. References to unordered_map elements stay valid when the table grows.
  GlyphBitmap& out = glyphCache[key];
  Face& f = faces[static_cast<size_t>(face)];
  // The pixel size is state of the FreeType face, so it is set only when it differs from the last
  // one used.
  if (f.ftSize != size) {
    FT_Set_Pixel_Sizes(f.ft, 0, static_cast<FT_UInt>(size));
    f.ftSize = size;
  }
  if (FT_Load_Glyph(f.ft, glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_RENDER) != 0) return out;
  FT_Bitmap& bm = f.ft->glyph->bitmap;
  out.width = static_cast<int>(bm.width);
  out.height = static_cast<int>(bm.rows);
  out.left = f.ft->glyph->bitmap_left;
  out.top = f.ft->glyph->bitmap_top;
  out.coverage.resize(static_cast<size_t>(out.width) * out.height);
  // Rows are copied one at a time because FreeType's pitch, the distance between rows, can be
  // larger than the width.
  for (int y = 0; y < out.height; ++y)
    std::memcpy(out.coverage.data() + static_cast<size_t>(y) * out.width, bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch,
                static_cast<size_t>(out.width));
  return out;
}

TextLayout TextEngine::Impl::DoLayout(std::string_view utf8, const TextStyle& style) {
  TextLayout out;
  StyledText st = ParseRichText(utf8, style.spriteCount, style.richText);
  out.chars = st.chars;
  int baseSize = std::max(1, static_cast<int>(std::lround(style.fontSize)));
  // Metrics come from the regular Arabic and Latin faces whatever the text contains, so line
  // height does not jump between languages. With ascent 0.9, descent 0.3, size 20 and spacing 1,
  // the line height is 22.08 and the first baseline 17.28. A size tag does not change either.
  float ascentEm = std::max(faces[kArabic].ascent, faces[kLatin].ascent);
  float descentEm = std::max(faces[kArabic].descent, faces[kLatin].descent);
  // Arabic faces reserve room for stacked marks; lines look best a little tighter than that.
  float lineEm = (ascentEm + descentEm) * 0.92f;
  out.ascent = ascentEm * static_cast<float>(baseSize) * 0.96f;
  out.lineHeight = lineEm * static_cast<float>(baseSize) * style.lineSpacing;
  float y = 0;
  const std::u32string& all = st.chars;
  size_t paraStart = 0;
  // The test includes equality so that empty text still gives one line, and text ending in a line
  // break gets an empty last line.
  while (paraStart <= all.size()) {
    size_t paraEnd = all.find(U'\n', paraStart);
    if (paraEnd == std::u32string::npos) paraEnd = all.size();
    std::u32string para = all.substr(paraStart, paraEnd - paraStart);
    for (auto& c : para)
      if (c == U'\t') c = U' ';
    int n = static_cast<int>(para.size());
    // Bidirectional levels.
    std::vector<FriBidiCharType> types(static_cast<size_t>(n));
    std::vector<FriBidiBracketType> brackets(static_cast<size_t>(n));
    std::vector<FriBidiLevel> levels(static_cast<size_t>(n));
    // With FRIBIDI_PAR_ON the direction is taken from the first strong character, and FriBidi
    // writes the result back into base, which paraRtl reads below.
    FriBidiParType base = style.direction == Direction::RightToLeft ? FRIBIDI_PAR_RTL
                          : style.direction == Direction::LeftToRight ? FRIBIDI_PAR_LTR
                                                                      : FRIBIDI_PAR_ON;
    const FriBidiChar* fc = reinterpret_cast<const FriBidiChar*>(para.data());
    if (n > 0) {
      fribidi_get_bidi_types(fc, n, types.data());
      fribidi_get_bracket_types(fc, n, types.data(), brackets.data());
      if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()))
        std::fill(levels.begin(), levels.end(), 0);
    }
    bool paraRtl = FRIBIDI_IS_RTL(base);
    // Runs: same level, face, size and sprite.
    std::vector<Run> runs;
    int preferred = -1;
    for (int i = 0; i < n; ++i) {
      const CharStyle& cs = st.styles[paraStart + static_cast<size_t>(i)];
      int weight = (style.bold || cs.bold) ? kPerWeight : 0;
      int size = std::max(1, static_cast<int>(std::lround(style.fontSize * cs.sizeScale)));
      char32_t c = para[static_cast<size_t>(i)];
      int face = -1;
      if (cs.sprite < 0) {
        bool strong = FRIBIDI_IS_LETTER(types[static_cast<size_t>(i)]);
        // The previous face is offered only within the same weight: bold Latin is 4, and 4 / 3 = 1
        // does not match regular's 0. Only letters update the preference, so a space or digit
        // cannot pull the next characters into another face.
        face = PickFace(c, preferred >= 0 && preferred / kPerWeight == weight / kPerWeight ? preferred : -1, weight);
        if (strong) preferred = face;
      }
      Run* last = runs.empty() ? nullptr : &runs.back();
      bool same = last && last->sprite < 0 && cs.sprite < 0 && last->level == levels[static_cast<size_t>(i)] &&
                  last->face == face && last->size == size;
      if (same) {
        ++last->length;
      } else {
        Run r;
        r.start = i;
        r.length = 1;
        r.level = levels[static_cast<size_t>(i)];
        r.face = face;
        r.size = size;
        r.sprite = cs.sprite;
        runs.push_back(r);
      }
    }
    // Shape and give every code point its logical advance.
    std::vector<float> adv(static_cast<size_t>(n), 0.0f);
    std::vector<char> clusterStart(static_cast<size_t>(n), 0);
    for (Run& r : runs) {
      if (r.sprite >= 0) {
        float side = static_cast<float>(r.size) * 1.15f;
        adv[static_cast<size_t>(r.start)] = side + static_cast<float>(r.size) * 0.08f;
        clusterStart[static_cast<size_t>(r.start)] = 1;
        continue;
      }
      Shape(para, r);
      for (size_t g = 0; g < r.glyphs.size(); ++g) {
        size_t cl = static_cast<size_t>(r.glyphs[g].cluster);
        // Several glyphs of one cluster add up on its first code point, and the other code points
        // keep zero. A lam-alef ligature therefore has its full width on the lam, and the alef is
        // not a cluster start, so no line is cut between them.
        adv[cl] += r.advances[g];
        clusterStart[cl] = 1;
      }
    }
    // Greedy line breaking at spaces; a word wider than the box is cut at a cluster boundary.
    std::vector<std::pair<int, int>> lineRanges;
    int lineStart = 0, lastBreak = -1;
    float width = 0;
    for (int i = 0; i < n; ++i) {
      char32_t c = para[static_cast<size_t>(i)];
      float w = adv[static_cast<size_t>(i)];
      // Spaces never start a new line; they may hang past the edge and are trimmed later. The
      // small tolerance absorbs rounding when a text exactly fits its box.
      if (style.maxWidth > 0 && width + w > style.maxWidth + 0.01f && i > lineStart && c != U' ') {
        if (lastBreak > lineStart) {
          lineRanges.push_back({lineStart, lastBreak});
          lineStart = lastBreak;
          width = 0;
          // The characters after the break move to the new line, so their width is counted again.
          // With advances of 10 and a box of 45, "aa bb" overflows at the last b: the first line
          // is [0, 3), and the second restarts with the 10 of the first b.
          for (int k = lineStart; k < i; ++k) width += adv[static_cast<size_t>(k)];
        } else if (clusterStart[static_cast<size_t>(i)]) {
          lineRanges.push_back({lineStart, i});
          out.overflowX = true;
          lineStart = i;
          width = 0;
        }
        lastBreak = -1;
      }
      width += w;
      if (c == U' ' || c == U'\u200B') lastBreak = i + 1;
    }
    lineRanges.push_back({lineStart, n});
    // Lines: drop trailing spaces, reorder runs visually, place glyphs.
    for (auto [ls, le] : lineRanges) {
      int end = le;
      while (end > ls && para[static_cast<size_t>(end - 1)] == U' ') --end;
      struct Piece {
        const Run* run;
        int from, to;
      };
      std::vector<Piece> pieces;
      for (const Run& r : runs) {
        int from = std::max(ls, r.start), to = std::min(end, r.start + r.length);
        if (from < to) pieces.push_back({&r, from, to});
      }
      int maxLevel = 0, minOdd = 999;
      for (auto& p : pieces) {
        maxLevel = std::max(maxLevel, p.run->level);
        if (p.run->level & 1) minOdd = std::min(minOdd, p.run->level);
      }
      // Reverses each stretch at or above a level, from the highest level down to the lowest odd
      // one. Pieces A B C D with levels 1 2 2 1 become A C B D and then D B C A. Glyphs inside a
      // right-to-left run are already in visual order, so only whole pieces move. Without an odd
      // level the loop does not run.
      for (int lev = maxLevel; lev >= minOdd && lev > 0; --lev) {
        for (size_t i = 0; i < pieces.size();) {
          if (pieces[i].run->level < lev) {
            ++i;
            continue;
          }
          size_t j = i;
          while (j < pieces.size() && pieces[j].run->level >= lev) ++j;
          std::reverse(pieces.begin() + static_cast<ptrdiff_t>(i), pieces.begin() + static_cast<ptrdiff_t>(j));
          i = j;
        }
      }
      LineInfo line;
      line.first = static_cast<int>(paraStart) + ls;
      // The range keeps the trailing spaces that were left out of the drawn pieces, so the lines
      // still account for those characters.
      line.last = static_cast<int>(paraStart) + le;
      line.rtl = paraRtl;
      line.baseline = y + out.ascent;
      size_t glyphBegin = out.glyphs.size(), spriteBegin = out.sprites.size();
      float pen = 0;
      for (auto& p : pieces) {
        const Run& r = *p.run;
        if (r.sprite >= 0) {
          PlacedSprite s;
          s.index = r.sprite;
          s.size = static_cast<float>(r.size) * 1.15f;
          // The advance is the sprite's side plus 0.08 of the size, half of it on either side. At
          // size 20 the side is 23, the offset 0.8 and the advance 24.6.
          s.x = pen + static_cast<float>(r.size) * 0.04f;
          s.y = line.baseline - s.size * 0.82f;
          s.cluster = static_cast<int>(paraStart) + r.start;
          const CharStyle& cs = st.styles[static_cast<size_t>(s.cluster)];
          s.color = cs.hasColor ? cs.color : Color{};
          out.sprites.push_back(s);
          line.visual.push_back(s.cluster);
          pen += adv[static_cast<size_t>(r.start)];
          continue;
        }
        for (size_t g = 0; g < r.glyphs.size(); ++g) {
          const PlacedGlyph& src = r.glyphs[g];
          // A run may be spread over several lines, so each line picks out the glyphs whose
          // cluster lies in its own range.
          if (src.cluster < p.from || src.cluster >= p.to) continue;
          PlacedGlyph pg = src;
          pg.x = pen + src.x;
          pg.y = line.baseline + src.y;
          pg.cluster = static_cast<int>(paraStart) + src.cluster;
          const CharStyle& cs = st.styles[static_cast<size_t>(pg.cluster)];
          pg.hasColor = cs.hasColor;
          pg.color = cs.color;
          out.glyphs.push_back(pg);
          // A base letter and its marks share a cluster and are listed once.
          if (line.visual.empty() || line.visual.back() != pg.cluster) line.visual.push_back(pg.cluster);
          pen += r.advances[g];
        }
      }
      line.width = pen;
      out.contentWidth = std::max(out.contentWidth, pen);
      // Alignment in the box (or in the widest line, fixed below when not wrapping).
      float boxWidth = style.maxWidth > 0 ? style.maxWidth : 0;
      float shift = 0;
      if (boxWidth > 0) {
        float room = boxWidth - pen;
        shift = style.align == HAlign::Left ? 0 : style.align == HAlign::Center ? room * 0.5f : room;
      }
      line.x = shift;
      line.glyphBegin = glyphBegin;
      line.glyphEnd = out.glyphs.size();
      line.spriteBegin = spriteBegin;
      line.spriteEnd = out.sprites.size();
      for (size_t g = glyphBegin; g < out.glyphs.size(); ++g) out.glyphs[g].x += shift;
      for (size_t s = spriteBegin; s < out.sprites.size(); ++s) out.sprites[s].x += shift;
      out.lines.push_back(std::move(line));
      y += out.lineHeight;
    }
    if (paraEnd >= all.size()) break;
    paraStart = paraEnd + 1;
  }
  out.height = y;
  out.width = style.maxWidth > 0 ? style.maxWidth : out.contentWidth;
  if (style.maxWidth <= 0 && style.align != HAlign::Left) {
    // Not wrapping: align lines within the widest one.
    for (auto& line : out.lines) {
      // The widest line is known only now, so alignment needs this second pass. With content 100
      // wide, a line of 60 moves by 20 when centred and by 40 when right-aligned. Glyphs and
      // sprites hold absolute positions and must move along with line.x.
      float room = out.contentWidth - line.width;
      float shift = style.align == HAlign::Center ? room * 0.5f : room;
      line.x += shift;
      for (size_t g = line.glyphBegin; g < line.glyphEnd; ++g) out.glyphs[g].x += shift;
      for (size_t k = line.spriteBegin; k < line.spriteEnd; ++k) out.sprites[k].x += shift;
    }
  }
  return out;
}

// Lists the first code point of each drawn cluster from left to right, so the second letter of a
// ligature does not appear. An index past the last line gives an empty string.
std::u32string TextLayout::VisualLine(size_t line) const {
  std::u32string s;
  if (line >= lines.size()) return s;
  for (int c : lines[line].visual) s += chars[static_cast<size_t>(c)];
  return s;
}

// --- the engine ---

TextEngine& TextEngine::Get() {
  static TextEngine engine;
  return engine;
}

TextEngine::TextEngine() : impl_(std::make_unique<Impl>()) { impl_->LoadFaces(); }

// Faces must be closed before the library, because FT_Done_FreeType releases the faces that are
// still open.
TextEngine::~TextEngine() {
  for (auto& f : impl_->faces) {
    hb_font_destroy(f.hb);
    FT_Done_Face(f.ft);
  }
  if (impl_->buffer) hb_buffer_destroy(impl_->buffer);
  if (impl_->library) FT_Done_FreeType(impl_->library);
}

bool TextEngine::Ready() const { return impl_->faces.size() == 2 * kPerWeight; }
const std::vector<FaceInfo>& TextEngine::Faces() const {
  // The public list is filled on first request; faces are loaded only in the constructor, so equal
  // sizes mean it is current.
  if (impl_->infos.size() != impl_->faces.size()) {
    impl_->infos.clear();
    for (auto& f : impl_->faces) impl_->infos.push_back(f.info);
  }
  return impl_->infos;
}

TextLayout TextEngine::LayoutUncached(std::string_view utf8, const TextStyle& style) {
  if (!Ready()) return {};
  return impl_->DoLayout(utf8, style);
}

std::shared_ptr<const TextLayout> TextEngine::Layout(std::string_view utf8, const TextStyle& style) {
  std::string key;
  key.reserve(utf8.size() + 40);
  // The fields that shape the result come first, in a fixed number of bytes, and the text comes
  // last, so style bytes and text cannot run into each other. A new style field that affects
  // layout must be added here, or texts differing only in it would share an entry.
  key.append(reinterpret_cast<const char*>(&style.fontSize), sizeof(float));
  key.append(reinterpret_cast<const char*>(&style.maxWidth), sizeof(float));
  key.append(reinterpret_cast<const char*>(&style.lineSpacing), sizeof(float));
  key += static_cast<char>(style.bold);
  key += static_cast<char>(style.align);
  key += static_cast<char>(style.direction);
  key += static_cast<char>(style.richText);
  key += static_cast<char>(style.spriteCount);
  key.append(utf8);
  auto& cache = impl_->layoutCache;
  auto it = cache.find(key);
  if (it != cache.end()) {
    // Splicing moves the node to the front without invalidating the stored iterator.
    impl_->layoutOrder.splice(impl_->layoutOrder.begin(), impl_->layoutOrder, it->second.order);
    return it->second.layout;
  }
  auto layout = std::make_shared<const TextLayout>(LayoutUncached(utf8, style));
  impl_->layoutOrder.push_front(key);
  cache[key] = {layout, impl_->layoutOrder.begin()};
  // Entry 2049 pushes out the one unused for longest. Holders of that layout keep it alive through
  // their shared pointer.
  if (cache.size() > Impl::kMaxLayouts) {
    cache.erase(impl_->layoutOrder.back());
    impl_->layoutOrder.pop_back();
  }
  return layout;
}

// Draws glyphs onto a transparent image with straight, not premultiplied, alpha. Sprites are not
// drawn, so the caller has to place them from the layout. The given colour applies where the text
// set none, and a size of zero or less gives an empty image.
Image TextEngine::Rasterize(const TextLayout& layout, int width, int height, Color color, Vec2 offset) {
  Image img;
  if (width <= 0 || height <= 0) return img;
  img.width = width;
  img.height = height;
  img.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  for (const PlacedGlyph& g : layout.glyphs) {
    const GlyphBitmap& bm = impl_->Glyph(g.face, g.glyph, g.size);
    Color c = g.hasColor ? g.color : color;
    uint8_t cr = static_cast<uint8_t>(Clamp01(c.r) * 255), cg = static_cast<uint8_t>(Clamp01(c.g) * 255),
            cb = static_cast<uint8_t>(Clamp01(c.b) * 255);
    float ca = Clamp01(c.a);
    int ox = static_cast<int>(std::lround(g.x + offset.x)) + bm.left;
    // Pen positions are rounded to whole pixels because each bitmap is cached without a subpixel
    // offset.
    int oy = static_cast<int>(std::lround(g.y + offset.y)) - bm.top;
    for (int y = 0; y < bm.height; ++y) {
      int py = oy + y;
      if (py < 0 || py >= height) continue;
      for (int x = 0; x < bm.width; ++x) {
        int px = ox + x;
        if (px < 0 || px >= width) continue;
        float a = static_cast<float>(bm.coverage[static_cast<size_t>(y) * bm.width + x]) / 255.0f * ca;
        if (a <= 0) continue;
        uint8_t* d = &img.rgba[(static_cast<size_t>(py) * width + px) * 4];
        float da = d[3] / 255.0f;
        float oa = a + da * (1 - a);
        auto mix = [&](uint8_t src, uint8_t dst) {
          // Colours are weighted by alpha and divided by the combined alpha, which is above zero
          // because a is. White at 0.5 over black at 0.5 gives alpha 0.75 and a channel value of
          // 170.
          return static_cast<uint8_t>(std::lround((src * a + dst * da * (1 - a)) / oa));
        };
        d[0] = mix(cr, d[0]);
        d[1] = mix(cg, d[1]);
        d[2] = mix(cb, d[2]);
        d[3] = static_cast<uint8_t>(std::lround(oa * 255));
      }
    }
  }
  return img;
}

// Shapes the character with no neighbours, so an Arabic letter gets its isolated form. A result of
// 0 means a missing glyph or an engine that is not ready; in the latter case the face output is
// left untouched.
uint32_t TextEngine::IsolatedGlyph(char32_t c, int* face) {
  if (!Ready()) return 0;
  std::u32string one(1, c);
  Run r;
  r.start = 0;
  r.length = 1;
  r.face = impl_->PickFace(c, -1, 0);
  r.size = 32;
  r.level = IsArabicScript(c) ? 1 : 0;
  impl_->Shape(one, r);
  if (face) *face = r.face;
  return r.glyphs.empty() ? 0 : r.glyphs[0].glyph;
}

size_t TextEngine::CachedLayoutCount() const { return impl_->layoutCache.size(); }
// Both containers go together because the map's entries hold iterators into the list. Glyph
// bitmaps stay cached.
void TextEngine::ClearCache() {
  impl_->layoutCache.clear();
  impl_->layoutOrder.clear();
}

}  // namespace coinpath::text
