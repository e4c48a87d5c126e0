// What the program relies on in the art, checked before anything is written.
#pragma once

#include <string>

#include "image.h"

struct SheetGeometry;

// Each returns false after printing what is wrong.
bool checkSize(const std::string& name, const Image& image, int width, int height);
// Key green only where transparent: no other pixel may become the key's 5-6-5 value.
bool checkKeyUse(const std::string& name, const Image& image);
// Nothing of the actor touches a cell's top, left or right edge, where it would be cut off.
bool checkCellMargins(const std::string& name, const Image& sheet, const SheetGeometry& geometry, int firstRow);
