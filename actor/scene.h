// The scene: takes over the display, loads the five pictures and composes each frame.
#pragma once

#include "win32.h"

class Screen;
class Picture;

// Process-wide, owned by the scene from initScene to releaseScene.
extern Screen* theScreen;
extern Picture* idleSheet;
extern Picture* comboSheet;
extern Picture* walkSheet;
extern Picture* backgroundPicture;
extern Picture* facePicture;

HRESULT initScene(HWND window);
HRESULT updateFrame();
void releaseScene();
