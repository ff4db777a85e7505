#include "core/database/tb_history/history_utils.h"
#include "core/database/tb_volume/volume_helper.h"
#include "core/setting/setting_utils.h"
#include "features/book/book_logic.h"
#include "features/book/catalog/catalog_logic.h"
#include "features/book/catalog/catalog_view.h"
#include "features/book/catalog/group_list.h"
#include "features/editor/editor_page_desktop.h"
#include "features/editor/tag_fixture.h"
#include "features/editor/tag_page/tag_logic.h"
#include "features/editor/title_bar/editor_title_bar.h"
#include "features/main/main_header.h"
#include "features/search/search_book_cover.h"
#include "features/search/search_history_view.h"
#include "features/search/search_hit_row.h"
#include "features/search/search_key_text.h"
#include "features/search/search_page.h"
#include "features/search/search_page_logic.h"
#include "features/search/search_result_view.h"
#include "support/fake_clock.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"
#include "widgets/qv_title_bar/qv_title_bar_icon_menu.h"
#include "widgets/qv_wrap.h"

#include <QDir>
#include <QLabel>
#include <QSignalSpy>

namespace {
QStringList titlesOf(SearchResultView *view)
{
    QStringList titles;
    for (QvText *title : view->sectionTitles())
        titles.append(title->text());
    return titles;
}

QStringList textsOf(QWidget *row)
{
    QStringList texts;
    for (SearchKeyText *text : row->findChildren<SearchKeyText *>())
        texts.append(text->text());
    return texts;
}

bool hasRed(QWidget *row)
{
    for (SearchKeyText *text : row->findChildren<SearchKeyText *>()) {
        for (const SpanPiece &piece : text->pieces())
            if (piece.isKey)
                return true;
    }
    return false;
}
} // namespace

class SearchPageTest : public TagFixture
{
protected:
    void SetUp() override
    {
        TagFixture::SetUp();
        other = *await(BookHelper::insert(QStringLiteral("雾城旧事"), QStringLiteral("雾中人"),
                                          QStringLiteral("新作品"), QString(), false, false,
                                          QString()));
        volume = *await(VolumeHelper::insert(QStringLiteral("雾起之卷"), book.id, false));
        chapter = *await(ArticleHelper::insert(
            ArticleHelper::chapterType(), QStringLiteral("第一章 雾"), book.id, volume.id, false));
        (void)await(ArticleHelper::updateText(chapter.id, QStringLiteral("清晨的雾很浓。")));
        note = addArticle(QStringLiteral("人物"), QStringLiteral("她在雾里走来。"),
                          ArticleHelper::relateType());
        (void)await(VolumeHelper::insert(QStringLiteral("雾的尽头"), other.id, false));
    }

    SearchPage *search(SearchPage *page, const QString &key)
    {
        page->logic()->query.setText(key);
        QSignalSpy done(page->logic()->result.notifier(), &ObservableSignal::changed);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(page->field(), &enter);
        if (!key.isEmpty() && done.isEmpty()) {
            EXPECT_TRUE(done.wait(30000));
        }
        settle();
        return page;
    }

    EditorPageDesktop *openEditor()
    {
        EditorPageDesktop::start(book);
        settle();
        return window->findChild<EditorPageDesktop *>();
    }

    Book other;
    Volume volume;
    Article chapter;
    Article note;
};

