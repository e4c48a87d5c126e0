// The fighter's colours, shared by the sheets, the portrait and the icon so they show one
// character. None has a 5-6-5 form equal to the key's (R < 8, G >= 252, B < 8).
#pragma once

#include "image.h"

namespace colours {

constexpr Rgb ink{30, 20, 40};
constexpr Rgb skin{238, 184, 136};
constexpr Rgb skinShade{196, 128, 100};
constexpr Rgb hair{62, 46, 76};
constexpr Rgb hairShade{36, 26, 46};
constexpr Rgb headband{214, 38, 46};
constexpr Rgb headbandShade{148, 22, 50};
constexpr Rgb gi{242, 238, 228};
constexpr Rgb giShade{182, 176, 200};
constexpr Rgb belt{40, 34, 44};
constexpr Rgb glove{214, 38, 46};
constexpr Rgb gloveShade{148, 22, 50};
constexpr Rgb wraps{104, 74, 60};
constexpr Rgb wrapsShade{70, 48, 50};
constexpr Rgb eyeWhite{250, 246, 240};
constexpr Rgb streak{255, 244, 206};
constexpr Rgb impact{255, 214, 110};
constexpr Rgb impactCore{255, 252, 236};

}  // namespace colours
