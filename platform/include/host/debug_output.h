// The debugger's output channel. On the host it is standard error while QUORREL_DEBUG is set
// in the environment, and goes nowhere otherwise.
#pragma once

#include "base_types.h"

void WINAPI OutputDebugStringA(LPCSTR text);
