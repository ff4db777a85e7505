#include "features/reader/reader_logic.h"

#include "core/database/tb_article/article_helper.h"
#include "core/extensions/num_unit_extension.h"
#include "core/font/font_utils.h"
#include "core/screen/bar_utils.h"
#include "core/setting/setting_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/clock.h"
#include "core/utils/coro_guard.h"
#include "core/utils/screen_utils.h"
#include "features/book/book_logic.h"
#include "features/book/catalog/catalog_logic.h"
#include "features/reader/reader_utils.h"
#include "widgets/qv_theme/qv_theme_utils.h"
#include "widgets/sys_bar_controller.h"

#include <QTimer>
#include <chrono>
#include <cmath>
#include <qcoro/qcorotimer.h>

namespace {

int indexOfArticle(const QList<SimpleArticle> &list, const QString &id)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].id == id)
            return i;
    }
    return -1;
}

QList<ReaderPagePtr> pagesOf(const QList<ReaderPagePtr> &pages, const QString &articleId)
{
    QList<ReaderPagePtr> found;
    for (const ReaderPagePtr &page : pages) {
        if (page->article.id == articleId)
            found.append(page);
    }
    return found;
}

bool isLandscape(QSizeF size)
{
    return size.width() > size.height();
}

} // namespace

ReaderLogic::ReaderLogic(const Article &article, QObject *parent)
    : Controller(parent)
    , bookLogic(BookLogic::find())
    , article(article)
    , sysBarController(std::make_shared<SysBarController>(true))
{}

ReaderLogic::~ReaderLogic() = default;

void ReaderLogic::onInit()
{
    m_landscape = isLandscape(ScreenUtils::getScreenSize());
    ScreenUtils::screenSize().watch(this, [this] { onScreenSizeChanged(); });
    connect(&pageController, &ReaderPageController::pageChanged, this, &ReaderLogic::onPageChanged);
    pages.watch(this, [this] { updateCurArticle(); });
    const auto restyle = [this] {
        Q_EMIT lookChanged();
    };
    SettingUtils::readerStyle().observable().watch(this, restyle);
    SettingUtils::isReaderDarkMode().observable().watch(this, restyle);
    QvThemeUtils::appTheme().watch(this, restyle);
    unawaited(openArticle(article, false));
}

void ReaderLogic::onClose()
{
    m_closed = true;
    m_resizeRest.reset();
    m_functionViewDelay.reset();
    disconnect(&pageController, nullptr, this, nullptr);
    ScreenUtils::screenSize().notifier()->disconnect(this);
}

void ReaderLogic::onPageChanged(qreal page)
{
    pagePosition.set(page);
    updateCurArticle();
    if (page == std::floor(page))
        unawaited(checkPageChange(int(page)));
}

void ReaderLogic::onScreenSizeChanged()
{
    // Only once the window has rested: a drag of its edge would otherwise cut every frame.
    m_resizeRest = Clock::current().start(kResizeRestMs, false, this, [this] {
        m_resizeRest.reset();
        const bool landscape = isLandscape(ScreenUtils::getScreenSize());
        if (landscape != m_landscape) {
            m_landscape = landscape;
            closeFunctionView();
        }
        if (pageArea() != m_cutArea)
            unawaited(reOpenArticle());
    });
}

QString ReaderLogic::bookName() const
{
    return bookLogic ? bookLogic->book.get().name : QString();
}

QList<SimpleArticle> ReaderLogic::catalogArticles(const QList<QvNode> &catalog,
                                                  const QList<QvNode> &relate)
{
    QList<SimpleArticle> list;
    const auto add = [&list](const QvNode &node) {
        if (const SimpleArticle *article = node.article())
            list.append(*article);
    };
    for (const QvNode &node : catalog) {
        if (node.isFolder) {
            for (const QvNode &child : node.children)
                add(child);
        } else {
            add(node);
        }
    }
    for (const QvNode &node : relate)
        add(node);
    return list;
}

