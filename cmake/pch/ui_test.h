#pragma once

// Precompiled once for the widget, screen and application test areas.
#include "ui.h"

#include "support/qtest_in_gtest.h"

#include <QSignalSpy>
#include <QTemporaryDir>
