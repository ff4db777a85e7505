#include "features/main/main_header.h"

#include "core/config/app_update_utils.h"
#include "core/utils/async_utils.h"
#include "features/home/dialogs/add_or_edit_book_dialog.h"
#include "features/main/main_assets.h"
#include "features/main/main_header_lead.h"
#include "features/main/main_header_report.h"
#include "features/main/main_page_logic.h"
#include "features/main/main_pill_button.h"
#include "features/recycle/recycle_page_logic.h"
#include "features/search/search_page.h"
#include "features/settings/theme/theme_page.h"
#include "features/start/ui_report.h"
#include "features/sync/qv_title_bar_sync_menu.h"
#include "widgets/dialog/dialog_collection.h"
#include "widgets/qv_divider.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_theme/qv_theme_utils.h"
#include "widgets/qv_title_bar/qv_drag_to_move_area.h"
#include "widgets/qv_title_bar/qv_title_bar_icon_menu.h"
#include "widgets/qv_title_bar/qv_windows_control_bar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>

MainHeader::MainHeader(MainPageLogic *logic, QWidget *parent)
    : QWidget(parent)
    , m_logic(logic)
{
    MainAssets::ensureLoaded();
    setFixedHeight(kStatusBarHeight + kRowHeight);

    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    // The status strip on top is part of the drag area too.
    layout->setContentsMargins(0, kStatusBarHeight, 6, 0);
    layout->setSpacing(0);

    m_lead = new MainHeaderLead;
    layout->addWidget(m_lead, 1);

    // The buttons keep their size at every width; the lead gives way instead.
    auto fixed = [](QWidget *button) {
        button->setFixedSize(button->sizeHint());
        return button;
    };
    layout->addWidget(fixed(new QvTitleBarSyncMenu(&QvBaseTheme::titleBarText)));
    layout->addWidget(fixed(new QvTitleBarIconMenu(QStringLiteral("搜索"),
                                                   QStringLiteral("assets/svgs/common_search.svg"),
                                                   [] { SearchPage::start(); })));
    layout->addWidget(fixed(new QvTitleBarIconMenu(QStringLiteral("外观"),
                                                   QStringLiteral("assets/svgs/common_skin.svg"),
                                                   [] { ThemePage::start(); })));
    layout->addWidget(fixed(new QvTitleBarIconMenu(
        QStringLiteral("设置"), QStringLiteral("assets/svgs/common_setting.svg"), [this] {
            if (m_logic)
                unawaited(m_logic->jumpToPage(MainPageLogic::kSetting));
        })));
    auto *update = new QvTitleBarIconMenu(QStringLiteral("升级"),
                                          QStringLiteral("assets/icons/ic_update_1.svg"),
                                          [] { unawaited(AppUpdateUtils::check(true)); });
    fixed(update);
    auto *badge = new QvSvg(QStringLiteral("assets/icons/ic_update_2.svg"), update);
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    badge->setGeometry(7, 7, 18, 18);
    badge->setSvgSize(18, 18);
    m_update = update;
    layout->addWidget(update);
    layout->addSpacing(8);
    m_divider = new QvDivider(1, 16);
    layout->addWidget(m_divider);
    layout->addSpacing(8);
    m_windowButtons = new QvWindowsControlBar(&QvBaseTheme::titleBarText);
    layout->addWidget(m_windowButtons);

    m_area = new QvDragToMoveArea(row, this);

    if (m_logic)
        m_logic->currentIndex.watch(this, [this] { rebuild(); });
    AppUpdateUtils::needUpdateApp().watch(this, [this] { rebuild(); });
    connect(QvThemeUtils::changed(), &ObservableSignal::changed, this,
            [this] { updateDividerColor(); });
    updateDividerColor();
    rebuild();
}

QString MainHeader::title() const
{
    return m_lead->title();
}

void MainHeader::updateDividerColor()
{
    QColor colour = QvThemeUtils::getColors(this).titleBarText;
    colour.setAlphaF(0.3);
    m_divider->setColor(colour);
}

QWidget *MainHeader::closeButton() const
{
    return m_windowButtons->closeButton();
}

QStringList MainHeader::pillTexts() const
{
    QStringList texts;
    for (QWidget *pill : m_lead->pills())
        texts << static_cast<MainPillButton *>(pill)->text();
    return texts;
}

void MainHeader::rebuild()
{
    if (!m_logic)
        return;
    const int index = m_logic->currentIndex.get();
    m_lead->setTitle(m_logic->desktopPageTitles().value(index));

    QList<QWidget *> pills;
    if (index == MainPageLogic::kHome) {
        pills << new MainPillButton(QStringLiteral("新建作品"),
                                    [] { unawaited(AddOrEditBookDialog::showCreate(QString())); });
        pills << new MainPillButton(QStringLiteral("新建分组"),
                                    [] { unawaited(DialogCollection::showCreateGroupDialog()); });
    } else if (index == MainPageLogic::kRecycle) {
        pills << new MainPillButton(QStringLiteral("清空回收站"),
                                    [] { unawaited(RecyclePageLogic::showClearDialog()); });
    }
    m_lead->setPills(pills);
    m_update->setVisible(AppUpdateUtils::needUpdateApp().get());
}

void MainHeader::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), QvThemeUtils::getColors(this).titleBarBg);
}

void MainHeader::resizeEvent(QResizeEvent *)
{
    m_area->setGeometry(0, 0, width(), height());
    if (UiReport::enabled())
        QTimer::singleShot(0, this, [this] { MainHeaderReport::report(this); });
}
