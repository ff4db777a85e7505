#include "core/database/tb_volume/volume_helper.h"
#include "core/utils/async_utils.h"
#include "core/utils/controller_registry.h"
#include "features/book/book_logic.h"
#include "features/book/catalog/add_chapter_dialog.h"
#include "features/book/catalog/move_chapter_dialog.h"
#include "features/book/catalog/volume_drop_down.h"
#include "features/book/catalog_test_utils.h"
#include "features/book/store_hold.h"
#include "features/editor/tag_fixture.h"
#include "widgets/dialog/dialog_collection.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_dialog/qv_message_dialog.h"
#include "widgets/qv_popup/qv_popup_view.h"
#include "widgets/qv_text.h"

#include <QSignalSpy>

using namespace CatalogTestUtils;

namespace {
QvDialogFooterButton *button(QWidget *dialog, const QString &text)
{
    for (QvDialogFooterButton *b : dialog->findChildren<QvDialogFooterButton *>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

void enter(QWidget *target, Qt::KeyboardModifiers mods = Qt::NoModifier, Qt::Key k = Qt::Key_Return,
           QEvent::Type type = QEvent::KeyPress, bool repeat = false)
{
    QKeyEvent event(type, k, mods, QString(), repeat);
    QApplication::sendEvent(target, &event);
}

// Every text a dialog shows, top to bottom.
QString textsOf(QWidget *dialog)
{
    QStringList texts;
    for (QvText *text : dialog->findChildren<QvText *>())
        texts.append(text->text());
    return texts.join(u'|');
}

} // namespace

class ChapterDialogsTest : public TagFixture
{
protected:
    void SetUp() override
    {
        TagFixture::SetUp();
        openWindow([] { return new QWidget; });
        logic = ControllerRegistry::put(std::make_unique<BookLogic>(book));
    }
    void TearDown() override
    {
        ControllerRegistry::dispose<BookLogic>(QString(), true);
        settle();
        TagFixture::TearDown();
    }

    Volume addVolume(const QString &name)
    {
        return *await(VolumeHelper::insert(name, book.id, false));
    }
    Article addChapter(const QString &name, const QString &volumeId)
    {
        return *await(
            ArticleHelper::insert(ArticleHelper::chapterType(), name, book.id, volumeId, false));
    }
    QStringList chapterNames(const QString &volumeId)
    {
        QStringList names;
        for (const SimpleArticle &a : await(ArticleHelper::querySimpleArticles(
                 ArticleHelper::chapterType(), book.id, volumeId)))
            names.append(a.name);
        return names;
    }

    AddChapterDialog *openAdd(bool waitLoaded = true)
    {
        unawaited(DialogCollection::showAddChapterDialog());
        AddChapterDialog *dialog = nullptr;
        [&] {
            QTRY_VERIFY((dialog = shown<AddChapterDialog>(window.get())) != nullptr);
        }();
        if (dialog && waitLoaded)
            [&] {
                QTRY_VERIFY(dialog->logic().isLoaded());
            }();
        settle();
        return dialog;
    }
    MoveChapterDialog *openMove(const Article &article)
    {
        unawaited(DialogCollection::showMoveChapterDialog(article));
        MoveChapterDialog *dialog = nullptr;
        [&] {
            QTRY_VERIFY((dialog = shown<MoveChapterDialog>(window.get())) != nullptr);
        }();
        if (dialog)
            [&] {
                QTRY_VERIFY(dialog->logic().isLoaded());
            }();
        settle();
        return dialog;
    }
    bool addOpen() const { return shown<AddChapterDialog>(window.get()) != nullptr; }

    BookLogic *logic = nullptr;
};

TEST_F(ChapterDialogsTest, TheProposalFollowsTheChosenVolumeUntilTheWriterEditsTheName)
{
    const Volume v1 = addVolume(QStringLiteral("第一卷"));
    addChapter(QStringLiteral("第1章"), v1.id);
    addChapter(QStringLiteral("第3章"), v1.id);
    logic->curVolumeId.set(v1.id);

    AddChapterDialog *dialog = openAdd();
    ASSERT_NE(dialog, nullptr);
    AddChapterDialogLogic &d = dialog->logic();
    EXPECT_EQ(d.selectItem.get().id, v1.id);
    QTRY_COMPARE(d.nameController.text(), QStringLiteral("第4章"));
    EXPECT_EQ(d.lastAutoName(), QStringLiteral("第4章"));
    EXPECT_EQ(d.items().first().name, QStringLiteral("未分卷"));

    // Two quick choices: only the proposal for the volume finally chosen ever shows.
    QStringList shownNames;
    QObject::connect(&d.nameController, &QvTextEditingController::valueChanged, dialog,
                     [&] { shownNames.append(d.nameController.text()); });
    d.select(d.items().at(1));
    d.select(DropDownItem::noVolume());
    await(AppDb::barrier());
    settle();
    EXPECT_EQ(d.nameController.text(), QStringLiteral("第1章"));
    EXPECT_FALSE(shownNames.contains(QStringLiteral("第4章")))
        << shownNames.join(QLatin1Char(',')).toStdString();

    // A name of the writer's own stays whatever volume is chosen.
    d.nameController.setText(QStringLiteral("楔子"));
    d.select(d.items().at(1));
    await(AppDb::barrier());
    settle();
    EXPECT_EQ(d.nameController.text(), QStringLiteral("楔子"));
}

TEST_F(ChapterDialogsTest, NothingIsAddedWhileVolumesLoadFromTheDropDownOrMidComposition)
{
    const Volume v1 = addVolume(QStringLiteral("第一卷"));
    logic->curVolumeId.set(v1.id);
    auto hold = std::make_unique<StoreHold>();
    AddChapterDialog *dialog = openAdd(false);
    ASSERT_NE(dialog, nullptr);
    ASSERT_FALSE(dialog->logic().isLoaded());
    // The writer types and confirms before the volumes are there: it would land in "未分卷".
    dialog->logic().nameController.setText(QStringLiteral("甲"));
    enter(dialog->nameField());
    click(button(dialog, QStringLiteral("确定")));
    hold->release();
    QTRY_VERIFY(dialog->logic().isLoaded());
    await(AppDb::barrier());
    settle();
    EXPECT_TRUE(chapterNames(QString()).isEmpty());
    EXPECT_TRUE(chapterNames(v1.id).isEmpty());
    EXPECT_TRUE(addOpen());
    EXPECT_EQ(toast(), QString());

    // Enter on the focused drop-down opens its list, never adds.
    dialog->dropDown()->setFocus();
    enter(dialog->dropDown());
    await(AppDb::barrier());
    settle();
    EXPECT_TRUE(chapterNames(v1.id).isEmpty());
    QvPopupView *list = shown<QvPopupView>(window.get());
    ASSERT_NE(list, nullptr);
    list->closePopup();
    settle();

    // Enter during a composition belongs to the input method.
    dialog->nameField()->setFocus();
    preedit(dialog->nameField(), QStringLiteral("yi"));
    enter(dialog->nameField());
    await(AppDb::barrier());
    settle();
    EXPECT_TRUE(chapterNames(v1.id).isEmpty());
    commit(dialog->nameField(), QStringLiteral("乙"));
    ASSERT_TRUE(addOpen());
    enter(dialog->nameField());
    QTRY_VERIFY(!addOpen());
    EXPECT_EQ(chapterNames(v1.id), QStringList{QStringLiteral("甲乙")});
    EXPECT_EQ(logic->curVolumeId.get(), v1.id);
}

TEST_F(ChapterDialogsTest, EmptyNamesTooLongNamesDoubleConfirmsAndARefusingStore)
{
    AddChapterDialog *dialog = openAdd();
    ASSERT_NE(dialog, nullptr);
    QvTextEditingController &name = dialog->logic().nameController;
    QTRY_COMPARE(name.text(), QStringLiteral("第1章"));

    name.clear();
    click(button(dialog, QStringLiteral("确定")));
    settle();
    EXPECT_EQ(toast(), QStringLiteral("请输入章节名"));
    EXPECT_TRUE(addOpen());

    dialog->nameField()->setFocus();
    commit(dialog->nameField(), QString(101, QChar(0x5B57)));
    EXPECT_EQ(name.text(), QString(100, QChar(0x5B57)));

    await(AppDb::run([](DbConnection &c) {
        c.execScript("CREATE TRIGGER refuse BEFORE INSERT ON tb_article WHEN NEW.name = '坏' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
        return true;
    }));
    name.setText(QStringLiteral("坏"));
    click(button(dialog, QStringLiteral("确定")));
    // The store's refusal is told with its text, never only logged; the dialog stays.
    QvMessageDialog *failure = nullptr;
    QTRY_VERIFY((failure = shown<QvMessageDialog>(window.get())) != nullptr);
    EXPECT_EQ(qobject_cast<QvText *>(failure->header())->text(), QStringLiteral("新建失败"));
    EXPECT_TRUE(textsOf(failure).contains(QStringLiteral("refused")))
        << textsOf(failure).toStdString();
    click(failure->button());
    QTRY_VERIFY(!shown<QvMessageDialog>(window.get()));
    EXPECT_TRUE(addOpen());
    EXPECT_EQ(name.text(), QStringLiteral("坏"));
    EXPECT_FALSE(dialog->logic().isBusy());

    // Two confirms in a row add one chapter.
    name.setText(QStringLiteral("好"));
    click(button(dialog, QStringLiteral("确定")));
    click(button(dialog, QStringLiteral("确定")));
    enter(dialog->nameField());
    QTRY_VERIFY(!addOpen());
    await(AppDb::barrier());
    settle();
    EXPECT_EQ(chapterNames(QString()), QStringList{QStringLiteral("好")});
}

TEST_F(ChapterDialogsTest, MovePreselectsTheWorkspaceVolumeAndAppendsToTheChosenOne)
{
    const Volume v1 = addVolume(QStringLiteral("第一卷"));
    const Volume v2 = addVolume(QStringLiteral("第二卷"));
    const Volume v3 = addVolume(QStringLiteral("第三卷"));
    const Article moving = addChapter(QStringLiteral("甲"), v1.id);
    addChapter(QStringLiteral("乙一"), v2.id);
    addChapter(QStringLiteral("乙二"), v2.id);
    logic->curVolumeId.set(v3.id);

    MoveChapterDialog *dialog = openMove(moving);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->logic().selectItem.get().id, v3.id)
        << "the workspace's volume, not the chapter's";
    dialog->logic().select(dialog->logic().items().at(2));
    ASSERT_EQ(dialog->logic().selectItem.get().id, v2.id);

    // Keys that are not the dialog's Enter move nothing.
    struct Key
    {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QEvent::Type type;
        bool repeat;
    };
    const Key ignored[] = {
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, QEvent::KeyPress, false},
        {"key-up", Qt::Key_Return, Qt::NoModifier, QEvent::KeyRelease, false},
        {"auto-repeat", Qt::Key_Return, Qt::NoModifier, QEvent::KeyPress, true},
        {"space", Qt::Key_Space, Qt::NoModifier, QEvent::KeyPress, false},
    };
    for (const Key &k : ignored) {
        enter(dialog, k.mods, k.key, k.type, k.repeat);
        await(AppDb::barrier());
        settle();
        EXPECT_EQ(chapterNames(v1.id), QStringList{QStringLiteral("甲")}) << k.name;
        EXPECT_TRUE(shown<MoveChapterDialog>(window.get())) << k.name;
    }

    enter(dialog);
    QTRY_VERIFY(!shown<MoveChapterDialog>(window.get()));
    await(AppDb::barrier());
    EXPECT_EQ(chapterNames(v2.id),
              (QStringList{QStringLiteral("乙一"), QStringLiteral("乙二"), QStringLiteral("甲")}));
    EXPECT_TRUE(chapterNames(v1.id).isEmpty());
    EXPECT_EQ(logic->curVolumeId.get(), v2.id);
}

TEST_F(ChapterDialogsTest, MovingAChapterDeletedMeanwhileSaysSoAndMovesNothing)
{
    const Volume v1 = addVolume(QStringLiteral("第一卷"));
    const Article moving = addChapter(QStringLiteral("甲"), QString());
    MoveChapterDialog *dialog = openMove(moving);
    ASSERT_NE(dialog, nullptr);
    dialog->logic().select(dialog->logic().items().at(1));
    await(ArticleHelper::remove(moving, false));
    click(button(dialog, QStringLiteral("确定")));
    QTRY_COMPARE(toast(), QStringLiteral("文章不存在"));
    EXPECT_TRUE(chapterNames(v1.id).isEmpty());
    EXPECT_EQ(logic->curVolumeId.get(), QString());
}

TEST_F(ChapterDialogsTest, AMoveTheStoreRefusesIsToldWithItsTextAndTheDialogStays)
{
    const Volume v1 = addVolume(QStringLiteral("第一卷"));
    const Article moving = addChapter(QStringLiteral("甲"), QString());
    await(AppDb::run([](DbConnection &c) {
        c.execScript("CREATE TRIGGER refuse BEFORE UPDATE OF volumeId ON tb_article "
                     "BEGIN SELECT RAISE(ABORT, 'the disk refused the move'); END;");
        return true;
    }));
    MoveChapterDialog *dialog = openMove(moving);
    ASSERT_NE(dialog, nullptr);
    dialog->logic().select(dialog->logic().items().at(1));
    click(button(dialog, QStringLiteral("确定")));
    QvMessageDialog *failure = nullptr;
    QTRY_VERIFY((failure = shown<QvMessageDialog>(window.get())) != nullptr);
    EXPECT_EQ(qobject_cast<QvText *>(failure->header())->text(), QStringLiteral("移动失败"));
    EXPECT_TRUE(textsOf(failure).contains(QStringLiteral("the disk refused the move")))
        << textsOf(failure).toStdString();
    click(failure->button());
    QTRY_VERIFY(!shown<QvMessageDialog>(window.get()));
    EXPECT_TRUE(shown<MoveChapterDialog>(window.get()) != nullptr);
    EXPECT_FALSE(dialog->logic().isBusy());
    EXPECT_TRUE(chapterNames(v1.id).isEmpty());
}
