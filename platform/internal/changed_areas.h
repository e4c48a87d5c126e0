// The parts of a surface written since some moment (for the primary: since it was last shown),
// as a few rectangles: two are merged where the rectangle around them covers nothing more,
// and, once there would be more than `capacity`, where it grows the least. Their union
// always covers every written pixel; it may cover some more.
#pragma once

#include <cstdint>

#include "host/base_types.h"

namespace platform {

class ChangedAreas {
 public:
  static constexpr int capacity = 8;

  ChangedAreas() = default;
  explicit ChangedAreas(const RECT& area) { add(area); }

  // `area` changed; an empty one is ignored.
  void add(const RECT& area);
  void add(const ChangedAreas& other) {
    for (const RECT& area : other) add(area);
  }
  void clear() { count = 0; }

  bool empty() const { return count == 0; }
  int size() const { return count; }
  const RECT* begin() const { return areas; }
  const RECT* end() const { return areas + count; }
  // The smallest rectangle around all of them; empty when they are.
  RECT bounds() const;

 private:
  void remove(int index) { areas[index] = areas[--count]; }

  RECT areas[capacity]{};
  int count = 0;
};

}  // namespace platform
