#include "core/database/tb_group/group_helper.h"
#include "core/database/tb_volume/volume_helper.h"
#include "core/utils/app_info.h"
#include "core/utils/async_utils.h"
#include "core/utils/controller_registry.h"
#include "features/book/book_logic.h"
#include "features/book/store_hold.h"
#include "features/editor/tag_fixture.h"
#include "widgets/dialog/dialog_collection.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/navigator/route.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_dialog/qv_input_dialog.h"
#include "widgets/qv_dialog/qv_message_dialog.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <functional>

// Apart from the files built in the same unit (see qv_test_area).
namespace dialog_collection_test {

namespace {
// What the writer reads in a dialog: its texts top to bottom, the field's hint and text, the
// buttons left to right.
struct Seen
{
    QStringList texts;
    QString hint;
    QString initial;
    QStringList buttons;
};

Seen seen(QWidget *dialog)
{
    Seen out;
    for (QvText *text : dialog->findChildren<QvText *>())
        if (text->isVisible())
            out.texts.append(text->text());
    if (auto *field = dialog->findChild<QvTextField *>()) {
        out.hint = field->hintText();
        out.initial = field->controller()->text();
    }
    QList<QvDialogFooterButton *> buttons = dialog->findChildren<QvDialogFooterButton *>();
    std::sort(buttons.begin(), buttons.end(), [](QWidget *a, QWidget *b) {
        return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
    });
    for (QvDialogFooterButton *b : buttons)
        out.buttons.append(b->text());
    return out;
}

QvDialogFooterButton *button(QWidget *dialog, const QString &text)
{
    for (QvDialogFooterButton *b : dialog->findChildren<QvDialogFooterButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

void refuse(const char *sql)
{
    await(AppDb::run([sql](DbConnection &c) {
        c.execScript(sql);
        return true;
    }));
}
} // namespace

class DialogCollectionTest : public TagFixture
{
protected:
    void SetUp() override
    {
        TagFixture::SetUp();
        openWindow([] { return new QWidget; });
        ControllerRegistry::put(std::make_unique<BookLogic>(book));
    }
    void TearDown() override
    {
        ControllerRegistry::dispose<BookLogic>(QString(), true);
        settle();
        TagFixture::TearDown();
    }
    // The dialog of the current route once it differs from the home page.
    QWidget *topDialog()
    {
        QWidget *dialog = nullptr;
        [&] {
            QTRY_VERIFY(window->navigator()->currentRoute() &&
                        window->navigator()->currentRoute()->content() != home());
        }();
        dialog = window->navigator()->currentRoute()->content();
        settle();
        return dialog;
    }
    QWidget *home()
    {
        return window->navigator()->routes().isEmpty()
                   ? nullptr
                   : window->navigator()->routes().first()->content();
    }
    template <typename T> T *shownDialog()
    {
        for (T *w : window->findChildren<T *>())
            if (w->isVisible())
                return w;
        return nullptr;
    }
    Volume addVolume(const QString &name)
    {
        return *await(VolumeHelper::insert(name, book.id, false));
    }
};

TEST_F(DialogCollectionTest, EachOperationShowsItsTitleHintTextAndButtons)
{
    AppInfo::version = QStringLiteral("1.2.3");
    AppInfo::buildNumber = QStringLiteral("45");
    const Volume volume = addVolume(QStringLiteral("第二卷"));
    const Article chapter = *await(ArticleHelper::insert(
        ArticleHelper::chapterType(), QStringLiteral("风起"), book.id, volume.id, false));
    const Article note =
        addArticle(QStringLiteral("人物表"), QString(), ArticleHelper::relateType());
    const Group group = *await(GroupHelper::insert(QStringLiteral("都市")));
    const QString recovery = QStringLiteral("30天");

    struct Case
    {
        const char *name;
        std::function<QCoro::Task<>()> open;
        QStringList texts; // each shown by the dialog
        QString hint, initial;
        QStringList buttons;
    };
    const QStringList ok{QStringLiteral("取消"), QStringLiteral("确定")};
    const QStringList del{QStringLiteral("取消"), QStringLiteral("删除")};
    const Case cases[] = {
        {"add volume", [&] { return DialogCollection::showAddVolumeDialog(book.id); },
         strs({"新建分卷"}), QStringLiteral("请输入分卷名"), QStringLiteral("第三卷"), ok},
        {"add chapter", [] { return DialogCollection::showAddChapterDialog(); },
         strs({"新建章节", "选择分卷", "新章节名"}), QStringLiteral("请输入章节名"),
         QStringLiteral("第1章"), ok},
        {"add note", [&] { return DialogCollection::showAddRelateDialog(book.id); },
         strs({"新建作品相关"}), QStringLiteral("请输入作品相关名称"), QString(), ok},
        {"create group", [] { return DialogCollection::showCreateGroupDialog(); },
         strs({"新建作品分组"}), QStringLiteral("请输入分组名称"), QString(), ok},
        {"rename group", [&] { return DialogCollection::showRenameGroupDialog(group); },
         strs({"分组重命名"}), QStringLiteral("请输入新的分组名"), QStringLiteral("都市"), ok},
        {"delete chapter", [&] { return DialogCollection::showDeleteArticleDialog(chapter); },
         strs({"删除章节：风起"}), QString(), QString(), del},
        {"delete note", [&] { return DialogCollection::showDeleteArticleDialog(note); },
         strs({"删除相关：人物表"}), QString(), QString(), del},
        {"move chapter", [&] { return DialogCollection::showMoveChapterDialog(chapter); },
         strs({"移动至分卷", "选择分卷"}), QString(), QString(), ok},
        {"chapter details", [&] { return DialogCollection::showArticleDetailsDialog(chapter); },
         strs({"详细信息"}), QString(), QString(), strs({"知道了"})},
        {"rename chapter", [&] { return DialogCollection::showRenameArticleDialog(chapter); },
         strs({"章节重命名"}), QStringLiteral("请输入新的章节名"), QStringLiteral("风起"), ok},
        {"rename note", [&] { return DialogCollection::showRenameArticleDialog(note); },
         strs({"相关重命名"}), QStringLiteral("请输入新的相关名"), QStringLiteral("人物表"), ok},
        {"delete volume", [&] { return DialogCollection::showDeleteVolumeDialog(volume); },
         strs({"删除分卷：第二卷"}), QString(), QString(), del},
        {"volume details", [&] { return DialogCollection::showVolumeDetailsDialog(volume); },
         strs({"详细信息"}), QString(), QString(), strs({"知道了"})},
        {"rename volume", [&] { return DialogCollection::showRenameVolumeDialog(volume); },
         strs({"重命名分卷"}), QStringLiteral("请输入新的分卷名"), QStringLiteral("第二卷"), ok},
        {"app version", [] { return DialogCollection::showAppVersionDialog(); },
         strs({"APP版本信息", "墨屿写作 for linux v1.2.3 (45)"}), QString(), QString(),
         strs({"确定"})},
    };
    for (const Case &c : cases) {
        unawaited(c.open());
        QWidget *dialog = topDialog();
        ASSERT_NE(dialog, nullptr) << c.name;
        if (std::string(c.name) == "add chapter")
            QTRY_COMPARE(seen(dialog).initial, c.initial);
        const Seen s = seen(dialog);
        for (const QString &text : c.texts)
            EXPECT_TRUE(s.texts.contains(text)) << c.name << ": " << text.toStdString() << " in "
                                                << s.texts.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(s.hint, c.hint) << c.name;
        EXPECT_EQ(s.initial, c.initial) << c.name;
        EXPECT_EQ(s.buttons, c.buttons) << c.name;
        if (c.buttons == del) {
            EXPECT_EQ(button(dialog, QStringLiteral("删除"))->textColor(),
                      QvThemeUtils::getColors(dialog).danger)
                << c.name;
            EXPECT_TRUE(s.texts.join(QString()).contains(recovery)) << c.name;
        }
        NavigatorUtils::pop();
        settle();
        ASSERT_EQ(window->navigator()->currentRoute()->content(), home()) << c.name;
    }
}

// A name holding a right-to-left override is drawn as one isolated run in a dialog's title, so
// it turns nothing else around; the field the writer edits holds the name as it is stored.
TEST_F(DialogCollectionTest, ANameWithAnOverrideIsIsolatedInTitlesAndRawInTheRenameField)
{
    const QString name = QStringLiteral("风\u202Eabc");
    const Volume volume = addVolume(QStringLiteral("卷\u202E二"));
    const Article chapter = *await(
        ArticleHelper::insert(ArticleHelper::chapterType(), name, book.id, volume.id, false));
    struct Case
    {
        const char *name;
        std::function<QCoro::Task<>()> open;
        QString title, initial;
    };
    const Case cases[] = {
        {"delete chapter", [&] { return DialogCollection::showDeleteArticleDialog(chapter); },
         QStringLiteral("删除章节：\u2068风\u202Eabc\u2069"), QString()},
        {"delete volume", [&] { return DialogCollection::showDeleteVolumeDialog(volume); },
         QStringLiteral("删除分卷：\u2068卷\u202E二\u2069"), QString()},
        {"rename chapter", [&] { return DialogCollection::showRenameArticleDialog(chapter); },
         QStringLiteral("章节重命名"), name},
        {"rename volume", [&] { return DialogCollection::showRenameVolumeDialog(volume); },
         QStringLiteral("重命名分卷"), volume.name},
    };
    for (const Case &c : cases) {
        unawaited(c.open());
        QWidget *dialog = topDialog();
        ASSERT_NE(dialog, nullptr) << c.name;
        const Seen s = seen(dialog);
        EXPECT_TRUE(s.texts.contains(c.title))
            << c.name << ": " << s.texts.join(u'|').toStdString();
        EXPECT_EQ(s.initial, c.initial) << c.name;
        NavigatorUtils::pop();
        settle();
    }
}

TEST_F(DialogCollectionTest, ARenameWritesOnlyTheNameOverTheStoredRow)
{
    const Volume held = addVolume(QStringLiteral("第一卷"));
    addVolume(QStringLiteral("第二卷"));
    const Article heldChapter = addArticle(QStringLiteral("甲"), QStringLiteral("旧的正文"));
    // Both records change in the store after the dialogs' callers read them.
    Volume moved = held;
    moved.seq = held.seq + 100;
    ASSERT_TRUE(await(VolumeHelper::update(moved, false)));
    (void)await(ArticleHelper::updateText(heldChapter.id, QStringLiteral("新的正文")));

    unawaited(DialogCollection::showRenameVolumeDialog(held));
    auto *input = qobject_cast<QvInputDialog *>(topDialog());
    ASSERT_NE(input, nullptr);
    input->controller()->setText(QStringLiteral("序卷"));
    click(input->confirmButton());
    QTRY_VERIFY(!shownDialog<QvInputDialog>());

    unawaited(DialogCollection::showRenameArticleDialog(heldChapter));
    input = qobject_cast<QvInputDialog *>(topDialog());
    ASSERT_NE(input, nullptr);
    input->controller()->setText(QStringLiteral("乙"));
    click(input->confirmButton());
    QTRY_VERIFY(!shownDialog<QvInputDialog>());
    await(AppDb::barrier());

    const QList<Volume> volumes = await(VolumeHelper::queryListByBookId(book.id));
    const auto renamed = std::find_if(volumes.begin(), volumes.end(),
                                      [&](const Volume &v) { return v.id == held.id; });
    ASSERT_NE(renamed, volumes.end());
    EXPECT_EQ(renamed->name, QStringLiteral("序卷"));
    EXPECT_EQ(renamed->seq, held.seq + 100);
    EXPECT_EQ(stored(heldChapter.id).name, QStringLiteral("乙"));
    EXPECT_EQ(stored(heldChapter.id).text, QStringLiteral("新的正文"));
}

// A chapter renamed from the catalog while its tab is open: the tab's title takes the new name
// as an edit (undoable), and a key typed into the title right after keeps it.
TEST_F(DialogCollectionTest, ARenameOfAnOpenChapterGoesIntoItsTabAndTheNextKeyKeepsIt)
{
    const Article chapter = addArticle(QStringLiteral("第1章"), QStringLiteral("正文"));
    TagLogic tab(chapter);
    unawaited(DialogCollection::showRenameArticleDialog(chapter));
    auto *input = qobject_cast<QvInputDialog *>(topDialog());
    ASSERT_NE(input, nullptr);
    input->controller()->setText(QStringLiteral("第2章"));
    click(input->confirmButton());
    QTRY_VERIFY(!shownDialog<QvInputDialog>());
    EXPECT_EQ(tab.titleController()->text(), QStringLiteral("第2章"));

    // One key at the end of the title, as typed.
    QvTextEditingController *title = tab.titleController();
    title->replace(int(title->text().size()), 0, QStringLiteral("X"));
    flush();
    EXPECT_EQ(stored(chapter.id).name, QStringLiteral("第2章X"));
    EXPECT_EQ(stored(chapter.id).text, QStringLiteral("正文"));
    tab.undo();
    tab.undo();
    flush();
    EXPECT_EQ(stored(chapter.id).name, QStringLiteral("第1章"));
}

TEST_F(DialogCollectionTest, AStoreThatRefusesTellsTheErrorAndKeepsTheNameDialogOpen)
{
    const Volume volume = addVolume(QStringLiteral("第一卷"));
    refuse("CREATE TRIGGER refuse_add BEFORE INSERT ON tb_volume WHEN NEW.name = 'boom' "
           "BEGIN SELECT RAISE(ABORT, 'disk refused the row'); END;"
           "CREATE TRIGGER refuse_rename BEFORE UPDATE ON tb_volume WHEN NEW.name = 'bang' "
           "BEGIN SELECT RAISE(ABORT, 'disk refused the name'); END;");
    struct Case
    {
        const char *name;
        std::function<QCoro::Task<>()> open;
        QString typed, title, error;
    };
    const Case cases[] = {
        {"add", [&] { return DialogCollection::showAddVolumeDialog(book.id); },
         QStringLiteral("boom"), QStringLiteral("新建失败"),
         QStringLiteral("disk refused the row")},
        {"rename", [&] { return DialogCollection::showRenameVolumeDialog(volume); },
         QStringLiteral("bang"), QStringLiteral("重命名失败"),
         QStringLiteral("disk refused the name")},
    };
    for (const Case &c : cases) {
        unawaited(c.open());
        auto *input = qobject_cast<QvInputDialog *>(topDialog());
        ASSERT_NE(input, nullptr) << c.name;
        input->controller()->setText(c.typed);
        click(input->confirmButton());
        QvMessageDialog *message = nullptr;
        QTRY_VERIFY((message = shownDialog<QvMessageDialog>()) != nullptr);
        const Seen s = seen(message);
        EXPECT_TRUE(s.texts.contains(c.title)) << c.name;
        EXPECT_TRUE(s.texts.join(QString()).contains(c.error))
            << c.name << s.texts.join(QLatin1Char('|')).toStdString();
        click(message->button());
        QTRY_VERIFY(!shownDialog<QvMessageDialog>());
        ASSERT_TRUE(input->isVisible()) << c.name << ": the name dialog stays for another try";
        EXPECT_EQ(input->controller()->text(), c.typed);
        NavigatorUtils::pop();
        settle();
    }
    const QList<Volume> volumes = await(VolumeHelper::queryListByBookId(book.id));
    ASSERT_EQ(volumes.size(), 1);
    EXPECT_EQ(volumes.first().name, QStringLiteral("第一卷"));
}

TEST_F(DialogCollectionTest, DeletingAVolumeShowsAnUndismissibleWaitUntilTheStoreIsDone)
{
    const Volume volume = addVolume(QStringLiteral("第一卷"));
    unawaited(DialogCollection::showDeleteVolumeDialog(volume));
    QWidget *confirm = topDialog();
    ASSERT_NE(confirm, nullptr);
    auto hold = std::make_unique<StoreHold>();
    click(button(confirm, QStringLiteral("删除")));
    QWidget *waiting = topDialog();
    ASSERT_NE(waiting, confirm);
    EXPECT_TRUE(seen(waiting).texts.contains(QStringLiteral("删除中…")));

    // Neither the back key nor a tap beside it closes the wait.
    EXPECT_FALSE(window->navigator()->currentRoute()->options().dismissible);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &escape);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(5, 5));
    settle();
    EXPECT_EQ(window->navigator()->currentRoute()->content(), waiting);

    hold->release();
    QTRY_COMPARE(window->navigator()->currentRoute()->content(), home());
    EXPECT_TRUE(await(VolumeHelper::queryListByBookId(book.id)).isEmpty());
}

} // namespace dialog_collection_test
