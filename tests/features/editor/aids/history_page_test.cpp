#include "aids_fixture.h"
#include "core/setting/setting_utils.h"
#include "core/utils/async_utils.h"
#include "features/editor/modules/history/history_item.h"
#include "features/editor/modules/history/history_page.h"
#include "features/editor/modules/history/history_page_logic.h"
#include "features/editor/modules/history/history_recovery_dialog.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_dialog/qv_message_dialog.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

class HistoryPageTest : public AidsFixture
{
protected:
    void putSnapshot(const QString &id, const QString &articleId, qint64 createTime,
                     const QString &text, qint64 words, qint64 all, const QString &sync = {})
    {
        db([=](DbConnection &c) {
            DbStatement s = c.prepare("INSERT INTO tb_history (id, sync, createTime, updateTime, "
                                      "articleId, wordsNumText, wordsNumAll, text) VALUES (?, ?, "
                                      "?, ?, ?, ?, ?, ?)");
            s.bindAll(id, sync, createTime, createTime, articleId, words, all, text);
            s.exec();
        });
    }

    // Fifty versions of a1, one every ten minutes up to 11:59 today; v49 is the newest.
    void putFifty()
    {
        for (int i = 0; i < 50; ++i)
            putSnapshot(QStringLiteral("v%1").arg(i), QStringLiteral("a1"),
                        localMs(2026, 3, 10, 12) - (50 - i) * 600000 + 60000,
                        QString::fromUtf8("第%1版的正文").arg(i), 100 + i, 120 + i);
    }

    HistoryPage *openPage(const QString &articleId)
    {
        auto *page = new HistoryPage(articleId);
        page->resize(260, 600);
        QSignalSpy loaded(page->logic()->histories.notifier(), &ObservableSignal::changed);
        (void)loaded.wait(3000);
        TestUtils::drainEvents();
        return page;
    }
};

TEST_F(HistoryPageTest, AnArticleWithoutSnapshotsShowsAnEmptyList)
{
    putSnapshot(QStringLiteral("x"), QStringLiteral("other"), 1000, QStringLiteral("t"), 1, 1);
    putSnapshot(QStringLiteral("y"), QStringLiteral("a1"), 1000, QStringLiteral("t"), 1, 1,
                QStringLiteral("del"));
    std::unique_ptr<HistoryPage> page(openPage(QStringLiteral("a1")));
    EXPECT_TRUE(page->logic()->histories.get().isEmpty());
    EXPECT_TRUE(page->items().isEmpty());
}

TEST_F(HistoryPageTest, FiftyVersionsAreNumberedFromTheOldestAndReadWithoutTheirTexts)
{
    putFifty();
    std::unique_ptr<HistoryPage> page(openPage(QStringLiteral("a1")));
    const QList<History> &list = page->logic()->histories.get();
    ASSERT_EQ(list.size(), 50);
    EXPECT_EQ(list.first().id, QStringLiteral("v49"));
    EXPECT_EQ(list.last().id, QStringLiteral("v0"));
    for (const History &h : list)
        EXPECT_TRUE(h.text.isEmpty()) << "the list leaves the texts in the store";
    const QList<HistoryItem *> items = page->items();
    ASSERT_EQ(items.size(), 50);
    EXPECT_EQ(items.first()->titleText()->text(), QString::fromUtf8("版本50"));
    EXPECT_EQ(items.last()->titleText()->text(), QString::fromUtf8("版本1"));
    // The newest is nine minutes old, with words and symbols counted; then by the text-only rule.
    EXPECT_EQ(items.first()->detailText()->text(), QString::fromUtf8("9分钟前   169字"));
    EXPECT_EQ(items.last()->detailText()->text(), QString::fromUtf8("2026-03-10 03:41   120字"));
    SettingUtils::isOnlyTextMode().setValue(true);
    EXPECT_EQ(HistoryItem::detailOf(list.first()), QString::fromUtf8("9分钟前   149字"));
}

TEST_F(HistoryPageTest, ATappedVersionOpensItsWholeTextAsPlainText)
{
    openWindow(800, 600);
    const QString text = QString::fromUtf8("<b>不是粗体</b>\n　　第二段&nbsp;原样。");
    putSnapshot(QStringLiteral("old"), QStringLiteral("a1"), 1000, QStringLiteral("旧"), 1, 1);
    putSnapshot(QStringLiteral("new"), QStringLiteral("a1"), 2000, text, 10, 20);
    auto *page = openPage(QStringLiteral("a1"));
    page->setParent(window->navigator());
    page->show();
    ASSERT_EQ(page->items().size(), 2);
    QTest::mouseClick(page->items().first(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->findChild<HistoryRecoveryDialog *>() != nullptr; }, 5000));
    auto *dialog = window->findChild<HistoryRecoveryDialog *>();
    auto *title = qobject_cast<QvText *>(dialog->header());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QString::fromUtf8("版本2"));
    EXPECT_EQ(dialog->textView()->toPlainText(), text);
    EXPECT_TRUE(dialog->textView()->isReadOnly());
    EXPECT_TRUE(dialog->textView()->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_EQ(dialog->recoveryButton()->text(), QString::fromUtf8("立即恢复"));
    EXPECT_NE(dialog->recoveryButton()->textColor(), QvThemeUtils::getColors(nullptr).danger);
    EXPECT_LE(dialog->body()->height(), qRound(window->height() * 0.6) + 1);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->findChild<HistoryRecoveryDialog *>() == nullptr; }, 5000));
    EXPECT_TRUE(toasts.isEmpty());
    delete page;
}

TEST_F(HistoryPageTest, ALongVersionTakesAtMostSixtyPercentOfTheWindowAndScrolls)
{
    openWindow(800, 600);
    QString text;
    for (int i = 0; i < 3000; ++i)
        text += QString::fromUtf8("　　夜色深沉，远处的山峦隐没在雾里。\n");
    auto *dialog = new HistoryRecoveryDialog(QString::fromUtf8("版本3"), text, {});
    unawaited(dialog->show());
    TestUtils::drainEvents();
    EXPECT_LE(dialog->body()->height(), 360 + 1);
    EXPECT_GT(dialog->textView()->verticalScrollBar()->maximum(), 0);
}

TEST_F(HistoryPageTest, TheExplanationShowsOncePerInstallation)
{
    openWindow(800, 600);
    HistoryPage::showTipDialogIfFirstTime();
    EXPECT_TRUE(KvStore::getBool(QStringLiteral("spKeyHistoryTipShown"), false));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->findChild<QvMessageDialog *>() != nullptr; }, 5000));
    auto *tip = window->findChild<QvMessageDialog *>();
    const QList<QvText *> texts = tip->findChildren<QvText *>();
    QStringList shown;
    for (QvText *t : texts)
        shown << t->text();
    EXPECT_TRUE(shown.contains(QString::fromUtf8("历史版本说明")));
    EXPECT_TRUE(shown.contains(HistoryPage::tipMessage()));
    EXPECT_TRUE(HistoryPage::tipMessage().startsWith(
        QString::fromUtf8("　　历史版本仅用于异常情况快速找回数据")));
    QTest::mouseClick(tip->button(), Qt::LeftButton);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->findChild<QvMessageDialog *>() == nullptr; }, 5000));

    HistoryPage::showTipDialogIfFirstTime();
    TestUtils::drainEvents();
    QTest::qWait(20);
    EXPECT_EQ(window->findChild<QvMessageDialog *>(), nullptr);
}

} // namespace
