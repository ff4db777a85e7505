#pragma once

#include "core/setting/stored_setting.h"

using StringSetting = StoredSetting<QString>;
