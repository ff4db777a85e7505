#include "features/reader/reader_page.h"

#include "core/enums/keyboard_state.h"
#include "core/font/font_utils.h"
#include "core/screen/keyboard_utils.h"
#include "core/utils/controller_registry.h"
#include "features/editor/modules/bg/editor_bg_composer.h"
#include "features/editor/modules/theme/editor_theme_utils.h"
#include "features/reader/reader_assets.h"
#include "features/reader/reader_logic.h"
#include "features/reader/widgets/reader_function_view.h"
#include "features/reader/widgets/reader_page_item.h"
#include "features/reader/widgets/reader_page_view.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/qv_page.h"
#include "widgets/qv_stack.h"
#include "widgets/qv_theme/qv_base_theme.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>
#include <chrono>
#include <qcoro/qcorotimer.h>

namespace {

// The editor's background of one brightness, without its effect: a colour, or a picture
// stretched over the page.
void paintEditorBackground(QPainter &painter, const QRect &rect, bool dark)
{
    const QString value = EditorThemeUtils::getEditorBg(dark);
    if (const std::optional<QRgb> colour = EditorThemeUtils::bgColor(value)) {
        painter.fillRect(rect, QColor::fromRgba(*colour));
        return;
    }
    static QHash<QString, QImage> pictures;
    auto it = pictures.find(value);
    if (it == pictures.end())
        it = pictures.insert(value, EditorBgComposer::decode(value));
    if (it->isNull())
        painter.fillRect(rect, dark ? QColor(0xFF1A1A1C) : QColor(Qt::white));
    else
        painter.drawImage(QRectF(rect), *it);
}

} // namespace

ReaderPage::ReaderPage(const Article &article, QWidget *parent)
    : QWidget(parent)
{
    ReaderAssets::ensureLoaded();
    setObjectName(QStringLiteral("ReaderPage"));
    QvThemeUtils::setOverride(this, QvDarkTheme());
    m_logic = ControllerRegistry::put(std::make_unique<ReaderLogic>(article));

    auto *body = new QvStack;
    m_body = body;
    m_pageView = new ReaderPageView(
        m_logic->pageController,
        [this](int index, QWidget *parent) -> QWidget * {
            return new ReaderPageItem(m_logic->pages.get().value(index), m_look, parent);
        },
        m_body);
    m_functionView = new ReaderFunctionView(
        *m_logic, [this] { close(); }, m_body);
    body->addChild(m_pageView);
    body->addChild(m_functionView);
    m_functionView->hide();

    QvPage::Options options;
    options.noBottomFiller = true;
    options.resizeForKeyboard = false;
    options.barController = m_logic->sysBarController;
    m_frame = new QvPage(m_body, options, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);

    rebuildLook();
    connect(m_pageView, &ReaderPageView::tapped, this, &ReaderPage::onTapped);
    m_logic->pages.watch(this, [this] {
        rebuildLook();
        m_pageView->setPageCount(int(m_logic->pages.get().size()));
    });
    connect(m_logic, &ReaderLogic::lookChanged, this, [this] {
        rebuildLook();
        for (int i = 0; i < m_pageView->pageCount(); ++i) {
            if (ReaderPageItem *shown = item(i))
                shown->setLook(m_look);
        }
    });
    m_logic->functionViewVisible.watch(this, [this] {
        m_functionView->setVisible(m_logic->functionViewVisible.get());
        m_functionView->raise();
    });
    m_pageView->setPageCount(int(m_logic->pages.get().size()));
}

ReaderPage::~ReaderPage()
{
    ControllerRegistry::dispose<ReaderLogic>();
}

QCoro::Task<> ReaderPage::start(Article article)
{
    if (KeyboardUtils::isShow()) {
        const bool external =
            KeyboardUtils::state().get() == KeyboardState::showIpadExternalKeyboard;
        co_await QCoro::sleepFor(std::chrono::milliseconds(external ? 800 : 350));
    } else if (QWidget *focused = QApplication::focusWidget()) {
        focused->clearFocus();
    }
    NavigatorUtils::pushPage(new ReaderPage(article));
}

ReaderPageItem *ReaderPage::item(int index) const
{
    return static_cast<ReaderPageItem *>(m_pageView->item(index));
}

void ReaderPage::close()
{
    NavigatorUtils::close(this);
}

void ReaderPage::rebuildLook()
{
    auto look = std::make_shared<ReaderPageLook>();
    look->textStyle = m_logic->textStyle();
    look->background = m_logic->getBackground();
    look->readerFontSize = m_logic->fontSize();
    look->titleFamily = FontSettingUtils::editorFontFamily().get();
    look->textAreaHeight = m_logic->cutArea().height();
    look->paintEditorBg = &paintEditorBackground;
    m_look = std::move(look);
}

void ReaderPage::onTapped(int index, QPoint pos)
{
    ReaderPageItem *tapped = item(index);
    if (tapped && tapped->headerGroupRect().contains(pos)) {
        close();
        return;
    }
    m_logic->showFunctionView();
}
