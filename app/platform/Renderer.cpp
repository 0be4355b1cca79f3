// Drawing with SDL_Renderer: axis-aligned quads as texture copies, turned ones as geometry.
#include "platform/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/Compositor.h"
#include "platform/Log.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Geometry.h"

namespace coinpath {

// Turns a ui::DrawList into pixels in an SDL window, by one of two ways chosen when Install makes
// the renderer. A software renderer has the Compositor build the frame in memory; otherwise
// DrawQuad sends each quad to SDL, with pictures kept as textures by id. Render collects the scene
// and draws and presents it only when its hash or the output size changed, while Capture draws
// without that check and reads the pixels back. This struct owns the SDL objects and the clip,
// cache and frame state they share.
struct Renderer::Impl {
  RendererOptions options;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    // The value of `frame` when the texture was last looked up; Prune measures its age from this.
    int64_t lastUsed = 0;
  };
  std::unordered_map<uint64_t, Texture> textures;
  int64_t frame = 0, drawn = 0, skipped = 0, uploads = 0;
  uint64_t lastHash = 0;
  int lastW = 0, lastH = 0;
  // `haveClip` and `clip` mirror what SDL was last told, so that SetClip can leave out repeated
  // calls. Code that changes SDL's clip directly must reset `haveClip` too.
  bool haveClip = false;
  SDL_Rect clip{};
  // With the software renderer frames are composed in memory and shown as one texture.
  bool software = false;
  Compositor compositor;
  SDL_Texture* frameTexture = nullptr;
  int frameW = 0, frameH = 0;

