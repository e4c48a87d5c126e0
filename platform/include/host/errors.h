// placeholder: filled in by its issue
#pragma once
#include "base_types.h"