QList<SimpleArticle> ReaderLogic::getAllArticles() const
{
    if (!bookLogic)
        return {};
    return catalogArticles(bookLogic->catalogNodes.get(), bookLogic->relateNodes.get());
}

double ReaderLogic::fontSize() const
{
    return SettingUtils::readerFontSize().getValue();
}

double ReaderLogic::lineHeight() const
{
    return SettingUtils::readerRowSpacing().getValue() / 25.0 + 1;
}

QColor ReaderLogic::getFontColor() const
{
    return ReaderColors::fontColor(
        SettingUtils::isReaderDarkMode().getValue(), SettingUtils::readerStyle().getValue(),
        QvThemeUtils::appTheme().get().isDark,
        QColor::fromRgba(quint32(SettingUtils::editorFontColor().getValue())),
        QColor::fromRgba(quint32(SettingUtils::editorFontColorDark().getValue())));
}

ReaderBackground ReaderLogic::getBackground() const
{
    return ReaderColors::background(SettingUtils::isReaderDarkMode().getValue(),
                                    SettingUtils::readerStyle().getValue(),
                                    QvThemeUtils::appTheme().get().isDark);
}

ReaderTextStyle ReaderLogic::textStyle() const
{
    ReaderTextStyle style;
    style.colour = getFontColor();
    style.fontSize = NumUnitExtension::autoSize(fontSize());
    style.lineHeight = lineHeight();
    const QString defaultFamily = FontSettingUtils::defaultFontFamily().get();
    const QString editorFamily = FontSettingUtils::editorFontFamily().get();
    style.family = editorFamily.isEmpty() ? defaultFamily : editorFamily;
    style.fallbackFamily = defaultFamily;
    style.weight =
        applyQvFontWeight(QvTextWeightStyle{style.colour, style.fontSize, QFont::Normal, {}, 0},
                          SettingUtils::qvFontWeight().getValue());
    // A blur of a fraction of a pixel only shaves the strokes: drawn as the next lighter weight.
    if (style.weight.innerBlurSigma > 0)
        style.weight.weight = QFont::Weight(qMax(100, int(style.weight.weight) - 50));
    return style;
}

QSizeF ReaderLogic::pageArea() const
{
    return ReaderUtils::pageArea(ScreenUtils::getScreenSize(), BarUtils::getNavBarHeightSmall(),
                                 fontSize(), lineHeight());
}

QCoro::Task<QList<ReaderPagePtr>> ReaderLogic::loadArticle(QString id, bool reuse)
{
    const CoroGuard alive(this);
    const std::optional<Article> stored = co_await ArticleHelper::queryById(id);
    if (!alive || !isLive() || !stored)
        co_return {};
    if (reuse) {
        const QList<ReaderPagePtr> taken = pagesOf(pages.get(), id);
        if (!taken.isEmpty())
            co_return taken;
    }
    Book book;
    book.name = bookName();
    const QSizeF area = pageArea();
    m_cutArea = area;
    QList<ReaderPagePtr> cut;
    for (ReaderPageBean &bean :
         ReaderUtils::splitReaderPageBeans(book, *stored, textStyle(), area, fontSize() * 5))
        cut.append(std::make_shared<const ReaderPageBean>(std::move(bean)));
    co_return cut;
}

QCoro::Task<> ReaderLogic::openArticle(Article opened, bool reuse)
{
    const CoroGuard alive(this);
    const quint64 generation = ++m_generation;
    const QList<SimpleArticle> list = getAllArticles();
    const int a = indexOfArticle(list, opened.id);
    QList<ReaderPagePtr> previous;
    if (a >= 1)
        previous = co_await loadArticle(list[a - 1].id, reuse);
    if (!alive || !isLive())
        co_return;
    const QList<ReaderPagePtr> current = co_await loadArticle(opened.id, reuse);
    if (!alive || !isLive())
        co_return;
    QList<ReaderPagePtr> next;
    // An article the catalog does not hold is shown alone.
    if (a >= 0 && a < list.size() - 1)
        next = co_await loadArticle(list[a + 1].id, reuse);
    if (!alive || !isLive() || generation != m_generation)
        co_return;
    pages.set(previous + current + next);
    // The page view builds the new list first.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!alive || !isLive() || generation != m_generation)
        co_return;
    jumpToArticle(opened.id, int(previous.size()));
}

