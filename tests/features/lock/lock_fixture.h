#pragma once

#include "core/utils/worker_manger_utils.h"
#include "features/lock/lock_utils.h"
#include "support/fake_clock.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/navigator/route.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_text.h"
#include "widgets/widgets_fixture.h"

#include <QApplication>
#include <QTest>
#include <memory>

// A real window on an open store, the worker pool for the digest and a clock that moves only
// when told; dialogs appear without their fade.
class LockFixture : public WidgetsFixture
{
protected:
    void SetUp() override
    {
        WidgetsFixture::SetUp();
        await(WorkerMangerUtils::init());
        DialogUtils::setTransitionsEnabled(false);
        clock = std::make_unique<FakeClock>();
    }

    void TearDown() override
    {
        WidgetsFixture::TearDown();
        clock.reset();
    }

    // Sets a lock with code through the real path.
    static void setCode(const char *code)
    {
        bool done = false;
        await(LockUtils::openLock([](const QString &) {}, [&] { done = true; },
                                  QString::fromLatin1(code), QString::fromLatin1(code)));
        ASSERT_TRUE(done);
    }

    void tap(QWidget *widget)
    {
        ASSERT_TRUE(widget);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        TestUtils::drainEvents();
    }

    // Every non-empty text shown inside widget, sorted.
    static QStringList textsOf(const QWidget *widget)
    {
        QStringList texts;
        for (const QvText *text : widget->findChildren<QvText *>()) {
            if (!text->text().isEmpty())
                texts << text->text();
        }
        texts.sort();
        return texts;
    }

    static QStringList sorted(QStringList texts)
    {
        texts.sort();
        return texts;
    }

    // The footer button of widget whose text is text.
    static QvDialogFooterButton *button(const QWidget *widget, const QString &text)
    {
        for (QvDialogFooterButton *b : widget->findChildren<QvDialogFooterButton *>()) {
            if (b->text() == text)
                return b;
        }
        return nullptr;
    }

    Route *top() const { return navigator()->currentRoute(); }

    std::unique_ptr<FakeClock> clock;
};
