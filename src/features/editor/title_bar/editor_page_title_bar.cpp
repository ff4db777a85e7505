#include "features/editor/title_bar/editor_page_title_bar.h"

#include "core/database/tb_article/article_helper.h"
#include "core/setting/setting_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/coro_guard.h"
#include "core/utils/toast_utils.h"
#include "features/book/book_logic.h"
#include "features/book/catalog/catalog_logic.h"
#include "features/book/live_record.h"
#include "features/editor/modules/theme/editor_theme_utils.h"
#include "features/editor/modules/words_setting/words_setting_dialog.h"
#include "features/editor/more_dialog/editor_more_dialog.h"
#include "features/editor/page_assets/editor_page_assets.h"
#include "features/editor/tag_page/tag_logic.h"
#include "features/editor/title_bar/editor_page_title_icon.h"
#include "features/reader/reader_page.h"
#include "features/sync/qv_title_bar_sync_menu.h"
#include "widgets/qv_dialog/qv_dialog_assets.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace {
const QString kNoArticle = QStringLiteral("未打开文章");
const QString kArticleGone = QStringLiteral("文章不存在");
} // namespace

EditorPageTitleBar::EditorPageTitleBar(BookLogic *bookLogic, std::function<void()> onBack,
                                       QWidget *parent)
    : QWidget(parent)
    , m_bookLogic(bookLogic)
    , m_onBack(std::move(onBack))
    , m_row(new QHBoxLayout(this))
{
    EditorPageAssets::ensureLoaded();
    QvDialogAssets::ensureLoaded();
    setObjectName(QStringLiteral("editorPageTitleBar"));
    setFixedHeight(kHeight);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    auto again = [this] {
        rebuild();
    };
    SettingUtils::showEditorSyncButton().observable().watch(this, again);
    SettingUtils::editorLayoutTransparentTitleBar().observable().watch(this, again);
    connect(QvThemeUtils::changed(), &ObservableSignal::changed, this, again);
    EditorThemeUtils::watch(this, again);
    if (m_bookLogic)
        m_bookLogic->workspace().curTagLogic.watch(this, [this] { watchCurrentTab(); });
    rebuild();
    watchCurrentTab();
}

const QStringList &EditorPageTitleBar::iconPaths()
{
    static const QStringList paths{
        QStringLiteral("assets/icons/ic_common_reader.png"),
        QStringLiteral("assets/icons/ic_common_compose.png"),
        QStringLiteral("assets/icons/ic_common_undo.png"),
        QStringLiteral("assets/icons/ic_common_redo.png"),
        QStringLiteral("assets/svgs/editor_catalog.svg"),
        QStringLiteral("assets/icons/ic_common_more_vertical.png"),
    };
    return paths;
}

QColor EditorPageTitleBar::contentColor(bool transparent, QRgb editorTextColour,
                                        const QColor &titleBarText)
{
    return transparent ? QColor::fromRgba(editorTextColour) : titleBarText;
}

bool EditorPageTitleBar::isTransparent() const
{
    return SettingUtils::editorLayoutTransparentTitleBar().getValue();
}

QColor EditorPageTitleBar::contentColor() const
{
    return contentColor(isTransparent(), EditorThemeUtils::getEditorFontColor(),
                        QvThemeUtils::getColors(this).titleBarText);
}

