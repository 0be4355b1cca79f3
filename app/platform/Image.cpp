// PNG through SDL_image; scaling through SDL's bilinear stretch. Neither needs a window.
#include "platform/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/Files.h"
#include "platform/Log.h"

namespace coinpath::Images {

namespace {
std::optional<Image> FromSurface(SDL_Surface* loaded) {
  if (!loaded) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return std::nullopt;
  Image img;
  img.width = rgba->w;
  img.height = rgba->h;
  img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
  for (int y = 0; y < img.height; ++y)
    std::memcpy(img.rgba.data() + static_cast<size_t>(y) * img.width * 4,
                static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(img.width) * 4);
  SDL_FreeSurface(rgba);
  return img;
}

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
  SDL_RWclose(rw);
  return img;
}

bool SavePng(const std::filesystem::path& path, const Image& image) {
  if (image.Empty()) return false;
  SDL_Surface* s = ToSurface(image);
  if (!s) return false;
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
  out.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  SDL_Surface* src = ToSurface(source);
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(out.rgba.data(), width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
  if (src && dst) SDL_SoftStretchLinear(src, nullptr, dst, nullptr);
  if (src) SDL_FreeSurface(src);
  if (dst) SDL_FreeSurface(dst);
  return out;
}

}  // namespace coinpath::Images
