// Calls the program makes run their bodies through these: memory that cannot be had becomes
// the call's own failure answer, never an exception through a caller that knows none.
#pragma once

#include <new>
#include <stdexcept>

#include "host/errors.h"

namespace platform {

// `body()`, or `outOfMemory()` when the body ran out of memory.
template <class Body, class OutOfMemory>
auto withoutThrowing(Body body, OutOfMemory outOfMemory) noexcept -> decltype(body()) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return outOfMemory();
}

// A Win32 call: its `failure` answer, with the last error ERROR_NOT_ENOUGH_MEMORY.
template <class Result, class Body>
Result failingWithoutMemory(Result failure, Body body) noexcept {
  return withoutThrowing([&]() -> Result { return body(); },
                         [&] {
                           SetLastError(ERROR_NOT_ENOUGH_MEMORY);
                           return failure;
                         });
}

}  // namespace platform
