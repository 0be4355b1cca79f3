// A curve through keys (time, value) with in and out tangents, evaluated as cubic Hermite pieces;
// keys given without tangents are flat there. Outside the keys the curve holds its end values,
// or repeats when `loop` is set.
#pragma once

#include <initializer_list>
#include <vector>

namespace coinpath {

struct Keyframe {
  float time = 0, value = 0, inTangent = 0, outTangent = 0;
  bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys) : keys(keys) {}
  float Evaluate(float t) const;
  float StartTime() const { return keys.empty() ? 0 : keys.front().time; }
  float EndTime() const { return keys.empty() ? 0 : keys.back().time; }
  std::vector<Keyframe> keys;
  bool loop = false;
};

}  // namespace coinpath
