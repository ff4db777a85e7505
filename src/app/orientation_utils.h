#pragma once

// The orientation state lives in core, so that screens can apply the setting too.
#include "core/setting/orientation_utils.h"
