#include "features/search/search_hit_row.h"

#include "core/utils/string_utils.h"
#include "features/search/search_book_cover.h"
#include "features/search/search_key_text.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {
QvText *plainLine(const QString &text)
{
    auto *line = new QvText(text);
    line->setFontSize(14);
    line->setColorRole(&QvBaseTheme::text99);
    line->setMaxLines(1);
    line->setElide(true);
    return line;
}

QVBoxLayout *lines(const QList<QWidget *> &widgets)
{
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    for (QWidget *widget : widgets)
        column->addWidget(widget);
    return column;
}
} // namespace

SearchHitRow::SearchHitRow(std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

QString SearchHitRow::placeOf(const QString &bookName, const QString &volumeName)
{
    return QStringLiteral("《") + StringUtils::isolated(bookName) + QStringLiteral("》") +
           StringUtils::isolated(volumeName);
}

SearchHitRow *SearchHitRow::book(const Book &book, const QString &key, std::function<void()> onTap)
{
    auto *row = new SearchHitRow(std::move(onTap));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(12);
    layout->addWidget(new SearchBookCover(book.cover));
    auto *author = new SearchKeyText(StringUtils::isolated(book.author), key, 14);
    author->setColorRole(&QvBaseTheme::text99);
    layout->addLayout(lines({new SearchKeyText(StringUtils::isolated(book.name), key, 15), author}),
                      1);
    return row;
}

SearchHitRow *SearchHitRow::volume(const VolumeSearchResult &hit, const QString &key,
                                   std::function<void()> onTap)
{
    auto *row = new SearchHitRow(std::move(onTap));
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(4);
    layout->addWidget(new SearchKeyText(StringUtils::isolated(hit.volume.name), key, 15, true));
    layout->addWidget(plainLine(placeOf(hit.bookName)));
    return row;
}

SearchHitRow *SearchHitRow::article(const ArticleSearchResult &hit, const QString &key,
                                    std::function<void()> onTap)
{
    auto *row = new SearchHitRow(std::move(onTap));
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(4);
    layout->addWidget(new SearchKeyText(StringUtils::isolated(hit.articleName), key, 15, true));
    auto *snippet = new SearchKeyText(hit.snippet, key, 14);
    snippet->setColorRole(&QvBaseTheme::text66);
    layout->addWidget(snippet);
    layout->addWidget(plainLine(placeOf(hit.bookName, hit.volumeName)));
    return row;
}

void SearchHitRow::tap()
{
    if (m_onTap)
        m_onTap();
}

void SearchHitRow::paintEvent(QPaintEvent *)
{
    if (!m_hovered && !m_pressed)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QvBaseTheme colours = QvThemeUtils::getColors(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_pressed ? colours.pressedEE : colours.hoverF4);
    painter.drawRoundedRect(QRectF(rect()), 6, 6);
}

void SearchHitRow::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_hovered = true;
    update();
}

void SearchHitRow::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hovered = false;
    m_pressed = false;
    update();
}

void SearchHitRow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    update();
}

void SearchHitRow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return QWidget::mouseReleaseEvent(event);
    m_pressed = false;
    update();
    if (rect().contains(event->position().toPoint()))
        tap();
}
