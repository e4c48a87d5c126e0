/*
 * Opens an 800x600x16 screen, loads the pictures through it and draws the actor over the
 * background, frame by frame. initScene fills the global pointers, updateFrame uses them without a
 * null check, and releaseScene deletes them and sets them back to null. updateFrame therefore
 * needs an initScene that succeeded.
 */
#include "scene.h"

#include <initializer_list>
#include <new>

#include "actor.h"
#include "picture.h"
#include "screen.h"

Screen* theScreen = nullptr;
Picture* idleSheet = nullptr;
Picture* comboSheet = nullptr;
Picture* walkSheet = nullptr;
Picture* backgroundPicture = nullptr;
Picture* facePicture = nullptr;

namespace {

constexpr COLORREF transparentGreen = 0x0000FF00;
constexpr UINT screenWidth = 800;
constexpr UINT screenHeight = 600;
constexpr UINT screenBitsPerPixel = 16;

// "這顯示咭不支持 800x600x16." as stored: code page 950 (Big5).
constexpr char refusedModeMessage[] =
    "\xb3\x6f\xc5\xe3\xa5\xdc\xcd\xfc\xa4\xa3\xa4\xe4\xab\xf9 800x600x16.";
constexpr UINT refusedModeCodePage = 950;

// Shown through the wide message box: the narrow one reads code page 950 correctly only
// on a Traditional-Chinese system.
void showRefusedModeMessage(HWND window) {
  // The length of -1 below makes the conversion include the terminator, and a buffer that is too
  // small makes it return 0, which leads to the narrow box.
  WCHAR text[64] = {};
  WCHAR caption[16] = {};
  // Where code page 950 cannot be converted, the narrow text still says more than an empty box.
  if (MultiByteToWideChar(refusedModeCodePage, 0, refusedModeMessage, -1, text, 64) == 0 ||
      MultiByteToWideChar(refusedModeCodePage, 0, "DirectDraw", -1, caption, 16) == 0) {
    MessageBoxA(window, refusedModeMessage, "DirectDraw", MB_OK);
    return;
  }
  MessageBoxW(window, text, caption, MB_OK);
}

HRESULT loadPicture(Picture*& slot, const char* file, int width, int height, bool keyed) {
  HRESULT result = theScreen->newPictureFromBitmap(&slot, file, width, height);
  if (FAILED(result)) return result;
  if (keyed) return slot->setSourceKey(transparentGreen);
  return S_OK;
}

Picture* sheetOf(int32_t mode) {
  switch (mode) {
    case Combo:
      return comboSheet;
    case Walk:
      return walkSheet;
    default:
      return idleSheet;
  }
}

void deletePicture(Picture*& slot) {
  delete slot;
  slot = nullptr;
}

}  // namespace

HRESULT initScene(HWND window) {
  theScreen = new (std::nothrow) Screen();
  if (theScreen == nullptr) return E_OUTOFMEMORY;

  // The screen has to be open before the loop below, since loadPicture makes each picture through
  // theScreen.
  HRESULT result = theScreen->openFullScreen(window, screenWidth, screenHeight, screenBitsPerPixel);
  if (FAILED(result)) {
    showRefusedModeMessage(window);
    return result;
  }
  // slot is a reference to the global pointer, so loading through a const Load still fills the
  // global itself.
  struct Load {
    Picture*& slot;
    const char* file;
    int width;
    int height;
    bool keyed;
  } loads[] = {
      {idleSheet, idleTable.sheetFile, 0, 0, true},   {comboSheet, comboTable.sheetFile, 0, 0, true},
      {walkSheet, walkTable.sheetFile, 0, 0, true},   {backgroundPicture, "game\\bg.bmp", 0, 0, false},
      {facePicture, "game\\face.bmp", 80, 80, true},
  };
  for (const Load& load : loads) {
    result = loadPicture(load.slot, load.file, load.width, load.height, load.keyed);
    // Earlier pictures and the screen stay in their globals on failure; releaseScene can delete
    // such a partial set, as deleting a null pointer does nothing.
    if (FAILED(result)) return result;
  }
  return S_OK;
}

HRESULT updateFrame() {
  theScreen->fillBackBuffer(0);
  advanceActor(actorState);

  RECT wholeBackground = {0, 0, 800, 600};
  theScreen->drawPicture(0, 0, backgroundPicture, &wholeBackground);
  // The rectangle, position and sheet are all taken after advanceActor. A combo that ends in this
  // step has already switched to Idle, so the idle sheet is paired with the idle cell size.
  RECT cell = actorSourceRect(actorState);
  POINT at = actorDrawPoint(actorState);
  // Positions go to the copy unsigned: a cell left of or above the screen fails as a whole.
  theScreen->drawPicture(static_cast<DWORD>(at.x), static_cast<DWORD>(at.y), sheetOf(actorState.mode), &cell);
  theScreen->drawPicture(10, 10, facePicture, nullptr);

  HRESULT result = theScreen->showFrame();
  // Success codes other than S_OK are folded into S_OK; a failure code is passed on unchanged.
  return FAILED(result) ? result : S_OK;
}

void releaseScene() {
  // The pictures go before the screen that made them.
  for (Picture** slot : {&idleSheet, &comboSheet, &walkSheet, &backgroundPicture, &facePicture}) deletePicture(*slot);
  if (theScreen != nullptr) {
    delete theScreen;
    theScreen = nullptr;
  }
}
