// Pictures saved as the program loads them: 24-bit BI_RGB bitmaps, rows bottom-up.
#pragma once

#include <string>

#include "image.h"

bool writeBmp(const std::string& path, const Image& image);
