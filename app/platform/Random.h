// Seedable random numbers. Every App has its own source, so a seed replays a whole match.
#pragma once

#include <cstdint>
#include <random>

namespace coinpath {

class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed) { engine_.seed(seed); }
  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform real in [minInclusive, maxInclusive]: both bounds can come up.
  float Range(float minInclusive, float maxInclusive);
  float Value() { return Range(0.0f, 1.0f); }
  // Maps 24 random bits onto [0, 1] with both ends reachable.
  static float UnitFromBits(uint32_t bits24) { return static_cast<float>(bits24 & 0xFFFFFF) / 16777215.0f; }

 private:
  std::mt19937_64 engine_;
};

// The current App's source, as the game code calls it.
namespace Random {
int Range(int minInclusive, int maxExclusive);
float Range(float minInclusive, float maxInclusive);
float Value();
}  // namespace Random

}  // namespace coinpath
