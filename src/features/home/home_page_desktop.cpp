#include "features/home/home_page_desktop.h"

#include "core/setting/setting_utils.h"
#include "core/user/user_utils.h"
#include "core/utils/clock.h"
#include "features/home/home_assets.h"
#include "features/home/home_page_logic.h"
#include "features/home/home_tip_bar.h"
#include "features/home/popups/shelf_context_menu.h"
#include "features/home/shelf_mode/classic_shelf.h"
#include "features/home/shelf_mode/grid_shelf.h"
#include "features/home/shelf_mode/list_shelf.h"
#include "features/home/shelf_mode/shelf_cell.h"
#include "features/home/shelf_mode/shelf_order.h"
#include "features/home/shelf_mode/shelf_view.h"
#include "features/start/ui_report.h"
#include "widgets/qv_image.h"
#include "widgets/qv_text.h"

#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QWidget *buildEmptyView()
{
    auto *view = new QWidget;
    auto *column = new QVBoxLayout(view);
    column->addStretch();
    auto *picture = new QvImage(QStringLiteral("assets/images/img_empty_bookshelf.png"));
    picture->setFixedSize(120, 120);
    column->addWidget(picture, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    auto *text = new QvText(HomePageDesktop::emptyText);
    text->setFontSize(13);
    text->setColorRole(&QvBaseTheme::text99);
    column->addWidget(text, 0, Qt::AlignHCenter);
    column->addSpacing(60);
    column->addStretch();
    // Presses fall through to the page, which opens the shelf-area menu.
    for (QWidget *child : view->findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    return view;
}
} // namespace

HomePageDesktop::Mode HomePageDesktop::modeOf(const QString &shelfMode)
{
    if (shelfMode == QLatin1String("list"))
        return Mode::List;
    if (shelfMode == QLatin1String("classics"))
        return Mode::Classic;
    return Mode::Grid;
}

HomePageDesktop::HomePageDesktop(QWidget *parent)
    : QWidget(parent)
    , m_logic(new HomePageLogic(this))
{
    HomeAssets::ensureLoaded();
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_tipBar = new HomeTipBar;
    m_column->addWidget(m_tipBar);
    m_empty = buildEmptyView();
    m_column->addWidget(m_empty, 1);
    rebuildView();
    m_logic->setEventBus();

    auto refreshPage = [this] {
        refresh();
    };
    // For the whole-application tests: what the shelf ends with after each reload, and where
    // its last item shows (the view built its cells first: it watches the items too).
    m_logic->shelfItems.watch(this, [this] {
        const QList<ShelfItem> &items = m_logic->shelfItems.get();
        if (!UiReport::enabled())
            return;
        if (items.isEmpty()) {
            UiReport::line(QStringLiteral("shelf holds 0"));
            return;
        }
        UiReport::line(
            QStringLiteral("shelf holds %1, last %2")
                .arg(items.size())
                .arg(std::visit([](const auto &last) { return last.name; }, items.last())));
        reportLastShelfItem(ShelfOrder::idOf(items.last()));
    });
    m_logic->shelfItems.watch(this, refreshPage);
    UserUtils::user().watch(this, refreshPage);
    SettingUtils::loginTipCloseTime().observable().watch(this, refreshPage);
    SettingUtils::shelfMode().observable().watch(this, [this] { rebuildView(); });
    refresh();
}

// Where the shelf's last item shows, once it is painted. A large shelf (or a slice that started
// late on a busy machine) builds its cells over several turns, so the cell may not exist yet.
void HomePageDesktop::reportLastShelfItem(const QString &id)
{
    if (!m_view)
        return;
    if (ShelfCell *cell = m_view->cellOf(id)) {
        UiReport::positionAtFirstPaint(QStringLiteral("last shelf item"), cell);
    } else if (!m_view->isComplete()) {
        QTimer::singleShot(10, this, [this, id] { reportLastShelfItem(id); });
    }
}

HomePageDesktop::~HomePageDesktop()
{
    m_logic->cancelEventBus();
}

ShelfView *HomePageDesktop::shelfView() const
{
    return m_view;
}

void HomePageDesktop::rebuildView()
{
    delete m_view.data();
    const QString mode = SettingUtils::shelfMode().getValue();
    switch (modeOf(mode)) {
    case Mode::List:
        m_view = new ListShelf(m_logic->shelfItems, &m_logic->scrollController);
        break;
    case Mode::Classic:
        m_view = new ClassicShelf(m_logic->shelfItems, &m_logic->scrollController);
        break;
    case Mode::Grid:
        m_view =
            new GridShelf(m_logic->shelfItems, GridShelf::kShelfScale, &m_logic->scrollController);
        break;
    }
    m_column->addWidget(m_view, 1);
    refresh();
}

void HomePageDesktop::refresh()
{
    const bool empty = m_logic->shelfItems.get().isEmpty();
    m_tipBar->setVisible(HomeTipBar::shouldShow(UserUtils::hasLogin(), empty,
                                                Clock::current().nowMs(),
                                                SettingUtils::loginTipCloseTime().getValue()));
    m_empty->setVisible(empty);
    if (m_view)
        m_view->setVisible(!empty);
}

void HomePageDesktop::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton &&
        !m_tipBar->geometry().contains(event->position().toPoint())) {
        ShelfContextMenu::show(this, event->globalPosition().toPoint(), QString());
        return;
    }
    QWidget::mousePressEvent(event);
}