TEST_F(SearchPageTest, TheLibraryScopeListsEverySectionAndMarksTheKeyOnlyWhereItStandsExactly)
{
    addArticle(QStringLiteral("Fog Chapter"), QStringLiteral("the fog"));
    openWindow([] { return new QWidget; });
    SearchPage *page = SearchPage::start();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(topRouteName(), QStringLiteral("SearchPage"));
    EXPECT_EQ(page->field()->controller()->text(), QString());
    EXPECT_TRUE(page->historyView()->isVisible());
    EXPECT_FALSE(page->resultView()->isVisible());

    search(page, QStringLiteral("雾"));
    EXPECT_TRUE(page->resultView()->isVisible());
    EXPECT_FALSE(page->historyView()->isVisible());
    EXPECT_EQ(titlesOf(page->resultView()),
              strs({"作品（1）", "分卷（2）", "章节（1）", "作品相关（1）"}));
    const QList<SearchHitRow *> rows = page->resultView()->rows();
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(textsOf(rows[0]), strs({"雾城旧事", "雾中人"}));
    EXPECT_EQ(textsOf(rows[3]).first(), QStringLiteral("第一章 雾"));
    EXPECT_TRUE(hasRed(rows[3]));
    EXPECT_EQ(rows[3]->findChildren<QvText *>().last()->text(), QStringLiteral("《书》雾起之卷"));
    EXPECT_EQ(rows[4]->findChildren<QvText *>().last()->text(), QStringLiteral("《书》"));

    // The store's match ignores the case of ASCII letters, the red mark does not.
    search(page, QStringLiteral("FOG"));
    const QList<SearchHitRow *> fog = page->resultView()->rows();
    ASSERT_EQ(fog.size(), 1);
    EXPECT_EQ(textsOf(fog[0]).first(), QStringLiteral("Fog Chapter"));
    EXPECT_FALSE(hasRed(fog[0]));

    search(page, QStringLiteral("无此词"));
    EXPECT_EQ(titlesOf(page->resultView()),
              strs({"作品（0）", "分卷（0）", "章节（0）", "作品相关（0）"}));
    EXPECT_TRUE(page->resultView()->rows().isEmpty());

    // An empty key brings the history back, newest first.
    search(page, QString());
    EXPECT_TRUE(page->historyView()->isVisible());
    QStringList chips;
    for (QWidget *chip : page->historyView()->chips()->items())
        chips.append(static_cast<QvText *>(chip)->text());
    EXPECT_EQ(chips, strs({"无此词", "FOG", "雾"}));
}

TEST_F(SearchPageTest, TheBookScopeHasNoBookSectionAndOnlyThatBooksHits)
{
    openWindow([] { return new QWidget; });
    EXPECT_EQ(SearchPageLogic(std::nullopt).hintText(), QStringLiteral("请输入关键词"));
    SearchPage *page = SearchPage::startWithBook(book);
    EXPECT_EQ(page->logic()->hintText(), QStringLiteral("在《书》中搜索"));
    // Names from the writer or a sync are isolated runs in these lines: an override in them
    // cannot turn the rest of the line around.
    Book hostile = book;
    hostile.name = QStringLiteral("书\u202Eabc");
    EXPECT_EQ(SearchPageLogic(hostile).hintText(),
              QStringLiteral("在《\u2068书\u202Eabc\u2069》中搜索"));
    EXPECT_EQ(SearchHitRow::placeOf(hostile.name, QStringLiteral("卷\u202E一")),
              QStringLiteral("《\u2068书\u202Eabc\u2069》\u2068卷\u202E一\u2069"));
    search(page, QStringLiteral("雾"));
    EXPECT_EQ(titlesOf(page->resultView()), strs({"分卷（1）", "章节（1）", "作品相关（1）"}));
    EXPECT_EQ(textsOf(page->resultView()->rows().first()), strs({"雾起之卷"}));
}

TEST_F(SearchPageTest, TheHistoryKeepsKeysAsTypedNewestFirstOnce)
{
    struct Case
    {
        QStringList typed;
        QStringList history;
    };
    const QList<Case> cases{
        {strs({" "}), strs({" "})},                     // a blank is a key
        {strs({"风", "雪", "风"}), strs({"风", "雪"})}, // a repeat moves to the front
        {strs({" 风 ", "风"}), strs({"风", " 风 "})},   // never trimmed
        {strs({"a;b"}), strs({"a", "b"})},              // ";" separates stored entries
        {strs({"", "雪"}), strs({"雪"})},               // an empty key is not stored
    };
    for (const Case &c : cases) {
        HistoryUtils::clear();
        SearchPageLogic logic(std::nullopt);
        for (const QString &key : c.typed) {
            logic.query.setText(key);
            await(logic.onTapSearch());
        }
        EXPECT_EQ(logic.history.get(), c.history) << c.typed.join(u'|').toStdString();
    }
    SearchPageLogic logic(std::nullopt);
    logic.onTapClearHistory();
    EXPECT_TRUE(logic.history.get().isEmpty());
    EXPECT_TRUE(HistoryUtils::getList().isEmpty());
}

