// Pictures for icon themes: 8-bit RGBA PNG files, key green fully transparent.
#pragma once

#include <string>

#include "image.h"

bool writePng(const std::string& path, const Image& image);
