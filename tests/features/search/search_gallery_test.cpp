// Renders the search dialog with its history and with a result, in the light and the dark
// palette, at the usual window size and at the narrowest one the window allows, and the editor
// window over its background, to <build>/gallery/*.png for anyone to look at.
#include "core/database/tb_history/history_utils.h"
#include "core/database/tb_volume/volume_helper.h"
#include "core/setting/setting_utils.h"
#include "features/editor/editor_page_desktop.h"
#include "features/editor/modules/bg/editor_bg.h"
#include "features/editor/tag_fixture.h"
#include "features/search/search_page.h"
#include "features/search/search_page_logic.h"
#include "features/search/search_result_view.h"
#include "widgets/dialog/navigator_utils.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

namespace {
QString galleryDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

class SearchGalleryTest : public TagFixture
{
protected:
    void SetUp() override
    {
        TagFixture::SetUp();
        const Volume volume =
            *await(VolumeHelper::insert(QStringLiteral("第一卷 雾起"), book.id, false));
        for (int i = 0; i < 6; ++i) {
            const Article a = *await(ArticleHelper::insert(
                ArticleHelper::chapterType(), QStringLiteral("第%1章 雾中来信").arg(i + 1), book.id,
                i < 4 ? volume.id : QString(), false));
            (void)await(ArticleHelper::updateText(
                a.id, QStringLiteral("天色未明，城外的雾一层层压下来，她把信折好放进袖中，"
                                     "又回头看了一眼那扇半开的窗。")));
        }
        addArticle(QStringLiteral("<b>雾</b>人物表"), QStringLiteral("雾城的人"),
                   ArticleHelper::relateType());
        for (const char *key :
             {"雾", "长夜将尽", "北方来信", "青灯", "山河故人", "一个很长的搜索词条"})
            HistoryUtils::add(QString::fromUtf8(key));
    }

    void theme(bool dark)
    {
        SettingUtils::themeMode().setValue(dark ? ThemeMode::dark : ThemeMode::light);
        settle();
    }
    void save(const QString &name)
    {
        settle();
        ASSERT_TRUE(
            window->grab().save(galleryDir() + QLatin1Char('/') + name + QStringLiteral(".png")));
    }
    static QString suffix(bool dark)
    {
        return dark ? QStringLiteral("_dark") : QStringLiteral("_light");
    }
};
} // namespace

TEST_F(SearchGalleryTest, HistoryAndResultInBothPalettesAndAtTheNarrowestWidth)
{
    openWindow([] { return new QWidget; }, {1050, 720});
    for (bool dark : {false, true}) {
        theme(dark);
        for (QSize size : {QSize(1050, 720), QSize(280, 400)}) {
            window->resize(size);
            SearchPage *page = SearchPage::start();
            save(QStringLiteral("search_history_%1").arg(size.width()) + suffix(dark));
            page->logic()->query.setText(QStringLiteral("雾"));
            QSignalSpy done(page->logic()->result.notifier(), &ObservableSignal::changed);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(page->field(), &enter);
            ASSERT_TRUE(done.wait(30000));
            ASSERT_EQ(page->resultView()->rows().size(), 8);
            save(QStringLiteral("search_result_%1").arg(size.width()) + suffix(dark));
            // One scroll bar, the body's own: the dialog around it never scrolls it away.
            for (QWidget *p = page->bodyScroll()->parentWidget(); p && p != page;
                 p = p->parentWidget())
                if (auto *area = qobject_cast<QAbstractScrollArea *>(p)) {
                    EXPECT_FALSE(area->verticalScrollBar()->isVisible()) << size.width();
                }
            page->closeDialog();
            settle();
        }
    }
    window->resize(1050, 720);
    theme(false);
    EditorPageDesktop::start(book);
    settle();
    auto *editor = window->findChild<EditorPageDesktop *>();
    ASSERT_NE(editor, nullptr);
    SearchPage::startWithBook(book);
    save(QStringLiteral("search_book_scope_light"));
}

TEST_F(SearchGalleryTest, TheEditorWindowStandsOnItsBackground)
{
    openWindow([] { return new QWidget; }, {1050, 720});
    for (bool dark : {false, true}) {
        theme(dark);
        EditorPageDesktop::start(book);
        settle();
        auto *editor = window->findChild<EditorPageDesktop *>();
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(editor->background(), nullptr);
        EXPECT_EQ(editor->background()->geometry(), editor->body()->rect());
        save(QStringLiteral("editor_window_bg") + suffix(dark));
        NavigatorUtils::close(editor);
        settle();
    }
}
