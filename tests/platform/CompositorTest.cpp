// The software compositor's picture cache: board pieces scaled to steps of scale and drawn from the
// nearest one, copies made a few rows a frame, the byte budget, and how close all of that stays to
// an exact scaling of the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/Compositor.h"
#include "platform/ui/DrawList.h"

namespace coinpath::test {
namespace {

// A soft disc over a gradient, clear around it: smooth areas, hard and soft edges, solid and
// partly covering pixels.
Image Picture(int w, int h) {
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
      float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) - 0.5f, dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) - 0.5f;
      float r = std::sqrt(dx * dx + dy * dy);
      p[0] = static_cast<uint8_t>(255 * x / w);
      p[1] = static_cast<uint8_t>(255 * y / h);
      p[2] = r < 0.25f ? 40 : 200;
      p[3] = r < 0.4f ? 255 : r < 0.48f ? static_cast<uint8_t>(255 * (0.48f - r) / 0.08f) : 0;
    }
  return img;
}

ui::DrawQuad Quad(const Image& img, uint64_t id, float x, float y, float w, float h, bool onBoard) {
  ui::DrawQuad q;
  q.corners[0] = {x, y};
  q.corners[1] = {x + w, y};
  q.corners[2] = {x + w, y + h};
  q.corners[3] = {x, y + h};
  q.color = {1, 1, 1, 1};
  q.image = &img;
  q.imageId = id;
  q.onBoard = onBoard;
  return q;
}

ui::DrawList List(std::vector<ui::DrawQuad> quads) {
  ui::DrawList list;
  list.quads = std::move(quads);
  list.background = {0, 0, 0, 1};
  return list;
}

// How far two frames are apart: the mean difference of a channel, and the share of pixels with
// a channel more than `far` apart.
struct Difference {
  double mean = 0, farShare = 0;
};
Difference Compare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int far = 48) {
  Difference d;
  size_t farCount = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    int worst = 0;
    for (int shift : {0, 8, 16}) {
      int delta = std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF));
      d.mean += delta;
      worst = std::max(worst, delta);
    }
    farCount += worst > far;
  }
  d.mean /= static_cast<double>(a.size()) * 3;
  d.farShare = static_cast<double>(farCount) / static_cast<double>(a.size());
  return d;
}

// An interface piece drawn on two frames running gets a copy scaled to exactly its size.
std::vector<uint32_t> ExactScaling(const Image& img, float w, float h, int frameW, int frameH) {
  Compositor exact;
  exact.Resize(frameW, frameH);
  ui::DrawList list = List({Quad(img, 1, 0, 0, w, h, false)});
  exact.Draw(list);
  exact.Draw(list);
  return exact.Pixels();
}

TEST(Compositor, StepsOfScaleAreFixedAndAtMostHalfAStepFromTheDrawnSize) {
  for (int drawn : {37, 100, 255, 256, 257, 300, 511, 777, 1500}) {
    int step = Compositor::StepOf(256, drawn);
    int size = Compositor::StepSize(256, step);
    EXPECT_LE(std::fabs(std::log2(static_cast<double>(size) / drawn)), 0.5 / Compositor::kScaleStepsPerOctave + 0.004) << drawn;
    EXPECT_EQ(Compositor::StepOf(256, size), step) << "a step's own size belongs to it";
  }
  EXPECT_EQ(Compositor::StepOf(256, 256), 0);
  EXPECT_EQ(Compositor::StepSize(256, 0), 256);
  EXPECT_EQ(Compositor::StepSize(256, -10 * Compositor::kScaleStepsPerOctave), 1) << "never less than a pixel";
}

TEST(Compositor, ABoardPieceZoomingThroughAnOctaveMakesAtMostOneCopyAStepAndNoneWhenZoomingBack) {
  Image img = Picture(200, 120);
  Compositor c;
  c.Resize(800, 600);
  auto zoom = [&](float from, float to, int frames) {
    for (int f = 0; f <= frames; ++f) {
      float w = from + (to - from) * static_cast<float>(f) / static_cast<float>(frames);
      c.Draw(List({Quad(img, 1, 10.3f, 20.6f, w, w * 0.6f, true)}));
    }
  };
  zoom(250, 500, 120);
  int64_t made = c.PicturesMade() - 1;  // the picture itself
  EXPECT_GE(made, 1);
  EXPECT_LE(made, Compositor::kScaleStepsPerOctave + 1) << "one copy a frame would be 121";
  zoom(497, 252, 90);
  zoom(253, 499, 60);
  EXPECT_EQ(c.PicturesMade() - 1, made) << "the copies of the first zoom serve the later ones";
}