TEST_F(SearchPageTest, TheFieldHoldsTwentyCharactersTakesNoTabAndTheChipsSearchAgain)
{
    openWindow([] { return new QWidget; });
    HistoryUtils::add(QStringLiteral("雾"));
    SearchPage *page = SearchPage::start();
    settle();
    QvTextField *field = page->field();
    field->setFocus();
    type(field, QString(25, QChar(u'字')));
    EXPECT_EQ(field->controller()->text(), QString(20, QChar(u'字')));
    key(field, Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_EQ(field->controller()->text(), QString(20, QChar(u'字')));

    QWidget *chip = page->historyView()->chips()->items().first();
    QSignalSpy done(page->logic()->result.notifier(), &ObservableSignal::changed);
    QTest::mouseClick(chip, Qt::LeftButton, {}, chip->rect().center());
    ASSERT_TRUE(done.wait(30000));
    EXPECT_EQ(page->logic()->query.text(), QStringLiteral("雾"));
    EXPECT_EQ(page->logic()->result.get().key, QStringLiteral("雾"));
    settle();

    // "清空" empties the history; its title row stays.
    page->logic()->isShowResult.set(false);
    QvText *clear = page->historyView()->clearButton();
    QTest::mouseClick(clear, Qt::LeftButton, {}, clear->rect().center());
    settle();
    EXPECT_TRUE(page->historyView()->chips()->items().isEmpty());
    EXPECT_TRUE(clear->isVisible());
}

TEST_F(SearchPageTest, ALibraryChapterHitOpensItsTabWithTheFindBarOverTheDialog)
{
    FakeClock clock;
    openWindow([] { return new QWidget; });
    SearchPage *page = search(SearchPage::start(), QStringLiteral("雾"));
    page->resultView()->rows()[3]->tap();
    QTRY_VERIFY(BookLogic::find() != nullptr);
    BookLogic *logic = BookLogic::find();
    settle();
    clock.advance(EditorPageDesktop::searchOpenDelayMs);
    QTRY_VERIFY(logic->workspace().curTagLogic.get() != nullptr);
    EXPECT_EQ(logic->workspace().curTagLogic.get()->articleId(), chapter.id);
    EXPECT_TRUE(logic->workspace().findBarLogic.visible.get());
    EXPECT_EQ(logic->workspace().findBarLogic.findController.text(), QStringLiteral("雾"));
    EXPECT_EQ(logic->workspace().curTagLogic.get()->findCount(), 2);
    EXPECT_TRUE(window->findChild<SearchPage *>() != nullptr) << "the dialog stays beneath";
}

TEST_F(SearchPageTest, AVolumeHitWhoseBookIsGoneOnlyToasts)
{
    openWindow([] { return new QWidget; });
    SearchPage *page = search(SearchPage::start(), QStringLiteral("雾的尽头"));
    ASSERT_EQ(page->resultView()->rows().size(), 1);
    (void)await(AppDb::run([id = other.id](DbConnection &db) {
        DbStatement gone = db.prepare("UPDATE tb_book SET sync = 'del' WHERE id = ?");
        gone.bindAll(id);
        gone.exec();
        return true;
    }));
    page->resultView()->rows().first()->tap();
    QTRY_COMPARE(toast(), QStringLiteral("作品不存在，请联系客服处理"));
    EXPECT_EQ(BookLogic::find(), nullptr);
}

TEST_F(SearchPageTest, InsideTheBookAHitClosesTheDialogThenOpensAndFinds)
{
    FakeClock clock;
    openWindow([] { return new QWidget; });
    EditorPageDesktop *editor = openEditor();
    ASSERT_NE(editor, nullptr);
    BookLogic *logic = BookLogic::find();

    // The title bar's "搜索" opens the dialog for this book.
    QWidget *entry = nullptr;
    for (QWidget *item : editor->titleBar()->shownItems()) {
        auto *label = item->findChild<QvText *>(QStringLiteral("editorTitleLabel"));
        if (label && label->text() == QStringLiteral("搜索"))
            entry = item;
    }
    ASSERT_NE(entry, nullptr);
    QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
    settle();
    SearchPage *page = window->findChild<SearchPage *>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->logic()->hintText(), QStringLiteral("在《书》中搜索"));
    search(page, QStringLiteral("雾"));

    page->resultView()->rows()[2]->tap(); // the note
    settle();
    EXPECT_EQ(window->findChild<SearchPage *>(), nullptr);
    EXPECT_EQ(logic->workspace().curTagLogic.get(), nullptr) << "200 ms later, not at once";
    clock.advance(SearchPageLogic::openWaitMs);
    QTRY_VERIFY(logic->workspace().curTagLogic.get() != nullptr);
    EXPECT_EQ(logic->workspace().curTagLogic.get()->articleId(), note.id);
    EXPECT_TRUE(logic->workspace().findBarLogic.visible.get());
    EXPECT_EQ(logic->workspace().curTagLogic.get()->findCount(), 1);
    clock.advance(200);
    settle();
    EXPECT_EQ(logic->editorCatalogLogic().tabIndex.get(), 1) << "a note shows in the notes tab";

    // A hit deleted meanwhile: the dialog closes and nothing opens.
    page = search(SearchPage::startWithBook(logic->book.get()), QStringLiteral("雾"));
    await(ArticleHelper::remove(stored(chapter.id), false));
    page->resultView()->rows()[1]->tap();
    settle();
    clock.advance(SearchPageLogic::openWaitMs);
    settle();
    EXPECT_EQ(window->findChild<SearchPage *>(), nullptr);
    EXPECT_EQ(logic->workspace().tagLogics.get().size(), 1);
}

