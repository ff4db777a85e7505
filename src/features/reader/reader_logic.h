#pragma once

#include "core/database/tb_article/article.h"
#include "core/database/tb_book/qv_node.h"
#include "core/utils/controller_registry.h"
#include "core/utils/observable.h"
#include "features/book/catalog/catalog_reader.h"
#include "features/reader/reader_colors.h"
#include "features/reader/reader_page_bean.h"
#include "features/reader/reader_text_style.h"
#include "features/reader/widgets/reader_page_controller.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QSizeF>
#include <memory>
#include <optional>

class BookLogic;
class ClockTimer;
class SysBarController;

using ReaderPagePtr = std::shared_ptr<const ReaderPageBean>;

// The controller of an open reader: the pages of the shown article together with those of the
// articles before and after it in catalog order (so that reading flows on), rebuilt around the
// article shown whenever the reader comes to rest on the first or last page of the list. It
// writes nothing but the reader's own settings. Registered while its reader page is open; the
// catalog's reader scene finds it as its CatalogReader.
class ReaderLogic final : public Controller, public CatalogReader
{
    Q_OBJECT
public:
    explicit ReaderLogic(const Article &article, QObject *parent = nullptr);
    ~ReaderLogic() override;

    // The page's layout (logical pixels).
    static constexpr int kSideInset = 20;
    static constexpr int kHeaderHeight = 30;
    static constexpr int kFooterHeight = 30;
    // The desktop keeps its orientation while the window is resized: the pages are cut again
    // once a resize has rested this long.
    static constexpr qint64 kResizeRestMs = 200;
    static constexpr qint64 kFunctionViewDelayMs = 30;

    // The open book's controller, found when the reader is made (null without an open book).
    QPointer<BookLogic> bookLogic;
    // The article the reader was opened on.
    const Article article;
    ReaderPageController pageController;
    // The page controller's position (fractional while a page is being turned).
    Observable<qreal> pagePosition{0};
    Observable<QList<ReaderPagePtr>> pages;
    Observable<bool> functionViewVisible{false};
    Observable<bool> settingPanelVisible{false};
    std::shared_ptr<SysBarController> sysBarController;

    void onInit() override;
    void onClose() override;

    // Shows article: its pages with its neighbours', then (after the next frame) its first
    // page. With reuse, pages already in the list are taken over instead of cut again.
    QCoro::Task<> openArticle(Article article, bool reuse) override;
    // The pages of one article: none when it is gone; with reuse those already in the list.
    QCoro::Task<QList<ReaderPagePtr>> loadArticle(QString id, bool reuse);
    // Opens the article being read again with everything cut anew (settings changed).
    QCoro::Task<> reOpenArticle();
    // The rebuild when the position rests on the first or last page of the list.
    QCoro::Task<> checkPageChange(int index);

    std::optional<Article> curArticle() const override;
    ObservableSignal *curArticleNotifier() const override;

    // The open book's articles in reading order: the catalog (every volume's chapters, open or
    // not, then the chapters outside volumes), then the related notes.
    QList<SimpleArticle> getAllArticles() const;
    static QList<SimpleArticle> catalogArticles(const QList<QvNode> &catalog,
                                                const QList<QvNode> &relate);

    // readerFontSize, unscaled; readerRowSpacing / 25 + 1.
    double fontSize() const;
    double lineHeight() const;
    // The style the pages are measured and painted in.
    ReaderTextStyle textStyle() const;
    QColor getFontColor() const;
    ReaderBackground getBackground() const;
    // The text area of a page in the window as it is now, and the one the pages were cut for.
    QSizeF pageArea() const;
    QSizeF cutArea() const { return m_cutArea; }

    void showFunctionView();
    void closeFunctionView();
    void openReaderCatalogDialog();

    // The function panel's settings. A size or spacing change is stored at once; the end of
    // its drag cuts the pages again.
    void setReaderFontSize(double size);
    void setReaderRowSpacing(double spacing);
    void setReaderStyle(ReaderStyle style);
    void toggleReaderDarkMode();

Q_SIGNALS:
    // The colours or background changed: pages redraw, nothing is cut again.
    void lookChanged();

private:
    bool isLive() const { return !m_closed; }
    void onPageChanged(qreal page);
    void onScreenSizeChanged();
    void jumpToArticle(const QString &articleId, int fallback);
    void updateCurArticle();
    QString bookName() const;

    bool m_closed = false;
    // Each rebuild of the list counts up; a rebuild that finds another started after it gives way.
    quint64 m_generation = 0;
    QSizeF m_cutArea;
    bool m_landscape = false;
    std::unique_ptr<ClockTimer> m_resizeRest;
    std::unique_ptr<ClockTimer> m_functionViewDelay;
    Observable<QString> m_curArticleId;
};
