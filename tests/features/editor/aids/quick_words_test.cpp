#include "aids_fixture.h"
#include "core/document/qv_text_editing_controller.h"
#include "core/setting/quick_words_setting.h"
#include "features/editor/modules/quick_input_bar/quick_words_chip.h"
#include "features/editor/modules/quick_input_bar/quick_words_panel.h"
#include "features/editor/modules/quick_input_bar/quick_words_rule.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_dialog/qv_input_dialog.h"
#include "widgets/qv_reorderable_wrap.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

QStringList stored(const QString &bookId)
{
    const QJsonArray array =
        QJsonDocument::fromJson(
            KvStore::getString(QStringLiteral("spQuickWords_") + bookId, {}).toUtf8())
            .array();
    QStringList list;
    for (const QJsonValue &v : array)
        list << v.toString();
    return list;
}

TEST(QuickWordsRuleTest, PhrasesHaveOneToTwentyUtf16Units)
{
    struct Case
    {
        QString text;
        const char *refusal;
    };
    const Case cases[] = {
        {QString(), "请输入短语"},
        {QStringLiteral(" "), ""}, // blanks are a phrase
        {QStringLiteral("　　"), ""},
        {QString(20, QLatin1Char('a')), ""},
        {QString(21, QLatin1Char('a')), "字数超限，限20个字符"},
        {QString(20, QChar(0x4E00)), ""},
        // Ten emoji are twenty units: allowed; one more is over.
        {QString::fromUtf8("😀😀😀😀😀😀😀😀😀😀"), ""},
        {QString::fromUtf8("😀😀😀😀😀😀😀😀😀😀a"), "字数超限，限20个字符"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QuickWordsRule::check(c.text), QString::fromUtf8(c.refusal)) << c.text.size();
}

class QuickWordsTest : public AidsFixture
{
protected:
    void SetUp() override
    {
        AidsFixture::SetUp();
        openWindow(800, 600);
        words = std::make_unique<QuickWordsSetting>(QStringLiteral("b1"));
    }

    void openPanel()
    {
        panel = new QuickWordsPanel(*words, window->navigator());
        panel->setGeometry(0, 0, 400, 300);
        panel->show();
        TestUtils::drainEvents();
    }

    QList<QuickWordsChip *> chips() const
    {
        QList<QuickWordsChip *> list;
        for (QWidget *w : panel->wrap()->items())
            list << static_cast<QuickWordsChip *>(w);
        return list;
    }

    QPoint inWindow(QWidget *w, QPoint at) const { return w->mapTo(window.get(), at); }

    QvInputDialog *inputDialog() const { return window->findChild<QvInputDialog *>(); }

    // The texts the open dialog shows (its title among them).
    QStringList dialogTexts() const
    {
        QStringList texts;
        if (QvInputDialog *dialog = inputDialog()) {
            for (const QvText *text : dialog->findChildren<QvText *>())
                texts << text->text();
        }
        return texts;
    }

    // Types the text into the open dialog and presses "确定".
    void confirmWith(const QString &text)
    {
        QvInputDialog *dialog = inputDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->controller()->setText(text);
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        TestUtils::drainEvents();
    }

    void dragChip(int from, QPoint target)
    {
        QWidget *chip = chips()[from];
        const QPoint start = inWindow(chip, chip->rect().center());
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, start);
        for (int step = 1; step <= 6; ++step) {
            QTest::mouseMove(window->windowHandle(), start + (target - start) * step / 6);
            TestUtils::drainEvents();
        }
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, target);
        TestUtils::drainEvents();
    }

    std::unique_ptr<QuickWordsSetting> words;
    QuickWordsPanel *panel = nullptr;
};

TEST_F(QuickWordsTest, AddingThroughTheDialogRefusesEmptyAndLongTextsAndKeepsItOpen)
{
    openPanel();
    EXPECT_TRUE(chips().isEmpty());
    QTest::mouseClick(panel->addButton(), Qt::LeftButton);
    TestUtils::drainEvents();
    ASSERT_NE(inputDialog(), nullptr);
    EXPECT_TRUE(dialogTexts().contains(QString::fromUtf8("新建短语")))
        << dialogTexts().join(u'|').toStdString();
    EXPECT_FALSE(dialogTexts().contains(QString::fromUtf8("修改短语")));
    confirmWith(QString());
    EXPECT_EQ(toasts, strs({"请输入短语"}));
    ASSERT_NE(inputDialog(), nullptr) << "the dialog stays open on a refusal";
    confirmWith(QString(21, QChar(0x5B57)));
    EXPECT_EQ(toasts.last(), QString::fromUtf8("字数超限，限20个字符"));
    ASSERT_NE(inputDialog(), nullptr);
    confirmWith(QString::fromUtf8("他愣了一下"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return inputDialog() == nullptr; }, 5000));
    EXPECT_EQ(stored(QStringLiteral("b1")), strs({"他愣了一下"}));

    // The same phrase again is a second copy.
    QTest::mouseClick(panel->addButton(), Qt::LeftButton);
    TestUtils::drainEvents();
    confirmWith(QString::fromUtf8("他愣了一下"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return inputDialog() == nullptr; }, 5000));
    EXPECT_EQ(stored(QStringLiteral("b1")), strs({"他愣了一下", "他愣了一下"}));
    ASSERT_EQ(chips().size(), 2);
}

