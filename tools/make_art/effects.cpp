/*
 * Draws one mark per call around effect.at, in ground coordinates, with sizes scaled by
 * effect.size. Streaks and swings return early, and every other kind becomes the star-shaped
 * burst.
 */
#include "effects.h"

#include "canvas.h"
#include "palette.h"

void drawEffect(Image& cell, Vec groundOrigin, const Effect& effect) {
  Canvas canvas(cell, groundOrigin);
  Vec along = direction(effect.angle);
  Vec across = perpendicular(along);
  if (effect.kind == EffectKind::Streaks) {
    const float offsets[3] = {-6, 0, 6};
    const float lengths[3] = {14, 22, 12};
    for (int i = 0; i < 3; ++i) {
      // The streaks trail behind the point. At size 1 the middle one runs from 9 to 31 units back.
      Vec tip = effect.at - along * (9 * effect.size) + across * (offsets[i] * effect.size);
      canvas.fill(limb(tip, 1.3f, tip - along * (lengths[i] * effect.size), 0.4f), colours::streak);
    }
    return;
  }
  if (effect.kind == EffectKind::Swing) {
    // Thin where the swing began, full where the limb is now.
    constexpr int pieces = 12;
    Shape path = circle(effect.at + direction(effect.angle) * effect.size, 0.1f);
    for (int i = 0; i < pieces; ++i) {
      float t0 = static_cast<float>(i) / pieces, t1 = static_cast<float>(i + 1) / pieces;
      // At t = 0 the angle is a full sweep away from effect.angle, and at t = 1 it arrives there,
      // while the thickness grows from 0.3 to 3.
      Vec a = effect.at + direction(effect.angle + effect.sweep * (1 - t0)) * effect.size;
      Vec b = effect.at + direction(effect.angle + effect.sweep * (1 - t1)) * effect.size;
      path = unite(path, limb(a, 0.3f + 2.7f * t0, b, 0.3f + 2.7f * t1));
    }
    canvas.fill(path, colours::streak);
    return;
  }
  std::vector<Vec> star;
  constexpr int points = 8;
  for (int i = 0; i < 2 * points; ++i) {
    // Even corners are tips and odd ones notches. At size 1 the tips alternate between 13 and
    // 9.75, and the notches lie at 4.125.
    float radius = (i % 2 == 0 ? 13 : 5.5f) * effect.size * (i % 4 == 0 ? 1.0f : 0.75f);
    star.push_back(effect.at + direction(effect.angle + i * pi / points) * radius);
  }
  canvas.draw(polygon(star), {colours::impact, colours::ink, 1.0f});
  canvas.fill(circle(effect.at, 3.5f * effect.size), colours::impactCore);
}
