// The one platform header the program includes. On Windows it is the platform's own
// headers; on the host it is our stand-in layer, declared with the same names and types.
#pragma once

#ifdef _WIN32
#include <windows.h>
#include <mmsystem.h>
#include <ddraw.h>
#else
#include "host/base_types.h"
#include "host/window_messages.h"
#endif
