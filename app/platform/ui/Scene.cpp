// The walk that turns the tree into a frame: the board through the camera, then the root canvases
// in sorting order, each drawn parents before children with canvas groups, masks and nested
// canvases applied.
#include <algorithm>

#include "platform/App.h"
#include "platform/Node.h"
#include "platform/ui/Board.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Graphic.h"

namespace coinpath::ui {

// Builds one frame's draw list: board sprites are gathered with their world transforms, sorted and
// emitted through the camera, then each root canvas is walked depth first. The walk passes alpha,
// clip and touchability down by value, so what a node changes reaches its own subtree but not its
// siblings. Quads and hit targets are appended as nodes are met, parents before children. Clips
// are boxes in screen space, narrowed on the way down; an inactive one sets no limit.
ClipRect ClipRect::Intersect(const ClipRect& o) const {
  if (!active) return o;
  if (!o.active) return *this;
  ClipRect r{true, std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  // Boxes that don't overlap come out reversed, so they collapse to zero size but stay active.
  // Spans 0..10 and 20..30 give x0 = 20 and x1 = 10, then x1 = 20.
  if (r.x1 < r.x0) r.x1 = r.x0;
  if (r.y1 < r.y0) r.y1 = r.y0;
  return r;
}

bool HitTarget::Contains(Vec2 p) const {
  if (!clip.Contains(p)) return false;
  // Inside a convex quad: the same side of all four edges.
  int sign = 0;
  for (int i = 0; i < 4; ++i) {
    Vec2 a = corners[i], b = corners[(i + 1) % 4];
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
    // A point on an edge's line has no side and decides nothing, so the border counts as inside.
    // Only agreement between edges matters, so a mirrored quad with the opposite winding works
    // too.
    if (s == 0) continue;
    if (sign == 0) sign = s;
    else if (s != sign) return false;
  }
  return true;
}

void DrawSink::Quad(const Geometry& g, float x0, float y0, float x1, float y1, Vec2 uvMin, Vec2 uvMax, Color color,
                    const coinpath::Image* image, uint64_t imageId) {
  DrawQuad q;
  // Local y grows upwards, so y1 is the top edge: top left, top right, bottom right, bottom left.
  q.corners[0] = g.toScreen.Apply({x0, y1});
  q.corners[1] = g.toScreen.Apply({x1, y1});
  q.corners[2] = g.toScreen.Apply({x1, y0});
  q.corners[3] = g.toScreen.Apply({x0, y0});
  q.uvMin = uvMin;
  q.uvMax = uvMax;
  q.color = color;
  q.image = image;
  q.imageId = imageId;
  q.clip = clip_;
  list_.quads.push_back(q);
}

namespace {

struct Walker {
  DrawList& list;

  void Visit(Node* n, const Geometry& g, float alpha, ClipRect clip, bool touchable) {
    // Groups are read in a pass of their own, so one affects the graphics of its node wherever it
    // stands among the components. Alphas multiply: 0.5 inside 0.5 draws at 0.25. Touchability can
    // only be lost on the way down.
    for (auto& comp : n->Components()) {
      if (auto* cg = ComponentAs<CanvasGroup>(comp.get()); cg && cg->enabled()) {
        alpha *= cg->alpha;
        if (!cg->blocksRaycasts) touchable = false;
      }
    }
    Mask* mask = n->GetComponent<Mask>();
    if (mask && !mask->enabled()) mask = nullptr;
    for (auto& comp : n->Components()) {
      auto* gr = ComponentAs<Graphic>(comp.get());
      if (!gr || !gr->enabled()) continue;
      // A mask that hides its graphic skips only the drawing; the graphic can still become a hit
      // target below.
      if (!(mask && !mask->showMaskGraphic)) {
        DrawSink sink(list, clip);
        gr->Emit(g, alpha, sink);
      }
      if (touchable && gr->raycastTarget) {
        HitTarget h;
        h.graphic = gr;
        const Rect& r = g.rect;
        h.corners[0] = g.toScreen.Apply({r.x, r.y + r.h});
        h.corners[1] = g.toScreen.Apply({r.x + r.w, r.y + r.h});
        h.corners[2] = g.toScreen.Apply({r.x + r.w, r.y});
        h.corners[3] = g.toScreen.Apply({r.x, r.y});
        h.clip = clip;
        list.hits.push_back(h);
      }
    }
    ClipRect childClip = clip;
    if (mask) {
      const Rect& r = g.rect;
      Vec2 c[4] = {g.toScreen.Apply({r.x, r.y}), g.toScreen.Apply({r.x + r.w, r.y}), g.toScreen.Apply({r.x, r.y + r.h}),
                   g.toScreen.Apply({r.x + r.w, r.y + r.h})};
      // The clip is the upright box around the mask's four screen corners, so a rotated mask clips
      // to its bounds: a 100 by 100 square turned 45 degrees lets through a box about 141 wide. It
      // applies to the children, not to the mask's own node.
      ClipRect m{true, c[0].x, c[0].y, c[0].x, c[0].y};
      for (auto& p : c) {
        m.x0 = std::min(m.x0, p.x), m.y0 = std::min(m.y0, p.y);
        m.x1 = std::max(m.x1, p.x), m.y1 = std::max(m.y1, p.y);
      }
      childClip = clip.Intersect(m);
    }
    for (auto& child : n->Children()) {
      if (!child->ActiveSelf()) continue;
      bool childTouchable = touchable;
      // A nested canvas is drawn at its place in the tree. Disabled, it drops its whole subtree;
      // without an enabled raycaster it is drawn but takes no touches.
      if (auto* c = child->GetComponent<Canvas>()) {
        if (!c->enabled()) continue;
        auto* ray = child->GetComponent<GraphicRaycaster>();
        childTouchable = touchable && ray && ray->enabled();
      }
      Visit(child.get(), ChildGeometry(g, child.get()), alpha, childClip, childTouchable);
    }
  }
};

struct BoardSprite {
  SpriteRenderer* sr;
  Affine m;
  size_t order;
};

void Gather(Node* n, const Affine& world, std::vector<Canvas*>& canvases, std::vector<BoardSprite>& sprites) {
  for (auto& child : n->Children()) {
    if (!child->ActiveSelf()) continue;
    if (auto* c = child->GetComponent<Canvas>()) {
      if (c->enabled()) canvases.push_back(c);
      // The descent stops at a canvas, enabled or not: what lies below belongs to the walker, and
      // sprites there are not gathered.
      continue;
    }
    const Transform& t = child->transform;
    float rad = t.localEulerAngles.z * 3.14159265f / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    // A turn about y shows up only as a narrower x scale: 60 degrees halves the width and 180
    // mirrors it.
    float sx = t.LocalScale().x * std::cos(t.localEulerAngles.y * 3.14159265f / 180.0f), sy = t.LocalScale().y;
    Affine m = world * Affine{cs * sx, sn * sx, -sn * sy, cs * sy, t.LocalPosition().x, t.LocalPosition().y};
    if (auto* sr = child->GetComponent<SpriteRenderer>(); sr && sr->enabled())
      sprites.push_back({sr, m, sprites.size()});
    Gather(child.get(), m, canvases, sprites);
  }
}

}  // namespace

DrawList CollectScene(App& app) {
  DrawList list;
  std::vector<Canvas*> canvases;
  std::vector<BoardSprite> sprites;
  Gather(app.World(), Affine{}, canvases, sprites);
  if (Camera* cam = Camera::main()) {
    list.hasCamera = true;
    list.background = cam->backgroundColor;
    float ppu = cam->PixelsPerUnit();
    Vec2 origin = cam->WorldToScreenPoint({0, 0, 0});
    // World y grows upwards and screen y downwards, hence the negative scale. With 100 pixels per
    // unit and the origin at (400, 300), world (1, 1) lands on (500, 200).
    Affine view{ppu, 0, 0, -ppu, origin.x, origin.y};
    // Stable, so sprites of equal order keep the order of the tree, parents first.
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const BoardSprite& a, const BoardSprite& b) { return a.sr->sortingOrder < b.sr->sortingOrder; });
    const ScreenInfo& screen = Screen();
    for (auto& s : sprites) {
      const LoadedSprite* ls = s.sr->sprite ? Sprites().Find(s.sr->sprite) : nullptr;
      // With no sprite set, a renderer with a positive size draws a plain coloured rectangle. A
      // sprite that is set but not found is skipped.
      bool plain = !s.sr->sprite && s.sr->size.x > 0 && s.sr->size.y > 0;
      if (!ls && !plain) continue;
      float w = plain ? s.sr->size.x : static_cast<float>(ls->image->width) / s.sr->pixelsPerUnit;
      float h = plain ? s.sr->size.y : static_cast<float>(ls->image->height) / s.sr->pixelsPerUnit;
      Geometry g;
      g.toScreen = view * s.m;
      Vec2 pivot = plain ? Vec2{0.5f, 0.5f} : s.sr->sprite.pivot;
      g.rect = {-pivot.x * w, -pivot.y * h, w, h};
      // Pictures wholly off the screen are left out, so a large world costs only what is seen.
      Vec2 c[4] = {g.toScreen.Apply({g.rect.x, g.rect.y}), g.toScreen.Apply({g.rect.x + w, g.rect.y}),
                   g.toScreen.Apply({g.rect.x, g.rect.y + h}), g.toScreen.Apply({g.rect.x + w, g.rect.y + h})};
      float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
      for (const Vec2& p : c) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
      }
      if (maxX < 0 || maxY < 0 || minX > static_cast<float>(screen.width) || minY > static_cast<float>(screen.height))
        continue;
      DrawSink sink(list, {});
      Vec2 uv0{0, 0}, uv1{1, 1};
      // Swapping the u coordinates mirrors the picture inside its quad, which stays where it is.
      if (s.sr->flipX) std::swap(uv0.x, uv1.x);
      sink.Quad(g, g.rect.x, g.rect.y, g.rect.x + w, g.rect.y + h, uv0, uv1, s.sr->color, plain ? nullptr : ls->image.get(),
                plain ? 0 : ls->id);
      list.quads.back().onBoard = true;
    }
  }
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  Walker walker{list};
  for (Canvas* c : canvases) {
    auto* ray = c->GetComponent<GraphicRaycaster>();
    walker.Visit(c->node(), RootGeometry(c->node()), 1.0f, {}, ray && ray->enabled());
  }
  return list;
}

}  // namespace coinpath::ui
