/*
 * Answers that the tests do not run on Wine.
 */
#include "wine_detection.h"

bool runningOnWine() { return false; }