TEST(Compositor, APieceThatKeepsItsSizeGetsTheCopyOfItsOwnStep) {
  Image img = Picture(200, 120);
  Compositor c;
  c.Resize(800, 600);
  // Zooming quickly from far away, then settling: the pieces drawn while zooming may come from a
  // nearby step, the settled one from its own.
  for (int f = 0; f <= 20; ++f) {
    float w = 250 + 9.0f * static_cast<float>(f);
    c.Draw(List({Quad(img, 1, 10, 20, w, w * 0.6f, true)}));
  }
  for (int f = 0; f < Compositor::kSettleFrames; ++f) c.Draw(List({Quad(img, 1, 10, 20, 430, 258, true)}));
  std::vector<uint32_t> settled = c.Pixels();
  Compositor fresh;
  fresh.Resize(800, 600);
  fresh.Draw(List({Quad(img, 1, 10, 20, 430, 258, true)}), true);
  EXPECT_EQ(settled, fresh.Pixels()) << "the same picture whatever came before";
}

TEST(Compositor, ABoardPieceFromItsNearestStepLooksLikeItsExactScaling) {
  Image img = Picture(256, 160);
  struct Case {
    float w, h;
  };
  for (Case k : {Case{93.4f, 58.4f}, Case{217.3f, 135.8f}, Case{300.6f, 187.9f}, Case{469.0f, 293.1f}}) {
    Compositor c;
    c.Resize(512, 320);
    c.Draw(List({Quad(img, 1, 0, 0, k.w, k.h, true)}), true);
    Difference d = Compare(c.Pixels(), ExactScaling(img, k.w, k.h, 512, 320));
    EXPECT_LT(d.mean, 1.0) << k.w;
    EXPECT_LT(d.farShare, 0.004) << k.w << ": only a few edge pixels a column or row off";
  }
}

TEST(Compositor, ScaledCopiesMatchAnExactBilinearScalingWithinTwoLevels) {
  // An opaque picture drawn on black shows the copy's own pixels.
  Image img = Picture(97, 61);
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  for (auto [w, h] : {std::pair{40, 25}, std::pair{150, 90}, std::pair{301, 201}}) {
    std::vector<uint32_t> px = ExactScaling(img, static_cast<float>(w), static_cast<float>(h), 320, 240);
    int worst = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float fx = (static_cast<float>(x) + 0.5f) * 97.0f / static_cast<float>(w) - 0.5f;
        float fy = (static_cast<float>(y) + 0.5f) * 61.0f / static_cast<float>(h) - 0.5f;
        int x0 = std::clamp(static_cast<int>(std::floor(fx)), 0, 96), y0 = std::clamp(static_cast<int>(std::floor(fy)), 0, 60);
        int x1 = std::min(x0 + 1, 96), y1 = std::min(y0 + 1, 60);
        float tx = std::clamp(fx - static_cast<float>(x0), 0.0f, 1.0f), ty = std::clamp(fy - static_cast<float>(y0), 0.0f, 1.0f);
        for (int ch = 0; ch < 3; ++ch) {
          auto at = [&](int xx, int yy) { return static_cast<float>(img.rgba[(static_cast<size_t>(yy) * 97 + xx) * 4 + ch]); };
          float v = (at(x0, y0) * (1 - tx) + at(x1, y0) * tx) * (1 - ty) + (at(x0, y1) * (1 - tx) + at(x1, y1) * tx) * ty;
          int got = static_cast<int>((px[static_cast<size_t>(y) * 320 + x] >> (16 - 8 * ch)) & 0xFF);
          worst = std::max(worst, std::abs(got - static_cast<int>(std::lround(v))));
        }
      }
    EXPECT_LE(worst, 2) << w << " x " << h;
  }
}

TEST(Compositor, ALiveFrameMakesALargeCopyOverSeveralFramesAndDrawsTheNearestStepMeanwhile) {
  Image img = Picture(512, 320);
  const float w = 1200.4f, h = 750.2f;  // about 900 000 pixels, more than a frame may scale
  ASSERT_GT(static_cast<size_t>(w * h), Compositor::kScalePixelsPerFrame);
  Compositor finished;
  finished.Resize(1280, 800);
  finished.Draw(List({Quad(img, 1, 0, 0, w, h, true)}), true);

  Compositor c;
  c.Resize(1280, 800);
  int frames = 0;
  while (c.Pixels() != finished.Pixels() && frames < 20) {
    c.Draw(List({Quad(img, 1, 0, 0, w, h, true)}));
    ++frames;
    if (frames == 1) {
      EXPECT_LT(Compare(c.Pixels(), finished.Pixels()).mean, 3.0) << "meanwhile drawn from the picture itself";
    }
  }
  const int least = static_cast<int>((static_cast<size_t>(w * h) + Compositor::kScalePixelsPerFrame - 1) / Compositor::kScalePixelsPerFrame);
  EXPECT_GE(frames, least) << "no frame scales more than its allowance";
  EXPECT_LE(frames, least + 1);
  int64_t made = c.PicturesMade();
  c.Draw(List({Quad(img, 1, 0, 0, w, h, true)}));
  EXPECT_EQ(c.PicturesMade(), made) << "once whole, the copy is only drawn";
}

