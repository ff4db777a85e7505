#include "aids_fixture.h"
#include "core/setting/setting_utils.h"
#include "core/utils/async_utils.h"
#include "features/editor/modules/quick_copy/editor_copy_dialog.h"
#include "features/editor/modules/words_setting/words_setting_dialog.h"
#include "widgets/qv_item/qv_item.h"
#include "widgets/qv_switch.h"
#include "widgets/qv_text.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace {

Article article(const QString &name, const QString &text, qint64 words, qint64 all)
{
    Article a;
    a.id = QStringLiteral("a1");
    a.name = name;
    a.text = text;
    a.wordsNumText = words;
    a.wordsNumAll = all;
    return a;
}

class WordsCopyTest : public AidsFixture
{
protected:
    void SetUp() override
    {
        AidsFixture::SetUp();
        openWindow(800, 600);
    }
};

TEST_F(WordsCopyTest, TheWordCountSheetShowsTheCountsAsOpenedWhateverTheSwitch)
{
    auto *sheet = new WordsSettingDialog(article(QStringLiteral("x"), {}, 1200, 1350));
    unawaited(sheet->show());
    TestUtils::drainEvents();
    ASSERT_NE(sheet->textItem(), nullptr);
    auto values = [&] {
        return QStringList{sheet->textItem()->valueText()->text(),
                           sheet->symbolItem()->valueText()->text(),
                           sheet->totalItem()->valueText()->text()};
    };
    EXPECT_EQ(sheet->textItem()->nameText()->text(), QString::fromUtf8("纯文字"));
    EXPECT_EQ(sheet->symbolItem()->nameText()->text(), QString::fromUtf8("标点符号"));
    EXPECT_EQ(sheet->totalItem()->nameText()->text(), QString::fromUtf8("总计"));
    EXPECT_EQ(values(), strs({"1200字", "150个", "1350字"}));

    ASSERT_FALSE(sheet->onlyTextSwitch()->value());
    QTest::mouseClick(sheet->onlyTextSwitch(), Qt::LeftButton);
    EXPECT_TRUE(SettingUtils::isOnlyTextMode().getValue());
    EXPECT_TRUE(KvStore::getBool(QStringLiteral("isOnlyTextMode"), false));
    EXPECT_TRUE(sheet->onlyTextSwitch()->value());
    EXPECT_EQ(values(), strs({"1200字", "150个", "1350字"}));
}

TEST_F(WordsCopyTest, QuickCopyPutsTheChosenPartsOnTheClipboard)
{
    struct Case
    {
        EditorCopyDialog::Part part;
        Article article;
        QString clipboard;
        const char *toast;
    };
    const QString name = QString::fromUtf8("第一章 雪夜");
    const QString text = QString::fromUtf8("　　风雪扑面。\n　　他推开门。");
    const Case cases[] = {
        {EditorCopyDialog::Part::titleAndText, article(name, text, 8, 10),
         name + QStringLiteral("\n\n") + text, "复制成功（标题 + 正文）"},
        {EditorCopyDialog::Part::title, article(name, text, 8, 10), name, "复制成功（仅标题）"},
        {EditorCopyDialog::Part::text, article(name, text, 8, 10), text, "复制成功（仅正文）"},
        // An empty text still gives the two line breaks; an untitled chapter an empty title.
        {EditorCopyDialog::Part::titleAndText, article(name, {}, 0, 0),
         name + QStringLiteral("\n\n"), "复制成功（标题 + 正文）"},
        {EditorCopyDialog::Part::title, article({}, text, 8, 10), QString(), "复制成功（仅标题）"},
    };
    for (const Case &c : cases) {
        QApplication::clipboard()->setText(QStringLiteral("before"));
        toasts.clear();
        auto *dialog = new EditorCopyDialog(c.article);
        unawaited(dialog->show());
        TestUtils::drainEvents();
        QPointer<EditorCopyDialog> alive = dialog;
        QTest::mouseClick(dialog->item(c.part), Qt::LeftButton);
        TestUtils::drainEvents();
        EXPECT_EQ(QApplication::clipboard()->text(), c.clipboard) << c.toast;
        EXPECT_EQ(toasts, QStringList{QString::fromUtf8(c.toast)});
        EXPECT_TRUE(alive.isNull() || !alive->isVisible()) << "the dialog closes";
    }
}

TEST_F(WordsCopyTest, TheCopyRowsReadAsTheirNames)
{
    auto *dialog = new EditorCopyDialog(article(QStringLiteral("t"), QStringLiteral("x"), 1, 1));
    unawaited(dialog->show());
    TestUtils::drainEvents();
    EXPECT_EQ(dialog->item(EditorCopyDialog::Part::titleAndText)->nameText()->text(),
              QString::fromUtf8("标题 + 正文"));
    EXPECT_EQ(dialog->item(EditorCopyDialog::Part::title)->nameText()->text(),
              QString::fromUtf8("仅标题"));
    EXPECT_EQ(dialog->item(EditorCopyDialog::Part::text)->nameText()->text(),
              QString::fromUtf8("仅正文"));
}

} // namespace
