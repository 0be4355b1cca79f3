// Pictures in memory: RGBA pixels, PNG decoding and encoding, bilinear scaling, and the Sprite
// handle the game passes around (a named picture with a pivot).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "protocol/JsonRecord.h"

namespace coinpath {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width × height × 4 bytes, rows from the top
  bool Empty() const { return width <= 0 || height <= 0; }
};

namespace Images {
std::optional<Image> LoadPng(const std::filesystem::path& path);
std::optional<Image> DecodePng(std::string_view bytes);
bool SavePng(const std::filesystem::path& path, const Image& image);
Image ScaleBilinear(const Image& source, int width, int height);
// The disc inscribed in a picture: what lies outside it made clear, its rim softened over a pixel
// (a square snapshot shown in a round frame).
Image RoundCrop(const Image& source);
}  // namespace Images

// A picture as the game names it. `name` identifies content art ("coin", "House_2"); `image` is
// set for pictures made or loaded at run time (avatar files, downloads).
struct Sprite {
  std::string name;
  std::shared_ptr<const Image> image;
  Vec2 pivot{0.5f, 0.5f};
  explicit operator bool() const { return !name.empty() || image != nullptr; }
  bool operator==(const Sprite& o) const { return name == o.name && image == o.image; }
};

// In content files a sprite is its name.
inline Json JsonWrite(const Sprite& s) { return Json(s.name); }
inline bool JsonRead(const Json& j, Sprite& s, JsonError& e, const std::string& path) {
  if (!j.is_string()) {
    e = {path, "expected a picture name"};
    return false;
  }
  s = Sprite{j.get<std::string>(), nullptr};
  return true;
}

}  // namespace coinpath