TEST_F(SearchPageTest, TheShelfHeadersSearchIconOpensTheLibraryScope)
{
    openWindow([] { return new MainHeader(nullptr); });
    QvTitleBarIconMenu *icon = nullptr;
    for (QvTitleBarIconMenu *menu : window->findChildren<QvTitleBarIconMenu *>()) {
        if (menu->icon()->assetPath() == QStringLiteral("assets/svgs/common_search.svg"))
            icon = menu;
    }
    ASSERT_NE(icon, nullptr);
    QTest::mouseClick(icon, Qt::LeftButton, {}, icon->rect().center());
    settle();
    SearchPage *page = window->findChild<SearchPage *>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->logic()->isLibrary());
    EXPECT_EQ(page->width(), 700);
}

namespace {
SearchHitRow *rowWith(SearchPage *page, const QString &text)
{
    for (SearchHitRow *row : page->resultView()->rows())
        if (textsOf(row).contains(text))
            return row;
    return nullptr;
}

// Whether the catalog row of the node lies wholly inside the editor's catalog list.
bool rowInView(EditorPageDesktop *editor, const QString &id)
{
    GroupList *list = editor->catalogView()->catalogList();
    const QList<QvNode> &rows = list->rowModel()->rows();
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].id != id)
            continue;
        const QRect rect = list->visualRect(list->rowModel()->index(i));
        return rect.top() >= 0 && rect.bottom() < list->viewport()->height();
    }
    return false;
}
} // namespace

TEST_F(SearchPageTest, ALibraryBookHitOpensThatBook)
{
    openWindow([] { return new QWidget; });
    SearchPage *page = search(SearchPage::start(), QStringLiteral("雾城"));
    SearchHitRow *row = rowWith(page, QStringLiteral("雾城旧事"));
    ASSERT_NE(row, nullptr);
    row->tap();
    QTRY_VERIFY(BookLogic::find() != nullptr);
    EXPECT_EQ(BookLogic::find()->book.get().id, other.id);
}

// A catalog long enough that the first volume, listed last when newest come first, is out of
// view when it opens.
class SearchVolumeHitTest : public SearchPageTest
{
protected:
    void SetUp() override
    {
        SearchPageTest::SetUp();
        for (int i = 0; i < 40; ++i)
            (void)await(VolumeHelper::insert(QStringLiteral("卷%1").arg(i + 2), book.id, false));
        SettingUtils::isCatalogReverse().setValue(true);
    }
};

TEST_F(SearchVolumeHitTest, FromTheLibraryTheEditorOpensAndScrollsToTheVolumeSevenHundredMsLater)
{
    FakeClock clock;
    openWindow([] { return new QWidget; }, QSize(1000, 600));
    SearchPage *page = search(SearchPage::start(), QStringLiteral("雾起"));
    SearchHitRow *row = rowWith(page, QStringLiteral("雾起之卷"));
    ASSERT_NE(row, nullptr);
    row->tap();
    EditorPageDesktop *editor = nullptr;
    QTRY_VERIFY((editor = window->findChild<EditorPageDesktop *>()) != nullptr);
    QTRY_COMPARE(editor->catalogView()->catalogList()->rowModel()->rowCount(), 41);
    settle();
    ASSERT_FALSE(rowInView(editor, volume.id)) << "the volume must start out of view";

    clock.advance(200);
    settle();
    clock.advance(499);
    settle();
    EXPECT_FALSE(rowInView(editor, volume.id)) << "not before 200 + 500 ms";
    clock.advance(1);
    QTRY_VERIFY(rowInView(editor, volume.id));
}

