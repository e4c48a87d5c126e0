// Points, angles and the small amount of vector algebra the drawings need.
#pragma once

#include <algorithm>
#include <cmath>

struct Vec {
  float x = 0;
  float y = 0;
};

inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(Vec a, float s) { return {a.x * s, a.y * s}; }
inline Vec operator*(float s, Vec a) { return {a.x * s, a.y * s}; }
inline float dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
inline float cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
inline float length(Vec a) { return std::sqrt(dot(a, a)); }
inline Vec normalized(Vec a) {
  float l = length(a);
  return l > 0 ? a * (1 / l) : Vec{1, 0};
}
inline Vec perpendicular(Vec a) { return {-a.y, a.x}; }
inline Vec lerp(Vec a, Vec b, float t) { return a + (b - a) * t; }

constexpr float pi = 3.14159265f;
inline float radians(float degrees) { return degrees * pi / 180; }

// Screen coordinates grow downwards, so a positive angle turns clockwise on screen.
inline Vec direction(float angle) { return {std::cos(angle), std::sin(angle)}; }
inline Vec rotated(Vec a, float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  return {a.x * c - a.y * s, a.x * s + a.y * c};
}
