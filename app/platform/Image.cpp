// PNG through SDL_image; scaling through SDL's bilinear stretch. Neither needs a window.
#include "platform/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Files.h"
#include "platform/Log.h"

namespace coinpath::Images {

namespace {
// Takes ownership of `loaded`: it is freed here whether or not the conversion works, so callers
// must not touch it again. Converting to RGBA32 gives the byte order R, G, B, A on every platform,
// whatever pixel format the file had.
std::optional<Image> FromSurface(SDL_Surface* loaded) {
  if (!loaded) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return std::nullopt;
  Image img;
  img.width = rgba->w;
  img.height = rgba->h;
  img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
  // Copied row by row because a surface's pitch may be larger than width * 4, while `rgba` is
  // packed without gaps.
  for (int y = 0; y < img.height; ++y)
    std::memcpy(img.rgba.data() + static_cast<size_t>(y) * img.width * 4,
                static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(img.width) * 4);
  SDL_FreeSurface(rgba);
  return img;
}

// The surface borrows the image's pixels instead of copying them, so the image must outlive it and
// `rgba` must not be resized meanwhile. SDL takes a non-const pointer; the callers here only read
// through it.
SDL_Surface* ToSurface(const Image& image) {
  return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                            image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
}
}  // namespace

std::optional<Image> LoadPng(const std::filesystem::path& path) {
  auto bytes = Files::ReadAll(path);
  if (!bytes) return std::nullopt;
  return DecodePng(*bytes);
}

std::optional<Image> DecodePng(std::string_view bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return std::nullopt;
  auto img = FromSurface(IMG_LoadPNG_RW(rw));
  // The PNG loader leaves the stream open, so it is closed here; `img` already has its own copy of
  // the pixels.
  SDL_RWclose(rw);
  return img;
}

bool SavePng(const std::filesystem::path& path, const Image& image) {
  if (image.Empty()) return false;
  SDL_Surface* s = ToSurface(image);
  if (!s) return false;
  // Written beside the target and then renamed over it, so a failed write leaves an earlier
  // picture at `path` untouched.
  std::filesystem::path tmp = path;
  tmp += ".tmp";
  bool ok = IMG_SavePNG(s, tmp.c_str()) == 0;
  SDL_FreeSurface(s);
  std::error_code ec;
  if (ok) std::filesystem::rename(tmp, path, ec);
  if (!ok || ec) {
    std::filesystem::remove(tmp, ec);
    Debug::LogError("Could not write picture " + path.string());
    return false;
  }
  return true;
}

Image ScaleBilinear(const Image& source, int width, int height) {
  Image out;
  if (source.Empty() || width <= 0 || height <= 0) return out;
  out.width = width;
  out.height = height;
  // Sized before `dst` borrows the buffer. The zeros also mean that if a surface can't be made,
  // the result is a fully transparent picture of the requested size.
  out.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  SDL_Surface* src = ToSurface(source);
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(out.rgba.data(), width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
  if (src && dst) SDL_SoftStretchLinear(src, nullptr, dst, nullptr);
  if (src) SDL_FreeSurface(src);
  if (dst) SDL_FreeSurface(dst);
  return out;
}

Image RoundCrop(const Image& source) {
  Image out = source;
  const float cx = static_cast<float>(source.width) * 0.5f, cy = static_cast<float>(source.height) * 0.5f;
  const float radius = std::min(cx, cy);
  for (int y = 0; y < source.height; ++y)
    for (int x = 0; x < source.width; ++x) {
      // Distances are taken from pixel centres, hence the 0.5. In a 4 × 4 picture the radius is 2;
      // the corner pixel lies about 2.12 from the middle, so its cover is about 0.38 and an alpha
      // of 255 becomes 97.
      const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
      const float cover = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
      uint8_t& alpha = out.rgba[(static_cast<size_t>(y) * static_cast<size_t>(source.width) + static_cast<size_t>(x)) * 4 + 3];
      // Multiplied rather than set, so parts that were already transparent stay so.
      alpha = static_cast<uint8_t>(std::lround(alpha * cover));
    }
  return out;
}

}  // namespace coinpath::Images