TEST_F(SearchVolumeHitTest, InsideTheBookTheDialogClosesAndTheCatalogScrolls)
{
    openWindow([] { return new QWidget; }, QSize(1000, 600));
    EditorPageDesktop *editor = openEditor();
    ASSERT_NE(editor, nullptr);
    QTRY_COMPARE(editor->catalogView()->catalogList()->rowModel()->rowCount(), 41);
    settle();
    ASSERT_FALSE(rowInView(editor, volume.id));
    SearchPage *page =
        search(SearchPage::startWithBook(BookLogic::find()->book.get()), QStringLiteral("雾起"));
    SearchHitRow *row = rowWith(page, QStringLiteral("雾起之卷"));
    ASSERT_NE(row, nullptr);
    row->tap();
    settle();
    EXPECT_EQ(window->findChild<SearchPage *>(), nullptr);
    QTRY_VERIFY(rowInView(editor, volume.id));
}

TEST_F(SearchPageTest, MarkupInANameIsShownAsTyped)
{
    addArticle(QStringLiteral("<b>雾</b>人物表"), QStringLiteral("无"),
               ArticleHelper::relateType());
    openWindow([] { return new QWidget; });
    SearchPage *page = search(SearchPage::start(), QStringLiteral("人物表"));
    SearchHitRow *row = rowWith(page, QStringLiteral("<b>雾</b>人物表"));
    ASSERT_NE(row, nullptr);
    for (SearchKeyText *text : row->findChildren<SearchKeyText *>()) {
        if (text->text() != QStringLiteral("<b>雾</b>人物表"))
            continue;
        QString drawn;
        for (const SpanPiece &piece : text->pieces())
            drawn += piece.text;
        EXPECT_EQ(drawn, QStringLiteral("<b>雾</b>人物表")) << "every character is drawn, tags too";
    }
    for (QLabel *label : row->findChildren<QLabel *>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

// A cover stored as a palette PNG of one bit per pixel (red on the left, blue on the right)
// draws its colours in the book row, as the shelf draws them.
TEST_F(SearchPageTest, APaletteCoverDrawsItsColoursInTheBookRow)
{
    QImage mono(360, 480, QImage::Format_Mono);
    mono.setColorTable({qRgb(220, 30, 30), qRgb(30, 30, 220)});
    mono.fill(0);
    for (int y = 0; y < mono.height(); ++y) {
        for (int x = mono.width() / 2; x < mono.width(); ++x)
            mono.setPixel(x, y, 1);
    }
    QDir().mkpath(BookHelper::coverDir());
    const QString path = QDir(BookHelper::coverDir()).filePath(QStringLiteral("palette.png"));
    ASSERT_TRUE(mono.save(path, "PNG"));
    other.cover = path;
    ASSERT_TRUE(await(BookHelper::update(other, false)).has_value());
    openWindow([] { return new QWidget; });
    SearchPage *page = search(SearchPage::start(), QStringLiteral("雾城"));
    SearchBookCover *cover = page->findChild<SearchBookCover *>();
    ASSERT_NE(cover, nullptr);
    auto isRed = [](QColor c) {
        return c.red() > 180 && c.blue() < 80 && c.green() < 80;
    };
    auto isBlue = [](QColor c) {
        return c.blue() > 180 && c.red() < 80 && c.green() < 80;
    };
    QTRY_VERIFY(isRed(cover->grab().toImage().pixelColor(8, 28)));
    const QImage drawn = cover->grab().toImage();
    for (int y = 6; y < drawn.height() - 6; y += 7) {
        for (const int x : {6, 10, 14}) {
            EXPECT_TRUE(isRed(drawn.pixelColor(x, y))) << x << "," << y;
            EXPECT_TRUE(isBlue(drawn.pixelColor(drawn.width() - 1 - x, y))) << x << "," << y;
        }
    }
}
