#pragma once

#include "core/database/db_fixture.h"
#include "core/utils/path_utils.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/navigator/navigator.h"
#include "widgets/navigator/qv_window.h"

#include <QTest>
#include <functional>
#include <memory>

// A real library file, a fake clock at 2026-03-10 12:00 (Berlin) and a window with the
// navigator whose home page the test chooses.
class StatWindowFixture : public DbFixture
{
protected:
    void SetUp() override
    {
        await(PathUtils::init());
        DbFixture::SetUp();
        DialogUtils::setTransitionsEnabled(false);
    }

    void TearDown() override
    {
        window.reset();
        DbFixture::TearDown();
    }

    void openWindow(int width, int height, std::function<QWidget *()> home = {})
    {
        window = std::make_unique<QvWindow>();
        window->resize(width, height);
        window->start([home] { return home ? home() : new QWidget; });
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    Navigator *navigator() const { return window->navigator(); }

    // One statistics row: the totals and the inputs with and without symbols.
    void putStat(const QString &id, qint64 date, qint64 txtTotal, qint64 allTotal, qint64 txtInput,
                 qint64 allInput, qint64 updateTime, const QString &device,
                 const QString &sync = QString())
    {
        db([=](DbConnection &c) {
            DbStatement s = c.prepare(
                "INSERT INTO tb_stat (id, sync, createTime, updateTime, date, wordsTxtTotal, "
                "wordsAllTotal, wordsTxtInput, wordsAllInput, deviceId) VALUES "
                "(?, ?, 1, ?, ?, ?, ?, ?, ?, ?)");
            s.bindAll(id, sync, updateTime, date, txtTotal, allTotal, txtInput, allInput, device);
            s.exec();
        });
    }

    void putBook(const QString &id, const QString &name, const QString &sync = QString())
    {
        db([=](DbConnection &c) {
            DbStatement s = c.prepare("INSERT INTO tb_book (id, sync, name, seq, groupId, "
                                      "createTime) VALUES (?, ?, ?, 1, '', 1)");
            s.bindAll(id, sync, name);
            s.exec();
        });
    }

    void putChapter(const QString &id, const QString &bookId, qint64 text, qint64 all,
                    const QString &sync = QStringLiteral("add"))
    {
        db([=](DbConnection &c) {
            DbStatement s = c.prepare("INSERT INTO tb_article (id, sync, createTime, updateTime, "
                                      "name, type, bookId, volumeId, seq, wordsNumText, "
                                      "wordsNumAll, text) VALUES (?, ?, 1, 1, 'c', 'chapter', "
                                      "?, '', 1, ?, ?, '')");
            s.bindAll(id, sync, bookId, text, all);
            s.exec();
        });
    }

    std::unique_ptr<QvWindow> window;
};
