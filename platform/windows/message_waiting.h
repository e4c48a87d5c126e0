// How a thread sleeps until its queue has something new, and how the display takes part: it
// delivers due input before every look at the queue, and its wait is where the thread sleeps.
#pragma once

#include <thread>

#include "message_queue.h"
#include "window_table.h"

namespace platform::windows {

// Lets the active display deliver its input (timeout as DisplayBackend::pumpEvents). Does
// nothing while this thread is already inside the display's delivery.
void pumpDisplay(int timeoutMs);

// Sleeps until `queue` has something new; false when `timeoutMs` (-1: none) ran out first.
// The arrival stays new until the caller marks it looked at. `lock` holds the window
// system's lock; it is let go while the thread sleeps.
bool waitForArrival(WindowSystemLock& lock, MessageQueue& queue, int timeoutMs = -1);

// A thread other than `owner` put something into owner's queue: make sure it wakes.
void wakeOwner(std::thread::id owner);

}  // namespace platform::windows
