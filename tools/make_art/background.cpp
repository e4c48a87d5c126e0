/*
 * Paints a dusk scene from back to front into one image, each layer covering what lies behind it.
 * Gradients are computed per pixel and written straight to the image, while solid shapes go
 * through a Canvas on the same image with no shift or scaling, so both use the same pixel
 * coordinates. The random details come from generators with fixed seeds, so every run gives the
 * same picture.
 */
#include "background.h"

#include <cmath>

#include "canvas.h"

namespace {

// Gradients are dithered onto the 5-6-5 levels, so the 16-bit display shows a fine pattern
// instead of broad bands.
Rgb dithered(float red, float green, float blue, int x, int y) {
  // Each value from 0 to 15 occurs once per 4 x 4 block, so a block's thresholds are spread evenly
  // between 0 and 1.
  static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  float threshold = (bayer[y & 3][x & 3] + 0.5f) / 16;
  auto level = [threshold](float value, int step) {
    int steps = 256 / step;
    // A value between two levels is split among the pixels of a block. For red 104 with step 8,
    // 104 / 8 is 13, so the eight thresholds below 0.5 give level 12 and the other eight give 13.
    int l = std::clamp(static_cast<int>(value / step + threshold - 0.5f), 0, steps - 1);
    // Widens the level to the full 0 to 255 range, so the top one is pure white: 31 * 8 + 248 / 32
    // = 255. Levels 12 and 13 become 99 and 107.
    return static_cast<uint8_t>(l * step + l * step / steps);
  };
  return {level(red, 8), level(green, 4), level(blue, 8)};
}

struct Stop {
  float at;
  Rgb colour;
};

// The colour of a gradient through `stops` (ascending positions) at `t`, before dithering.
void gradientAt(const std::vector<Stop>& stops, float t, float out[3]) {
  // Needs at least two stops, at different positions. The search ends at the last pair and f is
  // clamped, so a t beyond either end takes the end colour. In the sky, t = 200 falls between the
  // stops at 150 and 250, with f = 0.5 and red 104.
  size_t i = 1;
  while (i + 1 < stops.size() && t > stops[i].at) ++i;
  const Stop& a = stops[i - 1];
  const Stop& b = stops[i];
  float f = std::clamp((t - a.at) / (b.at - a.at), 0.0f, 1.0f);
  out[0] = a.colour.red + (b.colour.red - a.colour.red) * f;
  out[1] = a.colour.green + (b.colour.green - a.colour.green) * f;
  out[2] = a.colour.blue + (b.colour.blue - a.colour.blue) * f;
}

constexpr Vec sunCentre{548, 300};
constexpr float sunRadius = 58;
constexpr int wallTop = 352;

void sky(Image& image) {
  const std::vector<Stop> stops{
      {0, {30, 22, 66}}, {150, {70, 40, 110}}, {250, {138, 66, 128}}, {320, {222, 112, 110}}, {360, {250, 168, 104}}};
  for (int y = 0; y < wallTop; ++y)
    for (int x = 0; x < image.width(); ++x) {
      float c[3];
      gradientAt(stops, static_cast<float>(y), c);
      // A glow round the setting sun.
      float glow = std::max(0.0f, 1 - (length(Vec{x + 0.5f, y + 0.5f} - sunCentre) - sunRadius) / 150);
      // Before squaring, glow is 1 at the sun's rim and 0 from 150 pixels beyond it. Squaring
      // makes it fall off faster: 0.55 at the rim, but about 0.14 halfway out. The higher values
      // inside the disc don't show, since the sun is painted over them.
      glow = glow * glow * 0.55f;
      image.set(x, y,
                dithered(c[0] + (255 - c[0]) * glow, c[1] + (190 - c[1]) * glow, c[2] + (120 - c[2]) * glow, x, y));
    }
  // Stars only where the sky is dark.
  uint32_t seed = 12345;
  // The low bits of such a generator repeat after short cycles, so the result is taken from bits 8
  // to 23.
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
  for (int i = 0; i < 70; ++i) {
    // Each star takes three draws, for x, y and colour. An added or removed draw changes all later
    // stars.
    int x = next() % image.width();
    int y = next() % 170;
    image.set(x, y, next() % 4 == 0 ? Rgb{255, 240, 214} : Rgb{176, 160, 210});
  }
}

void sunAndClouds(Canvas& canvas) {
  canvas.fill(circle(sunCentre, sunRadius), {255, 214, 140});
  // The lower part of the disc, from 4 pixels below its centre, gets a deeper colour.
  canvas.fill(intersect(circle(sunCentre, sunRadius), rectangle({0, sunCentre.y + 4}, {800, 600})), {255, 186, 116});
  struct Cloud {
    Vec start;
    float span;
    float thickness;
  };
  const Cloud clouds[] = {{{380, 292}, 250, 5},    {{470, 312}, 190, 4}, {{90, 230}, 210, 6},
                          {{160, 250}, 120, 3.5f}, {{600, 196}, 160, 5}, {{300, 160}, 110, 3.5f}};
  for (const Cloud& c : clouds) {
    Shape body = limb(c.start, c.thickness, c.start + Vec{c.span, 0}, c.thickness);
    canvas.fill(body, {150, 70, 124});
    // Only the part above the centre line is lit. For the first cloud the light ends at 292 - 5 *
    // 0.3 = 290.5.
    canvas.fill(intersect(body, rectangle({0, 0}, {800, c.start.y - c.thickness * 0.3f})), {232, 136, 140});
  }
}

void mountains(Canvas& canvas) {
  std::vector<Vec> far{{0, 330},   {60, 300},  {120, 318}, {210, 268}, {260, 290}, {330, 250}, {400, 296}, {470, 280},
                       {560, 310}, {640, 262}, {700, 286}, {760, 270}, {800, 284}, {800, 420}, {0, 420}};
  canvas.fill(polygon(far), {120, 66, 124});
  // Snow on the highest peaks catches the last light.
  canvas.fill(polygon({{330, 250}, {350, 262}, {338, 262}, {326, 270}, {314, 262}}), {236, 170, 170});
  // Both snow caps begin at a corner of the far range, {330, 250} and {640, 262}, so a peak that
  // moves must take its cap along.
  canvas.fill(polygon({{640, 262}, {656, 272}, {644, 271}, {636, 278}, {628, 272}}), {236, 170, 170});
  std::vector<Vec> near{{0, 344},   {90, 322},  {170, 340}, {250, 318}, {350, 346}, {430, 330},
                        {520, 350}, {610, 326}, {700, 344}, {800, 318}, {800, 420}, {0, 420}};
  // The hills reach down to 420, well below the wall's top at 352, so no sky shows between them
  // and the wall.
  canvas.fill(polygon(near), {80, 44, 100});
}

// A pagoda on the hills to the right, black against the glow, with lit windows.
void pagoda(Canvas& canvas) {
  const Rgb dark{44, 26, 62};
  const float cx = 700;
  canvas.fill(rectangle({cx - 3, 196}, {cx + 3, 220}), dark);
  float y = 222;
  // Each tier is 16 pixels wider than the one above and 28 lower. Its body ends at y + 28, just
  // where the next roof begins, so the tiers join without a gap.
  for (int tier = 0; tier < 4; ++tier) {
    float half = 22.f + tier * 8;
    float body = half - 10;
    canvas.fill(polygon({{cx - half - 8, y + 9},
                         {cx - body, y},
                         {cx + body, y},
                         {cx + half + 8, y + 9},
                         {cx + half - 2, y + 12},
                         {cx - half + 2, y + 12}}),
                dark);
    canvas.fill(rectangle({cx - body + 2, y + 12}, {cx + body - 2, y + 28}), dark);
    canvas.fill(rectangle({cx - 3, y + 16}, {cx + 3, y + 24}), {255, 176, 90});
    y += 28;
  }
}

void wall(Canvas& canvas) {
  // Starts one pixel above the lower edge of the cap, which is painted later and hides the seam.
  canvas.fill(rectangle({0, wallTop + 12}, {800, floorTop}), {178, 112, 102});
  canvas.fill(rectangle({0, wallTop + 12}, {800, wallTop + 18}), {132, 78, 88});  // eave shadow
  for (float x = 40; x < 800; x += 120) {
    canvas.fill(rectangle({x, wallTop + 12}, {x + 10, floorTop}), {100, 58, 66});
    canvas.fill(rectangle({x + 2, wallTop + 12}, {x + 3, floorTop}), {132, 80, 84});
  }
  // Tiled cap with a light ridge.
  canvas.fill(rectangle({0, wallTop}, {800, wallTop + 13}), {64, 40, 76});
  canvas.fill(rectangle({0, wallTop}, {800, wallTop + 3}), {120, 84, 126});
  for (float x = 0; x < 800; x += 12) canvas.fill(rectangle({x, wallTop + 4}, {x + 2, wallTop + 13}), {44, 28, 58});
  canvas.fill(rectangle({0, floorTop - 6}, {800, floorTop}), {70, 42, 60});  // skirting
}

// Polished planks running towards the wall, with the sun's reflection on them.
void floorBoards(Image& image) {
  const Vec vanish{400, 220};
  const std::vector<Stop> stops{{floorTop, {168, 108, 96}}, {500, {128, 78, 82}}, {600, {88, 52, 70}}};
  for (int y = floorTop; y < image.height(); ++y) {
    float depth = (y - floorTop + 0.5f) / (image.height() - floorTop);
    for (int x = 0; x < image.width(); ++x) {
      float c[3];
      gradientAt(stops, static_cast<float>(y), c);
      // Which plank: where the line from the vanishing point through this pixel meets the floor's top.
      float atTop = vanish.x + (x + 0.5f - vanish.x) * (floorTop - vanish.y) / (y + 0.5f - vanish.y);
      // Planks are 34 pixels wide at the floor's top edge. Pixel (700, 519) maps to 400 + 300.5 *
      // 200 / 299.5, about 600.7, which lies in plank 17.
      float plank = atTop / 34;
      float within = plank - std::floor(plank);
      // A share of the plank's width, which shrinks towards the viewer because the planks widen. A
      // joint is about 0.085 * 34 = 2.9 pixels at the wall and 0.035 * 64.5 = 2.3 at the bottom,
      // so it looks nearly even.
      float jointWidth = 0.035f + 0.05f * (1 - depth);
      bool joint = within < jointWidth;
      float tone = static_cast<int>(std::floor(plank)) % 2 == 0 ? 1.0f : 0.94f;
      // The first factor fades sideways from the sun's x, over a width that grows with depth. The
      // second reaches 0 at a depth of about 0.77, so the nearest boards get no reflection.
      float reflection =
          std::max(0.0f, 1 - std::abs(x + 0.5f - sunCentre.x) / (70 + 60 * depth)) * std::max(0.0f, 1 - depth * 1.3f);
      reflection *= 0.6f;
      float r = c[0] * tone, g = c[1] * tone, b = c[2] * tone;
      r += (255 - r) * reflection;
      g += (190 - g) * reflection;
      b += (130 - b) * reflection;
      // Darkened after the reflection is added, so the joints stay visible in the bright patch.
      if (joint) r *= 0.7f, g *= 0.66f, b *= 0.74f;
      image.set(x, y, dithered(r, g, b, x, y));
    }
  }
  // The edge of the floor catches the light.
  for (int x = 0; x < image.width(); ++x) image.set(x, floorTop, dithered(200, 140, 120, x, floorTop));
}

void stoneLantern(Canvas& canvas, float cx) {
  const Rgb stone{96, 70, 96};
  const Rgb stoneDark{64, 44, 72};
  const Rgb ink{36, 22, 46};
  Style s{stone, ink, 1.5f, stoneDark, {-3, 0}};
  // The parts overlap by a pixel or more and go from the base up, so each covers the top outline
  // of the one below.
  canvas.draw(rectangle({cx - 16, 480}, {cx + 16, 490}, 2), s);
  canvas.draw(rectangle({cx - 6, 440}, {cx + 6, 482}), s);
  canvas.draw(rectangle({cx - 14, 432}, {cx + 14, 442}, 2), s);
  canvas.draw(rectangle({cx - 11, 410}, {cx + 11, 433}), s);
  canvas.fill(rectangle({cx - 6, 414}, {cx + 6, 429}), {255, 188, 96});
  canvas.fill(rectangle({cx - 3, 417}, {cx + 3, 426}), {255, 236, 180});
  canvas.draw(polygon({{cx - 24, 412}, {cx - 8, 398}, {cx + 8, 398}, {cx + 24, 412}}, 1), s);
  canvas.draw(circle({cx, 394}, 5), s);
}

// A branch of blossom reaching in from the top right.
void blossom(Canvas& canvas) {
  const Rgb bark{52, 30, 56};
  // The branch starts at x = 812, outside the picture, so its thick end is cut off by the edge.
  canvas.fill(limb({812, 40}, 9, {690, 70}, 4), bark);
  canvas.fill(limb({690, 70}, 4, {610, 58}, 2), bark);
  canvas.fill(limb({730, 58}, 3, {700, 20}, 1.5f), bark);
  canvas.fill(limb({660, 66}, 2.5f, {630, 100}, 1.5f), bark);
  const Vec clusters[] = {{612, 58}, {632, 100}, {700, 22}, {690, 72}, {660, 66}, {748, 50}, {776, 38}, {722, 84}};
  uint32_t seed = 777;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, static_cast<float>((seed >> 8) & 0xFF) / 255; };
  for (Vec c : clusters)
    for (int i = 0; i < 7; ++i) {
      // Braces fix the order of the two draws, x before y. Parentheses of a function call would
      // leave it to the compiler.
      Vec p = c + Vec{(next() - 0.5f) * 30, (next() - 0.5f) * 20};
      canvas.fill(circle(p, 4.5f), {226, 128, 168});
      canvas.fill(circle(p + Vec{-1, -1}, 2.5f), {252, 190, 214});
    }
  // A few petals adrift.
  const Vec petals[] = {{560, 130}, {590, 190}, {520, 240}, {640, 170}, {470, 200}};
  for (Vec p : petals) canvas.fill(ellipse(p, {3, 1.6f}, 0.5f), {246, 170, 200});
}

}  // namespace

// Sky, wall and floor together cover all rows: 0 to 351, 352 to 419 and 420 to 599. The lantern
// must follow the floor, since its foot stands at y = 490 and the boards would overwrite it.
Image background() {
  Image image(backgroundWidth, backgroundHeight, Rgb{});
  Canvas canvas(image, {0, 0});
  sky(image);
  sunAndClouds(canvas);
  mountains(canvas);
  pagoda(canvas);
  wall(canvas);
  floorBoards(image);
  stoneLantern(canvas, 712);
  blossom(canvas);
  return image;
}
