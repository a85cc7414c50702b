#pragma once

// The guarded arithmetic is the analysis kit's; the numerics still reach it by this name.
#include "analysis/kit/guarded_math.h"
