// Clocks: the performance counter (monotonic, in nanoseconds: its frequency is 1e9) and the
// multimedia millisecond clock, 32 bits wide, which wraps after about 49.7 days.
#pragma once

#include "base_types.h"

BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency);
BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count);
DWORD WINAPI timeGetTime(void);
DWORD WINAPI GetTickCount(void);
void WINAPI Sleep(DWORD milliseconds);
