// Vector helpers and the game's single rounding rule.
#include "platform/Math.h"

#include <cfenv>
#include <cstdlib>
#include <cstring>

namespace coinpath {

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
  Vec3 d = to - from;
  float len = d.Length();
  // Returns `to` itself, so arrival is exact and can be tested with ==. Otherwise, with 10 to go
  // and a step of 4, it covers 0.4 of the way.
  if (len <= maxStep || len == 0.0f) return to;
  return from + d * (maxStep / len);
}

Color Color::FromHex(const char* hex) {
  if (!hex || hex[0] != '#') return {};
  size_t n = std::strlen(hex + 1);
  if (n != 6 && n != 8) return {};
  char* end = nullptr;
  unsigned long v = std::strtoul(hex + 1, &end, 16);
  // Parsing stops at the first character that isn't a hex digit, so anything left over rejects the
  // text.
  if (*end != '\0') return {};
  // Six digits get an opaque alpha: FF8000 becomes FF8000FF.
  if (n == 6) v = (v << 8) | 0xFF;
  return {((v >> 24) & 0xFF) / 255.0f, ((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f,
          (v & 0xFF) / 255.0f};
}

int RoundHalfEven(float value) {
  // std::nearbyint rounds in the current mode; the game always wants ties-to-even.
  const int saved = std::fegetround();
  std::fesetround(FE_TONEAREST);
  float r = std::nearbyint(value);
  std::fesetround(saved);
  return static_cast<int>(r);
}

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// `t` is clamped, so the result never extrapolates: Lerp(10, 20, 1.5) is 20.
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

}  // namespace coinpath
