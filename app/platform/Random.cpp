// Random draws with bounds that behave the same on every platform (no library distributions).
#include "platform/Random.h"

#include "platform/App.h"

namespace coinpath {

int RandomSource::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection sampling keeps every value equally likely.
  uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
  uint64_t v;
  do v = engine_(); while (v >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(v % span));
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
  float t = UnitFromBits(static_cast<uint32_t>(engine_() >> 40));
  return minInclusive + (maxInclusive - minInclusive) * t;
}

namespace Random {
int Range(int a, int b) { return App::Current().Rng().Range(a, b); }
float Range(float a, float b) { return App::Current().Rng().Range(a, b); }
float Value() { return App::Current().Rng().Value(); }
}  // namespace Random

}  // namespace coinpath
