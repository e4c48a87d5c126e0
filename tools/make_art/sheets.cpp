/*
 * Builds sprite sheets by drawing one pose at a time into a cell of its own and pasting it at its
 * column and row. The sheet and each cell start filled with the key colour, so whatever is not
 * drawn on keeps it.
 */
#include "sheets.h"

#include "effects.h"
#include "fighter.h"
#include "moves.h"

namespace {

Image sheetOf(SheetGeometry geometry) {
  return Image(geometry.cellWidth * 4, geometry.cellHeight * geometry.rows, keyGreen);
}

void drawRow(Image& sheet, SheetGeometry geometry, int rowIndex, const Row& row) {
  for (int column = 0; column < 4; ++column) {
    // A separate image keeps a wide pose or effect from spilling into the neighbouring cells.
    Image cell(geometry.cellWidth, geometry.cellHeight, keyGreen);
    Vec groundOrigin{0, static_cast<float>(geometry.cellHeight)};
    drawFighter(cell, groundOrigin, row[column].pose);
    for (const Effect& effect : row[column].effects) drawEffect(cell, groundOrigin, effect);
    sheet.paste(cell, column * geometry.cellWidth, rowIndex * geometry.cellHeight);
  }
}

}  // namespace

Image idleSheet() {
  Image sheet = sheetOf(idleGeometry);
  drawRow(sheet, idleGeometry, 0, idleRow());
  return sheet;
}

Image comboSheet() {
  Image sheet = sheetOf(comboGeometry);
  drawRow(sheet, comboGeometry, 0, jabRow());
  drawRow(sheet, comboGeometry, 1, kickRow());
  drawRow(sheet, comboGeometry, 2, uppercutRow());
  return sheet;
}

Image walkSheet() {
  Image sheet = sheetOf(walkGeometry);
  // Row index 3 starts at y = 3 * 165 = 495.
  drawRow(sheet, walkGeometry, 3, walkRow());
  return sheet;
}
