#pragma once

#include "features/find/stat/stat_fixture.h"

#include "core/database/tb_stat/stat_dao.h"
#include "core/utils/toast_utils.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QWidget>

// Renders a widget to <build>/gallery/NAME.png, to be looked at.
inline void save(QWidget *widget, const QString &name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery");
    QDir().mkpath(dir);
    ASSERT_TRUE(widget->grab().save(QDir(dir).absoluteFilePath(name + QStringLiteral(".png"))));
}

// The writing aids' tests: a real library file, the fake clock of the statistics tests, a window
// with the navigator, and the toasts kept in a list.
class AidsFixture : public StatWindowFixture
{
protected:
    void SetUp() override
    {
        StatWindowFixture::SetUp();
        catchToasts();
    }

    // The window installs its own toast overlay; the toasts go to the list all the same.
    void openWindow(int width = 800, int height = 600, std::function<QWidget *()> home = {})
    {
        StatWindowFixture::openWindow(width, height, std::move(home));
        catchToasts();
    }

    void catchToasts()
    {
        ToastUtils::setPresenter({[this](const QString &text, int) { toasts << text; }, [] {}});
    }

    void TearDown() override
    {
        ToastUtils::setPresenter({});
        StatWindowFixture::TearDown();
    }

    // This device's statistics rows of the day, all of them.
    QList<Stat> myRowsOf(qint64 day)
    {
        return db([day](DbConnection &c) {
            QList<Stat> rows = AppDb::statDao().queryByDate(c, day);
            rows.removeIf([](const Stat &row) { return row.deviceId != QLatin1String(kDevice); });
            return rows;
        });
    }

    QStringList toasts;
};
