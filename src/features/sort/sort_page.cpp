#include "features/sort/sort_page.h"

#include "core/database/tb_book/book_helper.h"
#include "core/extensions/num_unit_extension.h"
#include "core/utils/async_utils.h"
#include "core/utils/toast_utils.h"
#include "features/home/home_assets.h"
#include "features/home/shelf_mode/shelf_order.h"
#include "widgets/dialog/dialog_collection.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/qv_divider.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"
#include "widgets/qv_title_bar/qv_title_bar.h"
#include "widgets/sort_utils.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using NumUnitExtension::autoSize;

namespace {
QString titleOf(const ShelfItem &item)
{
    return std::visit([](const auto &value) { return value.getSortTitle(); }, item);
}

// A row 50 high on the card colour; while dragged it wears the sort lists' raised look.
class SortRow final : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QvThemeUtils::getColors(this).cardFF);
    }
};

// The handle: a press starts the drag at once; the row follows the pointer and the drop
// reorders the list.
class SortHandle final : public QWidget
{
public:
    SortHandle(SortPage *page, int index)
        : m_page(page)
        , m_index(index)
    {
        setFixedSize(int(autoSize(50)), 50);
        auto *icon = new QvSvg(QStringLiteral("assets/svgs/common_drag.svg"), this);
        icon->setSvgSize(16, 16);
        icon->setColorRole(&QvBaseTheme::text99);
        icon->setGeometry((width() - 16) / 2, 17, 16, 16);
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        setCursor(Qt::OpenHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        m_row = static_cast<SortRow *>(parentWidget());
        m_grab = event->globalPosition().toPoint().y() - m_row->y();
        SortUtils::defaultProxyDecorator(m_row);
        m_row->raise();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (m_row)
            m_row->move(m_row->x(), event->globalPosition().toPoint().y() - m_grab);
    }
    void mouseReleaseEvent(QMouseEvent *) override
    {
        if (!m_row)
            return;
        const int centre = m_row->geometry().center().y();
        SortUtils::undecorate(m_row);
        m_row = nullptr;
        QPointer<SortPage> page = m_page;
        const int index = m_index;
        page->dropRow(index, page->dropIndexAt(centre));
    }

private:
    SortPage *m_page;
    int m_index;
    SortRow *m_row = nullptr;
    int m_grab = 0;
};
} // namespace

QvPage::Options SortPage::pageOptions()
{
    auto *action = new QvText(QStringLiteral("完成"));
    action->setFontSize(15);
    action->setColorRole(&QvBaseTheme::text33);
    action->setBoxPadding(QMarginsF(12, 6, 16, 6));
    action->setObjectName(QStringLiteral("sortDone"));
    QvTitleBar::Options bar;
    bar.title = QStringLiteral("排序");
    bar.showBack = true;
    bar.actions = {action};
    QvPage::Options options;
    options.topBar = new QvTitleBar(bar);
    return options;
}

SortPage::SortPage(QList<ShelfItem> items, Save save, QWidget *parent)
    : QvPage(new QScrollArea, pageOptions(), parent)
    , sortItems(std::move(items))
    , m_save(std::move(save))
{
    HomeAssets::ensureLoaded();
    auto *doneText = findChild<QvText *>(QStringLiteral("sortDone"));
    doneText->setOnTap([this] {
        unawaited(DialogCollection::showingFailure(QStringLiteral("排序失败"), done()));
    });
    m_done = doneText;
    auto *scroll = static_cast<QScrollArea *>(body());
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    m_list = new QWidget;
    m_column = new QVBoxLayout(m_list);
    m_column->setContentsMargins(0, 0, 0, 10);
    m_column->setSpacing(0);
    scroll->setWidget(m_list);
    rebuildRows();
}

QCoro::Task<> SortPage::startByShelfSort(QString groupId)
{
    QList<ShelfItem> items;
    if (groupId.isEmpty()) {
        items = co_await ShelfHelper::queryList();
    } else {
        for (const Book &book : co_await BookHelper::queryListByGroupId(groupId))
            items.append(book);
    }
    auto *page = new SortPage(
        items, [](QList<ShelfItem> list) -> QCoro::Task<> { co_await ShelfHelper::sort(list); });
    // Named: GCC 12 destroys a closure made inside a co_await statement twice.
    const NavigatorUtils::Builder build = [page] {
        return page;
    };
    co_await NavigatorUtils::startPage(build);
}

void SortPage::rebuildRows()
{
    qDeleteAll(m_rows);
    m_rows.clear();
    m_handles.clear();
    while (QLayoutItem *item = m_column->takeAt(0))
        delete item;
    const QList<ShelfItem> &items = sortItems.get();
    for (int i = 0; i < items.size(); ++i) {
        auto *row = new SortRow;
        row->setFixedHeight(kRowHeight);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(16, 0, 8, 1);
        auto *title = new QvText(titleOf(items.at(i)));
        title->setFontSize(15);
        title->setColorRole(&QvBaseTheme::text33);
        title->setMaxLines(1);
        title->setElide(true);
        line->addWidget(title, 1);
        auto *handle = new SortHandle(this, i);
        line->addWidget(handle);
        m_handles.append(handle);
        auto *divider = new QvDivider(row);
        divider->setGeometry(0, 50, 4000, 1);
        m_column->addWidget(row);
        m_rows.append(row);
    }
    m_column->addStretch();
}

QWidget *SortPage::handleOf(int row) const
{
    return m_handles.value(row);
}

int SortPage::dropIndexAt(int y) const
{
    // The count of rows whose middle lies above the point, in the list before the removal.
    int index = 0;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (i * kRowHeight + kRowHeight / 2 < y)
            ++index;
    }
    return index;
}

void SortPage::dropRow(int oldIndex, int newIndex)
{
    sortItems.update(
        [&](QList<ShelfItem> &list) { ShelfOrder::reorder(list, oldIndex, newIndex); });
    rebuildRows();
}

QCoro::Task<> SortPage::done()
{
    QPointer<SortPage> self(this);
    co_await m_save(sortItems.get());
    ToastUtils::show(QStringLiteral("排序完成"));
    if (self)
        NavigatorUtils::close(self);
}
