// Whether the tests run on Wine's implementation of the platform, to skip a known difference.
#pragma once

bool runningOnWine();