void EditorPageTitleBar::rebuild()
{
    while (QLayoutItem *item = m_row->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    m_icons.clear();
    const QColor colour = contentColor();

    auto *back = new EditorPageTitleIcon(QStringLiteral("assets/icons/ic_common_back.png"), kHeight,
                                         colour, [this] {
                                             if (m_onBack)
                                                 m_onBack();
                                         });
    back->setObjectName(QStringLiteral("editorPageBack"));
    back->layout()->setContentsMargins(kBackInset, kBackInset, kBackInset, kBackInset);
    m_back = back;
    m_row->addWidget(m_back);
    m_row->addStretch(1);

    m_words = new QvText;
    m_words->setObjectName(QStringLiteral("editorPageWords"));
    m_words->setFontSize(13.5);
    m_words->setLetterSpacing(0.1);
    m_words->setColor(colour);
    m_words->setMaxLines(1);
    m_words->setTextAlign(Qt::AlignCenter);
    m_words->setBoxHeight(kHeight);
    m_words->setBoxPadding(QMarginsF(2, 0, 2, 0));
    m_words->setBoxAlignment(Qt::AlignCenter);
    m_words->setOnTap([this] { tapWords(); });
    m_row->addWidget(m_words);

    const bool syncShown = SettingUtils::showEditorSyncButton().getValue();
    m_sync = nullptr;
    if (syncShown) {
        m_sync = new QvTitleBarSyncMenu(colour);
        m_row->addWidget(m_sync, 0, Qt::AlignVCenter);
    }

    const QList<std::function<void()>> actions{
        [this] { unawaited(openReader()); },
        [this] { withTab([](TagLogic *tab) { tab->smartCompose(); }); },
        [this] { withTab([](TagLogic *tab) { tab->undo(); }); },
        [this] { withTab([](TagLogic *tab) { tab->redo(); }); },
        [this] {
            if (m_bookLogic)
                m_bookLogic->editorCatalogLogic().showDialog();
        },
        [this] {
            if (m_bookLogic)
                unawaited((new EditorMoreDialog(&m_bookLogic->workspace()))->show());
        },
    };
    const int width = iconWidth(syncShown);
    for (int i = 0; i < iconPaths().size(); ++i) {
        auto *icon = new EditorPageTitleIcon(iconPaths()[i], width, colour, actions[i]);
        m_icons << icon;
        m_row->addWidget(icon);
    }
    refreshWords();
    update();
}

void EditorPageTitleBar::watchCurrentTab()
{
    for (const QMetaObject::Connection &c : std::as_const(m_tabConnections))
        disconnect(c);
    m_tabConnections.clear();
    if (TagLogic *tab = m_bookLogic ? m_bookLogic->workspace().curTagLogic.get() : nullptr) {
        m_tabConnections << tab->selectWordsBean.watch(this, [this] { refreshWords(); })
                         << tab->article.watch(this, [this] { refreshWords(); });
    }
    refreshWords();
}

void EditorPageTitleBar::refreshWords()
{
    TagLogic *tab = m_bookLogic ? m_bookLogic->workspace().curTagLogic.get() : nullptr;
    if (m_words)
        m_words->setText(tab ? tab->getWordsNumShow() : QString());
}

void EditorPageTitleBar::withTab(const std::function<void(TagLogic *)> &action)
{
    TagLogic *tab = m_bookLogic ? m_bookLogic->workspace().curTagLogic.get() : nullptr;
    if (!tab) {
        ToastUtils::show(kNoArticle);
        return;
    }
    action(tab);
}

void EditorPageTitleBar::tapWords()
{
    withTab([](TagLogic *tab) { unawaited((new WordsSettingDialog(tab->article.get()))->show()); });
}

QCoro::Task<> EditorPageTitleBar::openReader()
{
    TagLogic *tab = m_bookLogic ? m_bookLogic->workspace().curTagLogic.get() : nullptr;
    if (!tab) {
        ToastUtils::show(kNoArticle);
        co_return;
    }
    const QString articleId = tab->articleId();
    // Read again: the chapter may have gone since its tab opened; a tombstone counts as gone.
    const std::optional<Article> article =
        LiveRecord::live(co_await ArticleHelper::queryById(articleId));
    if (!article) {
        ToastUtils::show(kArticleGone);
        co_return;
    }
    co_await ReaderPage::start(*article);
}

void EditorPageTitleBar::paintEvent(QPaintEvent *)
{
    if (isTransparent())
        return;
    QPainter(this).fillRect(rect(), QvThemeUtils::getColors(this).theme);
}

void EditorPageTitleBar::mousePressEvent(QMouseEvent *event)
{
    // A tap on the bar's own background does nothing, and does not reach the page below.
    event->accept();
}

void EditorPageTitleBar::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}
