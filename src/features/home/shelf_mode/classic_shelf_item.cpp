#include "features/home/shelf_mode/classic_shelf_item.h"

#include "core/extensions/num_unit_extension.h"
#include "core/utils/string_utils.h"
#include "features/home/covers/group_cover.h"
#include "features/home/covers/normal_book_cover.h"
#include "features/home/popups/book_context_menu.h"
#include "features/home/popups/group_context_menu.h"
#include "features/home/shelf_mode/shelf_actions.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QPainter>

using NumUnitExtension::autoSize;

namespace {
// The card behind a book: card colour, a 0.5 border in the divider colour, radius 4; with a
// line 30 above its bottom edge while it shows the text cover.
class ClassicCard final : public QWidget
{
public:
    bool textCover = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QvBaseTheme colours = QvThemeUtils::getColors(this);
        painter.setPen(QPen(colours.dividerF4, 0.5));
        painter.setBrush(colours.cardFF);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), 4, 4);
        if (textCover) {
            const qreal y = height() - 30;
            painter.drawLine(QPointF(0, y), QPointF(width(), y));
        }
    }
};
} // namespace

ClassicShelfItem::ClassicShelfItem(ShelfItem item, QWidget *parent)
    : ShelfCell(std::move(item), parent)
{
    const QSize cardSize = NormalBookCover::coverSize(autoSize(1)).toSize();
    if (const Book *book = std::get_if<Book>(&this->item())) {
        m_card = new ClassicCard;
        m_card->setParent(this);
        m_card->setFixedSize(cardSize);
        m_name = new QvText(QString(), m_card);
        m_name->setFontSize(autoSize(14.5));
        m_name->setColorRole(&QvBaseTheme::theme);
        m_name->setLineHeight(1.25);
        m_name->setMaxLines(2);
        m_name->setElide(true);
        m_name->setTextAlign(Qt::AlignCenter);
        m_author = new QvText(QString(), m_card);
        m_author->setFontSize(autoSize(12));
        m_author->setColorRole(&QvBaseTheme::text99);
        m_author->setMaxLines(1);
        m_author->setElide(true);
        m_author->setTextAlign(Qt::AlignCenter);
        NormalBookCover::Options options;
        options.scale = autoSize(1);
        options.showMore = true;
        options.allowShadow = false;
        options.defaultImage = false;
        options.hoverCounts = true;
        auto *cover = new NormalBookCover(*book, options, m_card);
        cover->onMore = [this](QPoint at) {
            BookContextMenu::show(this, at, std::get<Book>(this->item()));
        };
        m_cover = cover;
        for (QWidget *label : {static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_author)})
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
    } else {
        m_card = new QWidget(this);
        m_card->setFixedSize(cardSize);
        auto *cover =
            new GroupCover(std::get<Group>(this->item()), autoSize(1), true, true, m_card);
        cover->onMore = [this](QPoint at) {
            GroupContextMenu::show(this, at, std::get<Group>(this->item()));
        };
        m_cover = cover;
        m_name = new QvText(QString(), m_card);
        m_name->setFontSize(autoSize(11));
        m_name->setFontWeight(QFont::Bold);
        m_name->setColor(Qt::white);
        m_name->setLineHeight(1.25);
        m_name->setMaxLines(2);
        m_name->setElide(true);
        m_name->setTextAlign(Qt::AlignCenter);
        m_name->setBoxBackground(QColor(0, 0, 0, 51));
        m_name->setBoxPadding(QMarginsF(4, 3, 4, 3));
        m_name->setOnTap([this] { ShelfActions::openSheet(this->item()); });
    }
    m_cover->onTap = [this] {
        ShelfActions::open(this->item());
    };
    showItem();
    takeSecondaryTaps();
}

qreal ClassicShelfItem::scaleAt(int width)
{
    return NormalBookCover::scaleToFit(autoSize(1), width);
}

int ClassicShelfItem::heightAt(int width) const
{
    return NormalBookCover::coverSize(scaleAt(width)).toSize().height();
}

void ClassicShelfItem::showItem()
{
    if (const Book *book = std::get_if<Book>(&item())) {
        static_cast<ClassicCard *>(m_card)->textCover = book->cover.isEmpty();
        m_name->setText(StringUtils::isolated(book->name));
        m_author->setText(StringUtils::isolated(book->author) + QStringLiteral(" 著"));
        m_name->setVisible(book->cover.isEmpty());
        m_author->setVisible(book->cover.isEmpty());
        m_card->update();
    } else {
        m_name->setText(StringUtils::isolated(std::get<Group>(item()).name));
    }
}

void ClassicShelfItem::itemChanged()
{
    if (const Book *book = std::get_if<Book>(&item()))
        static_cast<NormalBookCover *>(m_cover)->setBook(*book);
    else
        static_cast<GroupCover *>(m_cover)->setGroup(std::get<Group>(item()));
    showItem();
    resizeEvent(nullptr);
}

void ClassicShelfItem::resizeEvent(QResizeEvent *)
{
    // Whole within the cell, as the grid's covers are.
    const qreal scale = scaleAt(width());
    m_card->setFixedSize(NormalBookCover::coverSize(scale).toSize());
    m_cover->setScale(scale);
    m_card->move((width() - m_card->width()) / 2, 0);
    const int w = m_card->width();
    const int h = m_card->height();
    if (m_author) {
        // The name centred in the space above the line.
        const int nameHeight = qMin(m_name->heightForWidth(w - 12), h - 30);
        m_name->setGeometry(6, (h - 30 - nameHeight) / 2, w - 12, nameHeight);
        m_author->setGeometry(4, h - 30, w - 8, 30);
    } else {
        const int band = m_name->heightForWidth(w);
        m_name->setGeometry(0, h - band, w, band);
    }
    m_cover->move(0, 0);
    m_cover->raise();
    if (!m_author)
        m_name->raise();
}
