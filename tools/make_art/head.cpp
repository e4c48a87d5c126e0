#include "head.h"

#include "shading.h"

namespace {

// Sizes below are for the sprites' head; larger heads scale them up.
constexpr float spriteRadius = 12.5f;

class HeadPainter {
 public:
  HeadPainter(Canvas& canvas, const Head& head) : canvas_(canvas), head_(head), scale_(head.radius / spriteRadius) {}

  void tails() {
    Vec knot = local({-0.95f, -0.42f});
    for (int tail = 0; tail < 2; ++tail) {
      float spread = tail == 0 ? -0.18f : 0.2f;
      float tailLength = (tail == 0 ? 22.f : 17.f) * scale_;
      float width = 3 * scale_;
      constexpr int pieces = 6;
      // One shape for the whole ribbon, so the outline runs only round its edge.
      Shape ribbon = circle(knot, width);
      Vec point = knot;
      for (int i = 1; i <= pieces; ++i) {
        float t = static_cast<float>(i) / pieces;
        float ripple = 0.35f * std::sin(head_.tailWave + t * 5 + tail * 1.7f);
        Vec next = point + direction(head_.tailAngle + spread + ripple * t) * (tailLength / pieces);
        ribbon = unite(ribbon, limb(point, width * (1 - 0.53f * (t - 1.f / pieces)), next, width * (1 - 0.53f * t)));
        point = next;
      }
      canvas_.draw(ribbon, style(colours::headband, colours::headbandShade));
    }
  }

  void face() {
    Shape skull = circle(head_.centre, head_.radius);
    Shape jaw = polygon({local({0.0f, 0.45f}), local({0.95f, 0.2f}), local({1.02f, 0.42f}), local({0.86f, 0.84f}),
                         local({0.3f, 1.08f}), local({-0.35f, 0.78f})},
                        1.5f * scale_);
    Shape nose = polygon({local({0.9f, -0.02f}), local({1.2f, 0.28f}), local({0.92f, 0.36f})}, 0.5f * scale_);
    canvas_.draw(unite(unite(skull, jaw), nose), style(colours::skin, colours::skinShade));
    canvas_.draw(circle(local({-0.18f, 0.16f}), 3.2f * scale_), style(colours::skin, colours::skinShade));

    // Eye: a white with the dark pupil at its front, under a hard brow.
    Vec eye = local({0.5f, 0.02f});
    Vec half = Vec{2, 2.5f} * scale_;
    canvas_.fill(rectangle(eye - half, eye + half), colours::eyeWhite);
    canvas_.fill(rectangle(eye + Vec{0, -half.y}, eye + half), colours::ink);
    canvas_.fill(limb(local({0.22f, -0.26f}), 1.2f * scale_, local({0.78f, -0.14f}), 1.2f * scale_), colours::ink);
    Vec mouth = local({0.72f, 0.62f});
    Vec mouthEnd = local({1.0f, head_.grimacing ? 0.66f : 0.56f});
    canvas_.fill(limb(mouth, 0.8f * scale_, mouthEnd, 0.8f * scale_), colours::ink);

    std::vector<Vec> crown{{0.8f, -0.5f},    {1.08f, -0.98f},  {0.5f, -0.9f},   {0.42f, -1.5f},   {0.05f, -1.08f},
                           {-0.38f, -1.52f}, {-0.55f, -0.98f}, {-1.25f, -1.1f}, {-1.0f, -0.45f},  {-1.45f, -0.12f},
                           {-1.02f, 0.18f},  {-0.92f, 0.62f},  {-0.48f, 0.34f}, {-0.34f, -0.18f}, {0.2f, -0.4f}};
    for (Vec& corner : crown) corner = local(corner);
    canvas_.draw(polygon(crown, 0.5f * scale_), style(colours::hair, colours::hairShade));

    Vec bandBack = local({-1.3f, -0.62f}), bandFront = local({1.3f, -0.62f});
    Vec down = rotated({0, 0.32f * head_.radius}, head_.angle);
    Shape strip = polygon({bandBack, bandFront, bandFront + down, bandBack + down});
    canvas_.draw(intersect(grown(skull, 0.8f * scale_), strip), style(colours::headband, colours::headbandShade));
    canvas_.draw(circle(local({-0.95f, -0.42f}), 3.2f * scale_), style(colours::headband, colours::headbandShade));
  }

 private:
  // A point given in head radii, relative to the centre and turned with the head.
  Vec local(Vec units) const { return head_.centre + rotated(units * head_.radius, head_.angle); }
  // The shaded band grows more slowly than the head, or a large face turns half dark.
  Style style(Rgb fill, Rgb shade) const { return shadedStyle(fill, shade, 1 + (scale_ - 1) * 0.4f, head_.inkWidth); }

  Canvas& canvas_;
  const Head& head_;
  float scale_;
};

}  // namespace

void drawHeadbandTails(Canvas& canvas, const Head& head) { HeadPainter(canvas, head).tails(); }

void drawHead(Canvas& canvas, const Head& head) { HeadPainter(canvas, head).face(); }
