#pragma once

#include "core/setting/kv_store.h"
#include "core/utils/path_utils.h"
#include "support/test_utils.h"
#include "widgets/navigator/app_navigation.h"
#include "widgets/navigator/navigator.h"
#include "widgets/navigator/qv_window.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

// A real window with the navigator and a home page, on an open key-value store.
class WidgetsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        await(PathUtils::init());
        await(KvStore::init());
        window = std::make_unique<QvWindow>();
        window->resize(800, 600);
        window->start([this] {
            home = new QWidget;
            home->setObjectName(QStringLiteral("home"));
            return home;
        });
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void TearDown() override { window.reset(); }

    Navigator *navigator() const { return window->navigator(); }

    std::unique_ptr<QvWindow> window;
    QWidget *home = nullptr;
};
