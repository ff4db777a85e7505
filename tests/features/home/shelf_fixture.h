#pragma once

#include "core/database/app_db.h"
#include "core/database/shelf_helper.h"
#include "core/database/tb_book/book_helper.h"
#include "core/database/tb_group/group_helper.h"
#include "core/setting/device_id_utils.h"
#include "core/setting/kv_store.h"
#include "core/utils/path_utils.h"
#include "features/home/shelf_mode/shelf_drag_state.h"
#include "support/fake_clock.h"
#include "support/test_utils.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/navigator/navigator.h"
#include "widgets/navigator/qv_window.h"
#include "widgets/qv_toast_overlay.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// A real library file in a temporary folder and a real window with the navigator, whose home
// route the test chooses.
class ShelfFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The application's temporary folder lives in this test's own home.
        const QString temp = TestUtils::homePath() + QStringLiteral("/tmp");
        QDir().mkpath(temp);
        qputenv("TMPDIR", temp.toLocal8Bit());
        await(PathUtils::init());
        await(KvStore::init());
        DeviceIdUtils::setDeviceId(QStringLiteral("device0000000000000000000000000a"));
        await(AppDb::initAt(dir.filePath(QStringLiteral("qv_database.db"))));
        DialogUtils::setTransitionsEnabled(false);
    }

    void TearDown() override
    {
        window.reset();
        ShelfDragState::reset();
        AppDb::shutdown();
    }

    void openWindow(std::function<QWidget *()> home, QSize size = {1050, 720})
    {
        window = std::make_unique<QvWindow>();
        window->resize(size);
        window->start(std::move(home));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        settle();
    }

    // Lets store jobs, queued events and layouts finish.
    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            TestUtils::drainEvents();
            QTest::qWait(5);
        }
    }

    Book addBook(const QString &name, const QString &groupId = {})
    {
        return *await(BookHelper::insert(name, QStringLiteral("作者"), QStringLiteral("新作品"),
                                         QString(), false, false, groupId));
    }
    Group addGroup(const QString &name) { return *await(GroupHelper::insert(name)); }

    QString toast() const { return window->toastOverlay()->currentText(); }
    QString topRouteName() const
    {
        Route *route = window->navigator()->currentRoute();
        return route ? route->name() : QString();
    }

    static void click(QWidget *widget, QPoint at = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(widget, button, {}, at.isNull() ? widget->rect().center() : at);
        settle();
    }

    QTemporaryDir dir;
    std::unique_ptr<QvWindow> window;
};
