#pragma once

// The orientation state lives in core, so that screens can apply the setting too.
#include "core/utils/orientation_utils.h"
