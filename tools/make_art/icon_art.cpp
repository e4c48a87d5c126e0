/*
 * Paints the icon and the cursor onto key-green images, using coordinates that stay within 32
 * units. The icon is built back to front: a background within a disc, the headband tails, the
 * head, then key green outside the disc and an ink ring along its edge. The colour depth changes
 * only the background.
 */
#include "icon_art.h"

#include "head.h"
#include "shading.h"

Image iconImage(IconDepth depth, int size) {
  Image image(size, size, keyGreen);
  Canvas canvas(image, {0, 0}, static_cast<float>(size) / iconSize);
  const Vec middle{16, 16};
  Shape disc = circle(middle, 15.5f);
  if (depth == IconDepth::SixteenColours) {
    canvas.fill(disc, {92, 44, 104});
    canvas.fill(intersect(disc, circle({21, 13}, 9)), {252, 196, 120});
  } else {
    // The richer palette affords the sky's gradient and a glowing sun.
    for (int y = 0; y < iconSize; ++y) {
      // Dividing by 31 makes row 0 exactly the first colour and row 31 exactly the second.
      Rgb row = mix(Rgb{52, 30, 90}, Rgb{226, 112, 112}, y / 31.0f);
      canvas.fill(intersect(disc, rectangle({0, static_cast<float>(y)}, {32, y + 1.0f})), row);
    }
    canvas.fill(intersect(disc, circle({21, 13}, 10)), {246, 160, 100});
    canvas.fill(intersect(disc, circle({21, 13}, 8)), {252, 200, 124});
  }
  Head head{{15.5f, 18}, 8};
  head.angle = radians(-4);
  head.tailAngle = radians(150);
  head.tailWave = 1;
  head.inkWidth = 1;
  drawHeadbandTails(canvas, head);
  drawHead(canvas, head);
  // A clean badge: nothing of the head leaves the disc.
  canvas.fill(subtract(rectangle({-1, -1}, {33, 33}), disc), keyGreen);
  // Shrinking the disc from radius 15.5 to 14.3 leaves a ring 1.2 units wide; it comes last so the
  // head cannot cover it.
  canvas.fill(subtract(disc, grown(disc, -1.2f)), colours::ink);
  return image;
}

Image cursorImage() {
  Image image(iconSize, iconSize, keyGreen);
  Canvas canvas(image, {0, 0});
  const Rgb white{255, 255, 255}, black{0, 0, 0};
  // The half puts the tip at the centre of the hotspot pixel: (1, 1) becomes (1.5, 1.5).
  const Vec tip{cursorHotspotX + 0.5f, cursorHotspotY + 0.5f};
  const Vec along = normalized({1, 1});
  const Vec across = perpendicular(along);
  auto at = [&](float distance, float side) { return tip + along * distance + across * side; };
  Style metal{white, black, 1};
  canvas.draw(polygon({at(0.5f, 0), at(9, 3.5f), at(14, 1.2f), at(14, -1.2f), at(9, -3.5f)}), metal);
  canvas.fill(limb(at(2.5f, 0), 0.5f, at(12, 0), 0.5f), black);  // the blade's ridge
  canvas.draw(limb(at(14.5f, 0), 1.6f, at(24, 0), 1.6f), metal);
  for (float d = 16.5f; d < 24; d += 2.5f) canvas.fill(limb(at(d, -1.6f), 0.5f, at(d, 1.6f), 0.5f), black);
  canvas.draw(subtract(circle(at(27.5f, 0), 3.2f), circle(at(27.5f, 0), 1.4f)), metal);
  return image;
}
