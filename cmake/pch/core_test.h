#pragma once

// Precompiled once for the core test areas: the layer's headers, GoogleTest and QtTest with
// the test support's forced include (QtTest's checks as GoogleTest assertions) in its place.
#include "core.h"

#include "support/qtest_in_gtest.h"

#include <QSignalSpy>
#include <QTemporaryDir>
