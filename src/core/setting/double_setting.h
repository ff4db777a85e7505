#pragma once

#include "core/setting/stored_setting.h"

using DoubleSetting = StoredSetting<double>;