TEST_F(QuickWordsTest, ATapEditsTheMarkRemovesAtOnce)
{
    words->add(QString::fromUtf8("甲"));
    words->add(QString::fromUtf8("<b>乙</b>"));
    words->add(QString::fromUtf8("丙"));
    openPanel();
    ASSERT_EQ(chips().size(), 3);
    EXPECT_EQ(chips()[1]->text(), QString::fromUtf8("<b>乙</b>"));

    QTest::mouseClick(chips()[1], Qt::LeftButton, {}, chips()[1]->pillRect().center());
    TestUtils::drainEvents();
    ASSERT_NE(inputDialog(), nullptr);
    EXPECT_EQ(inputDialog()->controller()->text(), QString::fromUtf8("<b>乙</b>"));
    EXPECT_TRUE(dialogTexts().contains(QString::fromUtf8("修改短语")))
        << dialogTexts().join(u'|').toStdString();
    EXPECT_FALSE(dialogTexts().contains(QString::fromUtf8("新建短语")));
    confirmWith(QString::fromUtf8("乙改"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return inputDialog() == nullptr; }, 5000));
    EXPECT_EQ(stored(QStringLiteral("b1")), strs({"甲", "乙改", "丙"}));

    QuickWordsChip *first = chips()[0];
    QTest::mouseClick(first, Qt::LeftButton, {}, first->removeMark()->geometry().center());
    TestUtils::drainEvents();
    EXPECT_EQ(stored(QStringLiteral("b1")), strs({"乙改", "丙"}));
    EXPECT_EQ(inputDialog(), nullptr);
    ASSERT_EQ(chips().size(), 2);
}

TEST_F(QuickWordsTest, DraggingTheFirstOfThreeToTheEndGivesTwoThreeOne)
{
    words->add(QStringLiteral("one"));
    words->add(QStringLiteral("two"));
    words->add(QStringLiteral("three"));
    openPanel();
    QWidget *last = chips()[2];
    const QRect r = last->geometry();
    // Past the middle of the last chip, in its row.
    dragChip(0, inWindow(panel->wrap(), QPoint(r.right() - 2, r.center().y())));
    EXPECT_EQ(words->getValue(), strs({"two", "three", "one"}));
    EXPECT_EQ(stored(QStringLiteral("b1")), strs({"two", "three", "one"}));
    ASSERT_EQ(chips().size(), 3);
    EXPECT_EQ(chips()[2]->text(), QStringLiteral("one"));
    EXPECT_EQ(panel->wrap()->trailing(), panel->addButton());
    EXPECT_GT(panel->addButton()->geometry().left() + panel->addButton()->geometry().top() * 1000,
              chips()[2]->geometry().left() + chips()[2]->geometry().top() * 1000)
        << "the add button stays last";
}

TEST_F(QuickWordsTest, ChipsWrapIntoRowsAndADragLandsInAnotherRow)
{
    for (int i = 0; i < 12; ++i)
        words->add(QString::fromUtf8("短语%1号").arg(i));
    openPanel();
    const QList<QuickWordsChip *> list = chips();
    ASSERT_EQ(list.size(), 12);
    EXPECT_GT(list.last()->geometry().top(), list.first()->geometry().top());
    for (QuickWordsChip *chip : list)
        EXPECT_LE(chip->geometry().right(), panel->wrap()->width());
    // Drop the last chip before the first one.
    const QRect first = list.first()->geometry();
    dragChip(11, inWindow(panel->wrap(), QPoint(first.left() + 2, first.center().y())));
    EXPECT_EQ(words->getValue().first(), QString::fromUtf8("短语11号"));
    EXPECT_EQ(words->getValue().size(), 12);
}

} // namespace
