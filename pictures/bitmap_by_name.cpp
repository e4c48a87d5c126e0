/*
 * Asks LoadImageA for a resource first and turns to the disk only on null, so a resource hides a
 * same-named file.
 */
#include "bitmap_by_name.h"

HBITMAP loadBitmapByName(const char* name, int width, int height) {
  HANDLE bitmap = LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_BITMAP, width, height, LR_CREATEDIBSECTION);
  if (bitmap == nullptr)
    bitmap = LoadImageA(nullptr, name, IMAGE_BITMAP, width, height, LR_CREATEDIBSECTION | LR_LOADFROMFILE);
  return static_cast<HBITMAP>(bitmap);
}