void ReaderLogic::jumpToArticle(const QString &articleId, int fallback)
{
    const QList<ReaderPagePtr> &list = pages.get();
    for (int i = 0; i < list.size(); ++i) {
        if (list[i]->article.id == articleId) {
            pageController.jumpToPage(i);
            return;
        }
    }
    // The article itself is gone: show what followed it, else what came before.
    pageController.jumpToPage(qBound(0, fallback, qMax(0, int(list.size()) - 1)));
}

QCoro::Task<> ReaderLogic::reOpenArticle()
{
    const std::optional<Article> shown = curArticle();
    co_await openArticle(shown.value_or(article), false);
}

QCoro::Task<> ReaderLogic::checkPageChange(int index)
{
    const QList<ReaderPagePtr> before = pages.get();
    if (before.isEmpty() || (index != 0 && index != before.size() - 1))
        co_return;
    const CoroGuard alive(this);
    const quint64 generation = ++m_generation;
    const ReaderPagePtr bean = before.value(index);
    if (!bean)
        co_return;
    const QList<SimpleArticle> list = getAllArticles();
    const int b = indexOfArticle(list, bean->article.id);
    QList<ReaderPagePtr> previous;
    if (b >= 1)
        previous = co_await loadArticle(list[b - 1].id, true);
    if (!alive || !isLive() || generation != m_generation)
        co_return;
    QList<ReaderPagePtr> rebuilt = previous + pagesOf(pages.get(), bean->article.id);
    if (b >= 0 && b < list.size() - 1) {
        const QList<ReaderPagePtr> next = co_await loadArticle(list[b + 1].id, true);
        if (!alive || !isLive() || generation != m_generation)
            co_return;
        rebuilt += next;
    }
    pages.set(rebuilt);
    pageController.jumpToPage(int(rebuilt.indexOf(bean)));
}

std::optional<Article> ReaderLogic::curArticle() const
{
    const QList<ReaderPagePtr> &list = pages.get();
    if (list.isEmpty())
        return std::nullopt;
    const int index = qBound(0, int(std::floor(pagePosition.get())), int(list.size()) - 1);
    return list[index]->article;
}

ObservableSignal *ReaderLogic::curArticleNotifier() const
{
    return m_curArticleId.notifier();
}

void ReaderLogic::updateCurArticle()
{
    const std::optional<Article> shown = curArticle();
    m_curArticleId.set(shown ? shown->id : QString());
}

void ReaderLogic::showFunctionView()
{
    unawaited(sysBarController->setFullScreen(false));
    m_functionViewDelay = Clock::current().start(kFunctionViewDelayMs, false, this, [this] {
        m_functionViewDelay.reset();
        functionViewVisible.set(true);
        settingPanelVisible.set(false);
    });
}

void ReaderLogic::closeFunctionView()
{
    m_functionViewDelay.reset();
    unawaited(sysBarController->setFullScreen(true));
    functionViewVisible.set(false);
    settingPanelVisible.set(false);
}

void ReaderLogic::openReaderCatalogDialog()
{
    if (bookLogic)
        bookLogic->readerCatalogLogic().showDialog();
    closeFunctionView();
}

void ReaderLogic::setReaderFontSize(double size)
{
    SettingUtils::readerFontSize().setValue(size);
}

void ReaderLogic::setReaderRowSpacing(double spacing)
{
    SettingUtils::readerRowSpacing().setValue(qint64(spacing));
}

void ReaderLogic::setReaderStyle(ReaderStyle style)
{
    SettingUtils::readerStyle().setValue(style);
}

void ReaderLogic::toggleReaderDarkMode()
{
    SettingUtils::isReaderDarkMode().setValue(!SettingUtils::isReaderDarkMode().getValue());
}
