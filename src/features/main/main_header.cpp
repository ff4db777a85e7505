#include "features/main/main_header.h"

#include "widgets/dialog/dialog_collection.h"
#include "core/config/app_update_utils.h"
#include "core/utils/async_utils.h"
#include "features/home/dialogs/add_or_edit_book_dialog.h"
#include "features/main/main_assets.h"
#include "features/main/main_page_logic.h"
#include "features/main/main_pill_button.h"
#include "features/settings/theme/theme_page.h"
#include "features/sync/qv_title_bar_sync_menu.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"
#include "widgets/qv_divider.h"
#include "widgets/qv_theme/qv_theme_utils.h"
#include "widgets/qv_title_bar/qv_drag_to_move_area.h"
#include "widgets/qv_title_bar/qv_title_bar_icon_menu.h"
#include "widgets/qv_title_bar/qv_windows_control_bar.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {
QWidget *verticalDivider()
{
    QColor colour = QvThemeUtils::getTheme().titleBarText;
    colour.setAlphaF(0.3);
    return new QvDivider(1, 16, colour);
}
} // namespace

MainHeader::MainHeader(MainPageLogic *logic, QWidget *parent)
    : QWidget(parent)
    , m_logic(logic)
{
    MainAssets::ensureLoaded();
    setFixedHeight(kStatusBarHeight + kRowHeight);

    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    // The status strip on top is part of the drag area too.
    layout->setContentsMargins(12, kStatusBarHeight, 6, 0);
    layout->setSpacing(0);

    // The logos and the title let presses through, so dragging on them moves the window.
    auto *logo = new QvSvg(QStringLiteral("assets/logos/logo_round.svg"));
    logo->setFixedSize(26, 26);
    logo->setSvgSize(26, 26);
    logo->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(logo);
    layout->addSpacing(6);
    auto *lettering = new QvSvg(QStringLiteral("assets/logos/logo_text.svg"));
    lettering->setFixedSize(64, 20);
    lettering->setSvgSize(64, 20);
    lettering->setColorRole(&QvBaseTheme::titleBarText);
    lettering->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(lettering);
    layout->addSpacing(24);

    m_title = new QvText;
    m_title->setColorRole(&QvBaseTheme::titleBarText);
    m_title->setFontSize(15);
    m_title->setFontWeight(QFont::Medium);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_title, 0, Qt::AlignVCenter);
    layout->addSpacing(16);

    m_pills = new QWidget;
    m_pillsLayout = new QHBoxLayout(m_pills);
    m_pillsLayout->setContentsMargins(0, 0, 0, 0);
    m_pillsLayout->setSpacing(10);
    layout->addWidget(m_pills);
    layout->addStretch(1);

    layout->addWidget(new QvTitleBarSyncMenu(QvThemeUtils::getTheme().titleBarText));
    // The search button's target comes with its own screen.
    layout->addWidget(new QvTitleBarIconMenu(QStringLiteral("搜索"),
                                             QStringLiteral("assets/svgs/common_search.svg"), [] {}));
    layout->addWidget(new QvTitleBarIconMenu(QStringLiteral("外观"),
                                             QStringLiteral("assets/svgs/common_skin.svg"),
                                             [] { ThemePage::start(); }));
    layout->addWidget(new QvTitleBarIconMenu(
        QStringLiteral("设置"), QStringLiteral("assets/svgs/common_setting.svg"), [this] {
            if (m_logic)
                unawaited(m_logic->jumpToPage(MainPageLogic::kSetting));
        }));
    auto *update = new QvTitleBarIconMenu(QStringLiteral("升级"),
                                          QStringLiteral("assets/icons/ic_update_1.svg"),
                                          [] { unawaited(AppUpdateUtils::check(true)); });
    auto *badge = new QvSvg(QStringLiteral("assets/icons/ic_update_2.svg"), update);
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    badge->setGeometry(7, 7,
                       18, 18);
    badge->setSvgSize(18, 18);
    m_update = update;
    layout->addWidget(update);
    layout->addSpacing(8);
    layout->addWidget(verticalDivider());
    layout->addSpacing(8);
    m_windowButtons = new QvWindowsControlBar(QvThemeUtils::getTheme().titleBarText);
    layout->addWidget(m_windowButtons);

    m_area = new QvDragToMoveArea(row, this);

    if (m_logic)
        m_logic->currentIndex.watch(this, [this] { rebuild(); });
    AppUpdateUtils::needUpdateApp().watch(this, [this] { rebuild(); });
    rebuild();
}

QString MainHeader::title() const
{
    return m_title->text();
}

QWidget *MainHeader::closeButton() const
{
    return m_windowButtons->closeButton();
}

QStringList MainHeader::pillTexts() const
{
    QStringList texts;
    for (auto *pill : m_pills->findChildren<MainPillButton *>(Qt::FindDirectChildrenOnly))
        texts << pill->text();
    return texts;
}

void MainHeader::rebuild()
{
    if (!m_logic)
        return;
    const int index = m_logic->currentIndex.get();
    m_title->setText(m_logic->desktopPageTitles().value(index));

    for (auto *pill : m_pills->findChildren<MainPillButton *>(Qt::FindDirectChildrenOnly))
        delete pill;
    // The recycle-bin dialog comes with the recycle-bin screen.
    if (index == MainPageLogic::kHome) {
        m_pillsLayout->addWidget(new MainPillButton(
            QStringLiteral("新建作品"),
            [] { unawaited(AddOrEditBookDialog::showCreate(QString())); }, m_pills));
        m_pillsLayout->addWidget(new MainPillButton(
            QStringLiteral("新建分组"),
            [] { unawaited(DialogCollection::showCreateGroupDialog()); }, m_pills));
    } else if (index == MainPageLogic::kRecycle) {
        m_pillsLayout->addWidget(new MainPillButton(QStringLiteral("清空回收站"), [] {}, m_pills));
    }
    m_update->setVisible(AppUpdateUtils::needUpdateApp().get());
}

void MainHeader::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), QvThemeUtils::getColors(this).titleBarBg);
}

void MainHeader::resizeEvent(QResizeEvent *)
{
    m_area->setGeometry(0, 0, width(), height());
}
