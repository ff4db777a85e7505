#include "core/utils/toast_utils.h"
#include "core/utils/undo_utils.h"

#include <QList>
#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {
struct ToastLog
{
    QStringList shown;
    QList<int> durations;
    int clears = 0;

    ToastLog()
    {
        ToastUtils::setPresenter({[this](const QString &text, int ms) {
                                      shown.append(text);
                                      durations.append(ms);
                                  },
                                  [this] {
                                      ++clears;
                                  }});
    }
    ~ToastLog() { ToastUtils::setPresenter({}); }
};
} // namespace

TEST(ToastUtilsTest, DurationsAndEveryToastClearsTheOldOneFirst)
{
    ToastUtils::show(QStringLiteral("没有展示器")); // no presenter yet: nothing happens
    ToastLog log;
    ToastUtils::show(QStringLiteral("同步成功"));
    EXPECT_EQ(log.clears, 1);
    ToastUtils::showShort(QStringLiteral("短"));
    ToastUtils::showLong(QStringLiteral("长"));
    EXPECT_EQ(log.shown, (QStringList{QStringLiteral("同步成功"), QStringLiteral("短"),
                                      QStringLiteral("长")}));
    EXPECT_EQ(log.durations, (QList<int>{2000, 1000, 4000}));
    EXPECT_EQ(log.clears, 3);
    ToastUtils::clearToast();
    EXPECT_EQ(log.clears, 4);
}

TEST(UndoUtilsTest, KeepsTheNewestFiftyStepsOfSixty)
{
    ToastLog log;
    UndoUtils undo;
    int value = 0;
    for (int i = 0; i < 60; ++i)
        undo.add([&] { ++value; }, [&] { --value; });
    EXPECT_EQ(value, 60) << "a step runs when it is added";

    for (int i = 0; i < 50; ++i)
        undo.undo();
    EXPECT_EQ(value, 10);
    EXPECT_TRUE(log.shown.isEmpty());
    undo.undo();
    EXPECT_EQ(value, 10);
    EXPECT_EQ(log.shown, QStringList{QStringLiteral("无可撤销的操作")});
    EXPECT_EQ(log.durations, QList<int>{1000});
}

TEST(UndoUtilsTest, RedoRunsForwardAgainAndANewStepDropsTheRedoList)
{
    ToastLog log;
    UndoUtils undo;
    QString text;
    auto type = [&](const QString &piece) {
        undo.add([&text, piece] { text += piece; }, [&text, piece] { text.chop(piece.size()); });
    };
    type(QStringLiteral("春"));
    type(QStringLiteral("夏"));
    undo.undo();
    EXPECT_EQ(text, QStringLiteral("春"));
    undo.redo();
    EXPECT_EQ(text, QStringLiteral("春夏"));

    undo.undo();
    type(QStringLiteral("秋"));
    undo.redo();
    EXPECT_EQ(text, QStringLiteral("春秋"));
    EXPECT_EQ(log.shown, QStringList{QStringLiteral("无可重做的操作")});
}

TEST(UndoUtilsTest, BusyWhileItsOwnActionsRun)
{
    ToastLog log;
    UndoUtils undo;
    QList<bool> seen;
    EXPECT_FALSE(undo.busy());
    undo.add([&] { seen.append(undo.busy()); }, [&] { seen.append(undo.busy()); });
    EXPECT_FALSE(undo.busy());
    undo.undo();
    undo.redo();
    EXPECT_EQ(seen, (QList<bool>{true, true, true}));
    EXPECT_FALSE(undo.busy());

    // An action that throws still clears the flag.
    EXPECT_THROW(undo.add([] { throw std::runtime_error("x"); }, [] {}), std::runtime_error);
    EXPECT_FALSE(undo.busy());
}
