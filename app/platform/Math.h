// Small value types shared by the runtime and the game: vectors, colours, rounding.
#pragma once

#include <cmath>
#include <cstdint>

namespace coinpath {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr Vec2 xy() const { return {x, y}; }
  // The same vector with one coordinate replaced.
  constexpr Vec3 WithX(float v) const { return {v, y, z}; }
  constexpr Vec3 WithY(float v) const { return {x, v, z}; }
  constexpr Vec3 WithZ(float v) const { return {x, y, v}; }
};

// Moves `from` towards `to` by at most `maxStep`, never overshooting.
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  // "#RRGGBB" or "#RRGGBBAA"; white when the text is not a colour.
  static Color FromHex(const char* hex);
};

// Rounds to the nearest integer, halves to the even neighbour (37.5 -> 38, 22.5 -> 22), in single
// precision as every score and reward of the game does.
int RoundHalfEven(float value);

float Clamp01(float v);
float Lerp(float a, float b, float t);

}  // namespace coinpath