  // Order matters: textures belong to the renderer and the renderer to the window, so each goes
  // before its owner. A window also stands for a started video subsystem, which is why Install
  // stops the subsystem itself when no window could be made.
  ~Impl() {
    for (auto& [id, t] : textures) SDL_DestroyTexture(t.texture);
    if (frameTexture) SDL_DestroyTexture(frameTexture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (window) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  SDL_Texture* Upload(const Image& img) {
    // Textures in the screen's own layout take the renderer's fast blending path.
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    if (!t) return nullptr;
    std::vector<uint8_t> argb(img.rgba.size());
    SDL_ConvertPixels(img.width, img.height, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4,
                      SDL_PIXELFORMAT_ARGB8888, argb.data(), img.width * 4);
    SDL_UpdateTexture(t, nullptr, argb.data(), img.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
  }

  // These settings stay on the texture, and quads with different tints can share one, so they are
  // set again before each axis-aligned copy.
  void SetMods(Texture& t, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    SDL_SetTextureColorMod(t.texture, r, g, b);
    SDL_SetTextureAlphaMod(t.texture, a);
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  }

  // The id alone is the key: `img` is read only on a miss, so changed pixels need a new id. A
  // failed upload is not cached and is tried again at the next use. The returned pointer survives
  // later insertions, but not the erasing of its entry by Prune.
  Texture* TextureFor(const Image& img, uint64_t id) {
    auto it = textures.find(id);
    if (it != textures.end()) {
      it->second.lastUsed = frame;
      return &it->second;
    }
    SDL_Texture* t = Upload(img);
    if (!t) return nullptr;
    ++uploads;
    Texture& slot = textures[id];
    slot = {t, img.width, img.height, frame};
    return &slot;
  }

  void Prune() {
    for (auto it = textures.begin(); it != textures.end();) {
      // Age counts drawn frames, not time, and Prune runs on every 120th. A texture last used in
      // frame 120 survives frame 720, as 600 is not more than 600, and goes in frame 840.
      if (frame - it->second.lastUsed > 600) {
        SDL_DestroyTexture(it->second.texture);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
  }

  void SetClip(const ui::ClipRect& c) {
    if (!c.active) {
      if (haveClip) SDL_RenderSetClipRect(renderer, nullptr);
      haveClip = false;
      return;
    }
    // Rounds outwards so that partly covered pixels stay visible: x from 10.4 to 20.2 gives left
    // 10 and width ceil(10.2) = 11, which covers pixels 10 to 20.
    SDL_Rect r{static_cast<int>(std::floor(c.x0)), static_cast<int>(std::floor(c.y0)),
               static_cast<int>(std::ceil(c.x1 - std::floor(c.x0))), static_cast<int>(std::ceil(c.y1 - std::floor(c.y0)))};
    if (haveClip && std::memcmp(&r, &clip, sizeof r) == 0) return;
    // An empty clip has to hide everything, which a one-pixel rectangle outside the target does.
    if (r.w <= 0 || r.h <= 0) r = {-10, -10, 1, 1};
    SDL_RenderSetClipRect(renderer, &r);
    clip = r;
    haveClip = true;
  }

  void DrawQuad(const ui::DrawQuad& q) {
    SetClip(q.clip);
    // Clamping keeps the cast in range and adding 0.5 rounds to nearest: 0.5 becomes 128.
    Uint8 r = static_cast<Uint8>(Clamp01(q.color.r) * 255 + 0.5f), g = static_cast<Uint8>(Clamp01(q.color.g) * 255 + 0.5f),
          b = static_cast<Uint8>(Clamp01(q.color.b) * 255 + 0.5f), a = static_cast<Uint8>(Clamp01(q.color.a) * 255 + 0.5f);
    // Leaving before the texture lookup means an invisible quad neither uploads its picture nor
    // keeps it from being pruned.
    if (a == 0) return;
    const Vec2* c = q.corners;
    // Corners run top left, top right, bottom right, bottom left. Edges may be off by less than
    // 0.01 pixel; a quad whose corners are mirrored fails the last two tests and is drawn as
    // geometry.
    bool axis = std::fabs(c[0].y - c[1].y) < 0.01f && std::fabs(c[1].x - c[2].x) < 0.01f &&
                std::fabs(c[3].x - c[0].x) < 0.01f && c[1].x > c[0].x && c[3].y > c[0].y;
    Texture* tex = q.image ? TextureFor(*q.image, q.imageId) : nullptr;
    // Without its texture a picture is left out, rather than drawn as a plain coloured block.
    if (q.image && !tex) return;
    if (axis) {
      SDL_FRect dst{c[0].x, c[0].y, c[1].x - c[0].x, c[3].y - c[0].y};
      if (!tex) {
        SDL_SetRenderDrawBlendMode(renderer, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, r, g, b, a);
        SDL_RenderFillRectF(renderer, &dst);
        return;
      }
      SetMods(*tex, r, g, b, a);
      // A mirrored picture has uvMin.x above uvMax.x. The source rectangle needs its left edge
      // first, so the two are sorted here and `flip` keeps the direction.
      float u0 = std::min(q.uvMin.x, q.uvMax.x), u1 = std::max(q.uvMin.x, q.uvMax.x);
      SDL_Rect src{static_cast<int>(std::lround(u0 * static_cast<float>(tex->width))),
                   static_cast<int>(std::lround(q.uvMin.y * static_cast<float>(tex->height))), 0, 0};
      // Both edges are rounded and then subtracted, so slices that share an edge meet without gap
      // or overlap: 0.26 to 0.54 of 10 pixels gives edges 3 and 5, width 2.
      src.w = static_cast<int>(std::lround(u1 * static_cast<float>(tex->width))) - src.x;
      src.h = static_cast<int>(std::lround(q.uvMax.y * static_cast<float>(tex->height))) - src.y;
      if (src.w <= 0 || src.h <= 0) return;
      bool flip = q.uvMin.x > q.uvMax.x;
      // Whole pixels: a picture drawn at its own size is copied, not stretched.
      SDL_Rect at{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)),
                  static_cast<int>(std::lround(dst.x + dst.w)) - static_cast<int>(std::lround(dst.x)),
                  static_cast<int>(std::lround(dst.y + dst.h)) - static_cast<int>(std::lround(dst.y))};
      if (at.w <= 0 || at.h <= 0) return;
      // A difference of one pixel comes from rounding. A 33-pixel picture placed from 10.4 to 43.6
      // rounds to 10 and 44, width 34, and is still copied at 33.
      if (!flip && std::abs(at.w - src.w) <= 1 && std::abs(at.h - src.h) <= 1) {
        at.w = src.w;
        at.h = src.h;
        SDL_RenderCopy(renderer, tex->texture, &src, &at);
        return;
      }
      // Stretched and mirrored pictures keep their fractional position and size.
      if (flip)
        SDL_RenderCopyExF(renderer, tex->texture, &src, &dst, 0, nullptr, SDL_FLIP_HORIZONTAL);
      else
        SDL_RenderCopyF(renderer, tex->texture, &src, &dst);
      return;
    }
    SDL_Vertex v[4];
    Vec2 uv[4] = {{q.uvMin.x, q.uvMin.y}, {q.uvMax.x, q.uvMin.y}, {q.uvMax.x, q.uvMax.y}, {q.uvMin.x, q.uvMax.y}};
    for (int i = 0; i < 4; ++i) {
      v[i].position = {c[i].x, c[i].y};
      v[i].color = {r, g, b, a};
      v[i].tex_coord = {uv[i].x, uv[i].y};
    }
    // The tint travels in the vertices here, so the texture's own modulation is set back to
    // neutral.
    if (tex) {
      SDL_SetTextureColorMod(tex->texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(tex->texture, 255);
      SDL_SetTextureBlendMode(tex->texture, SDL_BLENDMODE_BLEND);
    }
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, tex ? tex->texture : nullptr, v, 4, indices, 6);
  }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

// Gives back a pointer the App owns, or null after logging the failure, in which case nothing was
// added to the App.
Renderer* Renderer::Install(App& app, const RendererOptions& options) {
  if (options.headless) {
    // SDL picks its video driver when the subsystem starts, so the environment has to be set
    // before that call.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!std::getenv("XDG_RUNTIME_DIR")) {
      auto dir = std::filesystem::temp_directory_path() / "coinpath-runtime";
      std::error_code ec;
      std::filesystem::create_directories(dir, ec);
      std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
      setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    }
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Debug::LogError(std::string("Renderer: no video: ") + SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<Renderer> r(new Renderer());
  Impl& im = *r->impl_;
  im.options = options;
  Uint32 flags = options.headless ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  im.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
  if (!im.window) {
    Debug::LogError(std::string("Renderer: no window: ") + SDL_GetError());
    // The destructor stops the video subsystem only when there is a window, so this path does it
    // by hand; the later failure below leaves it to the destructor.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  if (!options.headless && !options.software)
    im.renderer = SDL_CreateRenderer(im.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Reached for headless and software options, and also as the fallback when no accelerated
  // renderer could be made.
  if (!im.renderer) im.renderer = SDL_CreateRenderer(im.window, -1, SDL_RENDERER_SOFTWARE);
  if (!im.renderer) {
    Debug::LogError(std::string("Renderer: no renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(im.renderer, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  // Asks the renderer itself, since the fallback can yield a software one that the options did not
  // request.
  im.software = SDL_GetRendererInfo(im.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  Renderer* raw = r.get();
  app.AddSystem(std::move(r));
  App::Scope scope(app);
  ui::Screen() = {raw->Width(), raw->Height()};
  return raw;
}

Renderer* Renderer::Get() {
  App* app = App::CurrentOrNull();
  return app ? app->GetSystem<Renderer>() : nullptr;
}

int Renderer::Width() const {
  int w = 0, h = 0;
  // The output size is in pixels, which on a high-density display can be larger than the window
  // size asked for.
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  return w;
}
int Renderer::Height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  return h;
}
int64_t Renderer::FramesDrawn() const { return impl_->drawn; }
int64_t Renderer::FramesSkipped() const { return impl_->skipped; }
size_t Renderer::CachedTextureCount() const {
  return impl_->software ? impl_->compositor.CachedPictureCount() : impl_->textures.size();
}
size_t Renderer::CachedTextureBytes() const {
  if (impl_->software) return impl_->compositor.CachedBytes();
  size_t bytes = 0;
  for (const auto& [id, t] : impl_->textures) bytes += static_cast<size_t>(t.width) * t.height * 4;
  return bytes;
}
int64_t Renderer::TexturesMade() const { return impl_->software ? impl_->compositor.PicturesMade() : impl_->uploads; }
bool Renderer::IsHeadless() const { return impl_->options.headless; }

namespace {
// Each byte is XORed in and then multiplied, so the order of quads counts. Pictures enter by id
// only: new pixels under an old id do not change the result.
uint64_t HashList(const ui::DrawList& list) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  for (const auto& q : list.quads) {
    mix(q.corners, sizeof q.corners);
    // Covers uvMin and uvMax in one go, which relies on the two lying next to each other in
    // DrawQuad.
    mix(&q.uvMin, sizeof(Vec2) * 2);
    mix(&q.color, sizeof q.color);
    mix(&q.imageId, sizeof q.imageId);
    mix(&q.clip, sizeof q.clip);
  }
  mix(&list.background, sizeof list.background);
  return h;
}
}  // namespace

void Renderer::Draw(const ui::DrawList& list) { DrawFrame(list, false); }

// `complete` matters only to the compositor. Each call advances `frame`, the clock by which
// textures age.
void Renderer::DrawFrame(const ui::DrawList& list, bool complete) {
  Impl& im = *impl_;
  ++im.frame;
  if (im.software) {
    int w = Width(), h = Height();
    im.compositor.Resize(w, h);
    im.compositor.Draw(list, complete);
    if (!im.frameTexture || im.frameW != w || im.frameH != h) {
      if (im.frameTexture) SDL_DestroyTexture(im.frameTexture);
      im.frameTexture = SDL_CreateTexture(im.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
      im.frameW = w;
      im.frameH = h;
    }
    // Headless frames stay in the compositor's memory, where Capture reads them.
    if (!im.options.headless && im.frameTexture) {
      SDL_UpdateTexture(im.frameTexture, nullptr, im.compositor.Pixels().data(), w * 4);
      SDL_RenderCopy(im.renderer, im.frameTexture, nullptr, nullptr);
      SDL_RenderFlush(im.renderer);
    }
    ++im.drawn;
    return;
  }
  // SDL's clip and its mirror are reset together; otherwise SetClip could take an old clip for the
  // current one and skip a needed call.
  im.haveClip = false;
  SDL_RenderSetClipRect(im.renderer, nullptr);
  const Color& bg = list.background;
  SDL_SetRenderDrawColor(im.renderer, static_cast<Uint8>(bg.r * 255), static_cast<Uint8>(bg.g * 255),
                         static_cast<Uint8>(bg.b * 255), 255);
  // A first quad that covers the whole screen opaquely makes clearing needless.
  bool covered = false;
  if (!list.quads.empty()) {
    const ui::DrawQuad& f = list.quads.front();
    // Pictures are ruled out because they may have transparent parts. With a level top edge and an
    // upright right edge, corners 0 and 2 are enough to show that the screen is covered.
    covered = !f.image && f.color.a >= 1 && !f.clip.active && f.corners[0].x <= 0 && f.corners[0].y <= 0 &&
              f.corners[2].x >= static_cast<float>(Width()) && f.corners[2].y >= static_cast<float>(Height()) &&
              std::fabs(f.corners[0].y - f.corners[1].y) < 0.01f && std::fabs(f.corners[1].x - f.corners[2].x) < 0.01f;
  }
  if (!covered) SDL_RenderClear(im.renderer);
  for (const auto& q : list.quads) im.DrawQuad(q);
  SDL_RenderSetClipRect(im.renderer, nullptr);
  im.haveClip = false;
  SDL_RenderFlush(im.renderer);  // the drawing happens here, not at the next present
  if (im.frame % 120 == 0) im.Prune();
  ++im.drawn;
}

void Renderer::Present() { SDL_RenderPresent(impl_->renderer); }

void Renderer::Render() {
  Impl& im = *impl_;
  int w = Width(), h = Height();
  // A zero size leaves the last usable screen size in place for the layout.
  if (w > 0 && h > 0) ui::Screen() = {w, h};
  if (im.options.headless) return;
  ui::DrawList list = ui::CollectScene(App::Current());
  uint64_t hash = HashList(list);
  // The size is compared too, because a resized window needs a new frame even when the list is the
  // same.
  if (hash == im.lastHash && w == im.lastW && h == im.lastH) {
    ++im.skipped;
    return;
  }
  im.lastHash = hash;
  im.lastW = w;
  im.lastH = h;
  Draw(list);
  Present();
}

std::optional<Image> Renderer::Capture() {
  Impl& im = *impl_;
  int w = Width(), h = Height();
  ui::Screen() = {w, h};
  ui::DrawList list = ui::CollectScene(App::Current());
  DrawFrame(list, true);  // a screenshot shows every piece at its finished quality
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.resize(static_cast<size_t>(w) * h * 4);
  if (im.software) {
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, im.compositor.Pixels().data(), w * 4, SDL_PIXELFORMAT_RGBA32,
                      img.rgba.data(), w * 4);
    if (!im.options.headless) Present();
    return img;
  }
  // Read before Present, as the contents of the back buffer are not dependable after it.
  if (SDL_RenderReadPixels(im.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), w * 4) != 0) {
    Debug::LogError(std::string("Renderer: could not read the frame: ") + SDL_GetError());
    return std::nullopt;
  }
  // Every fourth byte is alpha; blending can leave other values there, and the picture is meant to
  // be opaque.
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  if (!im.options.headless) Present();
  return img;
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file) {
  auto img = Capture();
  // A failed capture gives false without touching the file.
  return img && Images::SavePng(file, *img);
}

}  // namespace coinpath