TEST(Compositor, TheScaledCopiesKeepToTheirByteBudgetLeastRecentlyDrawnFirst) {
  Image img = Picture(256, 160);
  Compositor c;
  c.Resize(640, 400);
  const size_t budget = size_t{1} << 20;
  c.SetScaledBudget(budget);
  // Each frame draws the piece at a new step of scale, each copy well under the budget.
  for (int f = 0; f < 40; ++f) {
    float w = 300 + 4.0f * static_cast<float>(f);
    c.Draw(List({Quad(img, 1, 0, 0, w, w * 0.625f, true)}), true);
    EXPECT_LE(c.ScaledBytes(), budget) << "frame " << f;
  }
  EXPECT_GT(c.PicturesMade(), 15);
  // The copy drawn last is kept; the oldest ones went.
  int64_t made = c.PicturesMade();
  c.Draw(List({Quad(img, 1, 0, 0, 456, 285, true)}), true);
  EXPECT_EQ(c.PicturesMade(), made);
  c.Draw(List({Quad(img, 1, 0, 0, 300, 187.5f, true)}), true);
  EXPECT_EQ(c.PicturesMade(), made + 1) << "made again after being dropped";
}

TEST(Compositor, TheCopiesAFrameDrawsAreKeptEvenBeyondTheBudgetSoTheSameFrameScalesNothing) {
  Image a = Picture(256, 160), b = Picture(120, 200);
  Compositor c;
  c.Resize(640, 400);
  c.SetScaledBudget(1);
  ui::DrawList list = List({Quad(a, 1, 5, 5, 333, 208, true), Quad(b, 2, 300, 40, 77, 128, true),
                            Quad(a, 1, 100, 250, 180, 112.5f, false)});
  c.Draw(list, true);
  c.Draw(list, true);  // the interface piece is now steady: its exact copy is made
  std::vector<uint32_t> first = c.Pixels();
  int64_t made = c.PicturesMade();
  for (int f = 0; f < 3; ++f) c.Draw(list);
  EXPECT_EQ(c.PicturesMade(), made);
  EXPECT_EQ(c.Pixels(), first);
}

TEST(Compositor, PiecesLaidEdgeToEdgeMeetWithoutAGapOrASeamBlendedTwice) {
  // A half-covering picture of one colour: a gap shows the black below, a doubled seam is darker.
  Image img;
  img.width = 64;
  img.height = 32;
  img.rgba.resize(64 * 32 * 4);
  for (size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = 255, img.rgba[i + 3] = 128;
  struct Case {
    float x, w;  // the first piece's left edge and both pieces' width
  };
  // Board pieces (the road), and interface pieces (a framed panel's nine at a screen's scale) both
  // on their first frame and from their scaled copy.
  for (bool onBoard : {true, false})
  for (Case k : {Case{10.4f, 100.4f}, Case{10.6f, 99.6f}, Case{3.3f, 117.45f}, Case{7.5f, 80.5f}}) {
    Compositor c;
    c.Resize(400, 120);
    const ui::DrawList list = List({Quad(img, 1, k.x, 10.4f, k.w, 50.4f, onBoard), Quad(img, 1, k.x + k.w, 10.4f, k.w, 50.4f, onBoard),
                                    Quad(img, 1, k.x, 10.4f + 50.4f, k.w, 50.4f, onBoard)});
    c.Draw(list);
    if (!onBoard) c.Draw(list), c.Draw(list);
    const int left = static_cast<int>(std::lround(k.x)), right = static_cast<int>(std::lround(k.x + 2 * k.w));
    for (int y : {30, 60, 61, 90}) {
      const int end = y < 61 ? right : static_cast<int>(std::lround(k.x + k.w));
      for (int x = left; x < end; ++x)
        ASSERT_EQ(c.Pixels()[static_cast<size_t>(y) * 400 + x], c.Pixels()[static_cast<size_t>(30) * 400 + left])
            << "at " << x << "," << y << " with pieces from " << k.x << " " << k.w << " wide" << (onBoard ? " on the board" : "");
      EXPECT_EQ(c.Pixels()[static_cast<size_t>(y) * 400 + end], 0xFF000000u) << "nothing beyond the last edge";
    }
  }
}

TEST(Compositor, SolidRectanglesAndTheBackgroundFillExactlyTheirPixels) {
  Compositor c;
  c.Resize(300, 200);
  ui::DrawQuad q;
  q.corners[0] = {10, 5};
  q.corners[1] = {290, 5};
  q.corners[2] = {290, 9};
  q.corners[3] = {10, 9};
  q.color = {1, 0, 0, 1};
  ui::DrawList list = List({q});
  list.background = {0, 0, 1, 1};
  c.Draw(list);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x) {
      bool inside = x >= 10 && x < 290 && y >= 5 && y < 9;
      ASSERT_EQ(c.Pixels()[static_cast<size_t>(y) * 300 + x], inside ? 0xFFFF0000u : 0xFF0000FFu) << x << "," << y;
    }
}

}  // namespace
}  // namespace coinpath::test
