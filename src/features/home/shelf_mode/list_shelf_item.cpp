#include "features/home/shelf_mode/list_shelf_item.h"

#include "core/extensions/num_unit_extension.h"
#include "core/utils/string_utils.h"
#include "features/home/covers/group_cover.h"
#include "features/home/covers/normal_book_cover.h"
#include "features/home/popups/book_context_menu.h"
#include "features/home/shelf_mode/shelf_actions.h"
#include "widgets/qv_container.h"
#include "widgets/qv_image.h"
#include "widgets/qv_text.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

using NumUnitExtension::autoSize;

namespace {
QvText *line(qreal size, QColor QvBaseTheme::*role)
{
    auto *text = new QvText;
    text->setFontSize(size);
    text->setColorRole(role);
    text->setMaxLines(1);
    text->setElide(true);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    return text;
}
} // namespace

ListShelfItem::ListShelfItem(ShelfItem item, QWidget *parent)
    : ShelfCell(std::move(item), parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(30, 0, 20, 0);
    row->setSpacing(0);
    const qreal scale = 0.75 * autoSize(1);
    if (const Book *book = std::get_if<Book>(&this->item())) {
        NormalBookCover::Options options;
        options.scale = scale;
        options.allowShadow = true;
        options.defaultImage = true;
        m_cover = new NormalBookCover(*book, options);
    } else {
        m_cover = new GroupCover(std::get<Group>(this->item()), scale, false, false);
    }
    m_cover->onTap = [this] {
        ShelfActions::open(this->item());
    };
    row->addWidget(m_cover, 0, Qt::AlignVCenter);
    row->addSpacing(12);
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    column->addStretch();
    m_title = line(17, &QvBaseTheme::text33);
    m_second = line(13, &QvBaseTheme::text99);
    m_third = line(13, &QvBaseTheme::text99);
    column->addWidget(m_title);
    column->addWidget(m_second);
    column->addWidget(m_third);
    column->addStretch();
    row->addLayout(column, 1);
    auto *icon = new QvImage(QStringLiteral("assets/icons/ic_common_more_horizontal.png"));
    icon->setColorRole(&QvBaseTheme::text99);
    icon->setFixedSize(24, 24);
    auto *more = new QvContainer;
    more->setChild(icon);
    more->setBoxWidth(50);
    more->setBoxHeight(50);
    more->setAlignment(Qt::AlignCenter);
    more->setOnTap([this] { ShelfActions::openSheet(this->item()); });
    m_more = more;
    row->addWidget(more, 0, Qt::AlignVCenter);
    showTexts();
    takeSecondaryTaps();
}

int ListShelfItem::heightAt(int) const
{
    return int(autoSize(130));
}

void ListShelfItem::showTexts()
{
    if (const Book *book = std::get_if<Book>(&item())) {
        m_title->setText(StringUtils::isolated(book->name));
        m_second->setText(StringUtils::isolated(book->author) + QStringLiteral(" 著"));
        m_third->setText(QString::number(book->volumeCount) + QStringLiteral("卷 ") +
                         QString::number(book->chapterCount) + QStringLiteral("章 ") +
                         QString::number(book->wordsNum) + QStringLiteral("字"));
    } else {
        const Group &group = std::get<Group>(item());
        m_title->setText(StringUtils::isolated(group.name));
        m_second->setText(QString::number(group.bookCount) + QStringLiteral("本 ") +
                          QString::number(group.wordsNum) + QStringLiteral("字"));
        m_third->setText(QString());
    }
    m_third->setVisible(!m_third->text().isEmpty());
}

void ListShelfItem::itemChanged()
{
    if (const Book *book = std::get_if<Book>(&item()))
        static_cast<NormalBookCover *>(m_cover)->setBook(*book);
    else
        static_cast<GroupCover *>(m_cover)->setGroup(std::get<Group>(item()));
    showTexts();
}

void ListShelfItem::secondaryTap(QPoint globalPos)
{
    if (const Book *book = std::get_if<Book>(&item()))
        BookContextMenu::show(this, globalPos, *book);
}

void ListShelfItem::mousePressEvent(QMouseEvent *event)
{
    event->setAccepted(event->button() == Qt::LeftButton);
}

void ListShelfItem::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        ShelfActions::open(item());
}
