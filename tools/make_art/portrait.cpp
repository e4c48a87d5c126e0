#include "portrait.h"

#include "head.h"
#include "shading.h"

Image portrait() {
  Image image(portraitSize, portraitSize, keyGreen);
  Canvas canvas(image, {0, 0});
  const float size = portraitSize;
  Shape frame = rectangle({0, 0}, {size, size}, 10);
  Shape plate = rectangle({2, 2}, {size - 2, size - 2}, 8);
  canvas.fill(plate, {92, 44, 104});
  canvas.fill(intersect(plate, circle({50, 34}, 27)), {240, 150, 96});
  canvas.fill(intersect(plate, circle({50, 34}, 22)), {252, 196, 120});

  Head head{{42, 35}, 20};
  head.angle = radians(-4);
  head.tailAngle = radians(170);
  head.tailWave = 1.5f;
  drawHeadbandTails(canvas, head);

  // Neck and shoulders in the gi, the skin showing in the V of the collar.
  canvas.draw(limb({38, 50}, 7, {37, 66}, 7.5f), shadedStyle(colours::skin, colours::skinShade, 1.4f));
  Shape jacket = polygon({{4, 84}, {10, 68}, {26, 61}, {36, 60}, {54, 62}, {68, 68}, {78, 84}}, 2);
  canvas.draw(jacket, shadedStyle(colours::gi, colours::giShade, 1.6f));
  canvas.fill(polygon({{37, 61}, {49, 62}, {45, 76}}), colours::skin);
  canvas.fill(limb({37, 61}, 0.8f, {45, 77}, 0.8f), colours::ink);
  canvas.fill(limb({49, 62}, 0.8f, {45, 77}, 0.8f), colours::ink);
  canvas.fill(limb({45, 77}, 0.8f, {50, 84}, 0.8f), colours::ink);
  drawHead(canvas, head);

  // The frame goes over everything; outside its rounded corners the key shows through.
  canvas.fill(subtract(frame, plate), colours::ink);
  canvas.fill(subtract(rectangle({-1, -1}, {size + 1, size + 1}), frame), keyGreen);
  return image.enlarged(portraitFileScale);
}
