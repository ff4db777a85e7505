#pragma once

#include "core/setting/stored_setting.h"

using BoolSetting = StoredSetting<bool>;
