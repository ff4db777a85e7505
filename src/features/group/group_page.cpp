#include "features/group/group_page.h"

#include "core/utils/async_utils.h"
#include "core/utils/string_utils.h"
#include "features/group/group_page_logic.h"
#include "features/home/dialogs/add_or_edit_book_dialog.h"
#include "features/home/home_assets.h"
#include "features/home/popups/shelf_context_menu.h"
#include "features/home/shelf_mode/grid_shelf.h"
#include "features/home/shelf_mode/shelf_drag_state.h"
#include "features/home/shelf_mode/shelf_order.h"
#include "widgets/dialog/dialog_collection.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/navigator/app_navigation.h"
#include "widgets/navigator/qv_window.h"
#include "widgets/qv_container.h"
#include "widgets/qv_dialog/qv_blur_dialog.h"
#include "widgets/qv_image.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// The dialog frame around the grid: the card colour, radius 12. A right-click on it opens the
// shelf-area menu of the group (only "新建作品").
class GroupFrame final : public QWidget, public QvDropArea
{
public:
    explicit GroupFrame(QString groupId)
        : m_groupId(std::move(groupId))
    {}

    // Releasing over the frame beside the books is no drop on the backdrop.
    bool dragEnter(const std::any &) override { return false; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QvThemeUtils::getColors(this).cardFF);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        if (event->button() == Qt::RightButton)
            ShelfContextMenu::show(this, event->globalPosition().toPoint(), m_groupId);
    }

private:
    QString m_groupId;
};

// The strip above the frame takes presses so they never reach the barrier.
class TitleStrip final : public QWidget, public QvDropArea
{
public:
    bool dragEnter(const std::any &) override { return false; }

protected:
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
};
} // namespace

QCoro::Task<RouteResult> GroupPage::show(Group group)
{
    QWidget *context = AppNavigation::window();
    return QvBlurDialog::showCupertinoModalPopup(
        context, [group](QWidget *) { return new GroupPage(group); }, kBlurSigma);
}

GroupPage::GroupPage(Group group, QWidget *parent)
    : QWidget(parent)
    , m_logic(new GroupPageLogic(group, this))
{
    HomeAssets::ensureLoaded();
    m_title = new TitleStrip;
    m_title->setParent(this);
    m_name = new QvText(StringUtils::isolated(group.name), m_title);
    m_name->setFontSize(20);
    m_name->setFontWeight(QFont::Bold);
    m_name->setColor(Qt::white);
    m_name->setTextAlign(Qt::AlignCenter);
    m_name->setOnTap([this] { NavigatorUtils::close(this); });
    auto *icon = new QvImage(QStringLiteral("assets/icons/ic_common_add.png"));
    icon->setFixedSize(22, 22);
    auto *add = new QvContainer(icon);
    add->setParent(m_title);
    add->setBoxWidth(22);
    add->setBoxHeight(22);
    const QString groupId = group.id;
    add->setOnTap([groupId] { unawaited(AddOrEditBookDialog::showCreate(groupId)); });
    m_add = add;

    m_frame = new GroupFrame(groupId);
    m_frame->setParent(this);
    m_grid =
        new GridShelf(m_logic->books, GridShelf::kGroupScale, &m_logic->scrollController, m_frame);
    m_empty = new QvText(emptyText, m_frame);
    m_empty->setFontSize(15);
    m_empty->setColorRole(&QvBaseTheme::text99);
    m_empty->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_logic->group.watch(
        this, [this] { m_name->setText(StringUtils::isolated(m_logic->group.get().name)); });
    m_logic->books.watch(this, [this] { refresh(); });
    refresh();
}

void GroupPage::refresh()
{
    m_empty->setVisible(m_logic->books.get().isEmpty());
}

void GroupPage::resizeEvent(QResizeEvent *)
{
    relayout();
}

void GroupPage::relayout()
{
    const int w = int(width() * kWidthFactor);
    const int titleHeight = 60;
    const int frameHeight = 16 + kGridHeight + 16;
    const int top = (height() - titleHeight - frameHeight) / 2;
    const int left = (width() - w) / 2;
    m_title->setGeometry(left, top, w, titleHeight);
    m_name->setGeometry(60, 0, w - 120, titleHeight);
    m_add->setGeometry(w - 30 - 22, 18, 22, 22);
    m_frame->setGeometry(left, top + titleHeight, w, frameHeight);
    m_grid->setGeometry(16, 16, w - 16 - 20, kGridHeight);
    const QSize label = m_empty->sizeHint();
    m_empty->setGeometry(16 + (m_grid->width() - label.width()) / 2,
                         16 + (kGridHeight - label.height()) / 2, label.width(), label.height());
}

bool GroupPage::isOnBackdrop(QPoint pos) const
{
    return !m_title->geometry().contains(pos) && !m_frame->geometry().contains(pos);
}

bool GroupPage::dragEnter(const std::any &)
{
    ShelfDragState::isOutGroupPage().set(true);
    return true;
}

void GroupPage::dragMove(const std::any &)
{
    ShelfDragState::isOutGroupPage().set(true);
}

void GroupPage::dragLeave(const std::any &)
{
    ShelfDragState::isOutGroupPage().set(false);
}

void GroupPage::drop(const std::any &data)
{
    const auto *item = std::any_cast<ShelfItem>(&data);
    if (item && ShelfOrder::isBook(*item))
        unawaited(DialogCollection::showingFailure(QStringLiteral("移动失败"),
                                                   m_logic->moveOut(std::get<Book>(*item))));
}

void GroupPage::mousePressEvent(QMouseEvent *event)
{
    // The backdrop: the press goes on to the barrier, which closes the page.
    event->ignore();
}
