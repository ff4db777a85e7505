#pragma once

#include "core/setting/stored_setting.h"

using IntSetting = StoredSetting<qint64>;
