// Hermite evaluation of animation curves.
#include "platform/AnimationCurve.h"

#include <cmath>
#include <cstdint>

namespace coinpath {

namespace {

// std::fmod(x, y) for y > 0, the same value to the bit, without its loop over the bits of the
// quotient (slow for a curve that has repeated a thousand times). While the quotient stays below
// 2^24, q·y and x − q·y are exact in double, and x / y in double never rounds onto an integer it
// does not reach (x / y of floats is either whole or at least 2^-48 of itself away from one).
float Remainder(float x, float y) {
  const double quotient = static_cast<double>(x) / y;
  if (!(std::fabs(quotient) < 0x1p24) || std::isinf(y)) return std::fmod(x, y);  // huge quotients, infinity, NaN
  const double q = static_cast<int32_t>(quotient);  // toward zero
  const double r = static_cast<double>(x) - q * y;
  return static_cast<float>(r == 0 ? std::copysign(0.0, x) : r);  // a zero keeps the sign of x
}

}  // namespace

float AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (keys.size() == 1) return keys[0].value;
  float start = keys.front().time, end = keys.back().time;
  if (loop && end > start) {
    t = Remainder(t - start, end - start);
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
