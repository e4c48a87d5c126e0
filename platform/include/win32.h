// The one platform header the program includes. On Windows it is the platform's own
// headers; on the host it is our stand-in layer, declared with the same names and types.
#pragma once

#ifdef _WIN32
#include <windows.h>
#include <mmsystem.h>
#include <ddraw.h>
#else
#include "host/base_types.h"
#include "host/errors.h"
#include "host/window_messages.h"
#include "host/files.h"
#include "host/resources.h"
#include "host/registry.h"
#include "host/clocks.h"
#include "host/text.h"
#include "host/debug_output.h"
#include "host/gdi.h"
#include "host/directdraw.h"
#include "host/display_settings.h"
#endif
