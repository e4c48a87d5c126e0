// make_art GAME_DIR RESOURCE_DIR: draws the game's five bitmaps into GAME_DIR and its icon and
// cursor into RESOURCE_DIR, after checking each against what the program relies on, and the
// icon's art at the icon theme's sizes into RESOURCE_DIR/icons.
#include <cstdio>
#include <filesystem>
#include <string>

#include "art_checks.h"
#include "background.h"
#include "bmp_file.h"
#include "icon_art.h"
#include "icon_file.h"
#include "png_file.h"
#include "portrait.h"
#include "sheets.h"

namespace {

struct Sheet {
  const char* file;
  Image image;
  SheetGeometry geometry;
  int firstShownRow;  // 0-based; rows above it are never drawn by the program
};

bool writeGameArt(const std::string& directory) {
  Sheet sheets[] = {{"a.bmp", idleSheet(), idleGeometry, 0},
                    {"b.bmp", comboSheet(), comboGeometry, 0},
                    {"c.bmp", walkSheet(), walkGeometry, 3}};
  Image face = portrait();
  Image scene = background();

  bool ok = true;
  for (const Sheet& s : sheets) {
    ok = checkSize(s.file, s.image, 4 * s.geometry.cellWidth, s.geometry.rows * s.geometry.cellHeight) && ok;
    ok = checkKeyUse(s.file, s.image) && ok;
    ok = checkCellMargins(s.file, s.image, s.geometry, s.firstShownRow) && ok;
  }
  ok = checkSize("face.bmp", face, portraitSize * portraitFileScale, portraitSize * portraitFileScale) && ok;
  ok = checkKeyUse("face.bmp", face) && ok;
  ok = checkSize("bg.bmp", scene, backgroundWidth, backgroundHeight) && ok;
  if (!ok) return false;

  for (const Sheet& s : sheets) ok = ok && writeBmp(directory + "/" + s.file, s.image);
  return ok && writeBmp(directory + "/face.bmp", face) && writeBmp(directory + "/bg.bmp", scene);
}

bool writeResources(const std::string& directory) {
  auto sixteen = toIndexed(iconImage(IconDepth::SixteenColours), 4);
  auto full = toIndexed(iconImage(IconDepth::TwoHundredFiftySixColours), 8);
  auto pointer = toIndexed(cursorImage(), 1);
  if (!sixteen || !full || !pointer) {
    std::fprintf(stderr, "make_art: an icon or cursor image has more colours than its palette holds\n");
    return false;
  }
  return writeIcon(directory + "/quorrel.ico", {*sixteen, *full}) &&
         writeCursor(directory + "/quorrel.cur", *pointer, cursorHotspotX, cursorHotspotY);
}

// The sizes that desktops look up in the hicolor theme.
bool writeThemeIcons(const std::string& directory) {
  std::error_code failure;
  std::filesystem::create_directories(directory, failure);
  bool ok = !failure;
  for (int size : {16, 32, 48, 64, 128, 256})
    ok = ok && writePng(directory + "/quorrel-" + std::to_string(size) + ".png",
                        iconImage(IconDepth::TwoHundredFiftySixColours, size));
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_art GAME_DIR RESOURCE_DIR\n");
    return 2;
  }
  return writeGameArt(argv[1]) && writeResources(argv[2]) && writeThemeIcons(std::string(argv[2]) + "/icons") ? 0 : 1;
}
