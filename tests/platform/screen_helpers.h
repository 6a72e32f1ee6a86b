// Small helpers for looking at the screen in tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/platform/screen.h"

namespace slate::testing {

using Point = std::pair<int, int>;

// Every pixel that is not colour 0, in row-major order.
inline std::vector<Point> litPixels(const Screen& screen) {
  std::vector<Point> lit;
  for (int y = 0; y < kScreenHeight_px; ++y) {
    for (int x = 0; x < kScreenWidth_px; ++x) {
      if (screen.pixel(x, y) != 0) lit.emplace_back(x, y);
    }
  }
  return lit;
}

// The points of a rectangle, corners inclusive, in row-major order.
inline std::vector<Point> rectPoints(int x1, int y1, int x2, int y2) {
  std::vector<Point> points;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) points.emplace_back(x, y);
  }
  return points;
}

inline std::vector<Point> sorted(std::vector<Point> points) {
  std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) {
    return std::pair(a.second, a.first) < std::pair(b.second, b.first);
  });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  return points;
}

inline int countColour(const Screen& screen, int colour) {
  return static_cast<int>(std::count(screen.pixels().begin(), screen.pixels().end(), colour));
}

// Records what the screen tells its listener.
struct CountingListener : ScreenListener {
  int bells = 0;
  int changes = 0;
  void bell() override { ++bells; }
  void screenChanged() override { ++changes; }
};

}  // namespace slate::testing
