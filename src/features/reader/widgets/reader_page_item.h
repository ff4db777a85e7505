#pragma once

#include "features/reader/reader_colors.h"
#include "features/reader/reader_page_bean.h"
#include "features/reader/reader_text_style.h"

#include <QPixmap>
#include <QWidget>
#include <functional>
#include <memory>

class ReaderClock;
class ReaderTextPainter;

// Everything a reader page is drawn with, from the reader's settings.
struct ReaderPageLook
{
    // The text's style; its colour is the font colour of the page chrome too.
    ReaderTextStyle textStyle;
    ReaderBackground background;
    // The setting readerFontSize: the title block is 5 times, its text 1.25 times as high.
    qreal readerFontSize = 17;
    QString titleFamily;
    // The height of the text area the pages were cut for (the first page gives the title
    // block its part of it).
    qreal textAreaHeight = 0;
    // Paints the editor's own background (style editor).
    std::function<void(QPainter &, const QRect &, bool dark)> paintEditorBg;
};

// One reader page, from back to front: the background; a column inset 20 left and right with
// a 10 spacer, the 30-high header (back arrow and the book's name on an article's first page,
// the article's name on the others), the title block on the first page only, the text, the
// 30-high footer with "index+1/total" and the clock, and an 8 spacer. Drawn once into a
// picture and shown from it, so that turning a page only moves pictures.
class ReaderPageItem final : public QWidget
{
    Q_OBJECT
public:
    ReaderPageItem(std::shared_ptr<const ReaderPageBean> bean,
                   std::shared_ptr<const ReaderPageLook> look, QWidget *parent = nullptr);
    ~ReaderPageItem() override;

    static constexpr int kInset = 20;
    static constexpr int kTopSpacer = 10;
    static constexpr int kHeaderHeight = 30;
    static constexpr int kFooterHeight = 30;
    static constexpr int kBottomSpacer = 8;

    const ReaderPageBean &bean() const { return *m_bean; }
    void setLook(std::shared_ptr<const ReaderPageLook> look);

    // The tappable back group of the header (arrow and name).
    QRect headerGroupRect() const;
    // Where the text is painted and how far down it may reach.
    QRectF textRect() const;
    QString headerText() const;
    QString pageNumberText() const;
    ReaderClock *clock() const { return m_clock; }

    // Paints the page (without the clock) as it is shown; for the picture and for tests.
    void render(QPainter &painter);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void paintBackground(QPainter &painter);
    void paintHeader(QPainter &painter);
    void paintTitle(QPainter &painter);
    void paintFooter(QPainter &painter);
    QFont sizedFont(qreal px, int weight = QFont::Normal, const QString &family = {}) const;
    void placeClock();

    std::shared_ptr<const ReaderPageBean> m_bean;
    std::shared_ptr<const ReaderPageLook> m_look;
    ReaderClock *m_clock;
    QPixmap m_picture;
};
