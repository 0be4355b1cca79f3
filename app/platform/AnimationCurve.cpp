// Hermite evaluation of animation curves.
#include "platform/AnimationCurve.h"

#include <cmath>

namespace coinpath {

float AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (keys.size() == 1) return keys[0].value;
  float start = keys.front().time, end = keys.back().time;
  if (loop && end > start) {
    t = std::fmod(t - start, end - start);
    if (t < 0) t += end - start;
    t += start;
  }
  if (t <= start) return keys.front().value;
  if (t >= end) return keys.back().value;
  size_t i = 1;
  while (i < keys.size() && keys[i].time < t) ++i;
  const Keyframe& a = keys[i - 1];
  const Keyframe& b = keys[i];
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  float s = (t - a.time) / dt, s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace coinpath
