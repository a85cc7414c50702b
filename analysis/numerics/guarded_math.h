#pragma once

// The guarded arithmetic now lives in the analysis kit.
#include "analysis/kit/guarded_math.h"
