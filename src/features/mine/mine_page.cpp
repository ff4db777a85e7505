#include "features/mine/mine_page.h"

#include "core/setting/setting_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/open_utils.h"
#include "features/about/about_page.h"
#include "features/lock/lock_close_page.h"
#include "features/lock/lock_open_page.h"
#include "features/lock/lock_utils.h"
#include "features/mine/mine_page_header.h"
#include "features/mine/mine_page_item.h"
#include "features/mine/mine_page_logic.h"
#include "features/settings/dark_mode/dark_mode_page.h"
#include "features/settings/screen_orientation/screen_orientation_page.h"
#include "features/settings/theme/theme_page.h"
#include "features/sync/backup_page.h"
#include "widgets/qv_card.h"
#include "widgets/qv_container.h"
#include "widgets/qv_switch.h"
#include "widgets/scroll_utils.h"

#include <QScrollArea>
#include <QVBoxLayout>

MinePage::MinePage(QWidget *parent)
    : QvPage(new QWidget, {}, parent)
    , m_logic(new MinePageLogic(this))
{
    setObjectName(QStringLiteral("MinePage"));
    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildColumn());
    m_logic->setEventBus();
    unawaited(m_logic->initStat());
}

MinePage::~MinePage()
{
    m_logic->cancelEventBus();
}

QWidget *MinePage::buildColumn()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(15);
    m_header = new MinePageHeader(m_logic);
    column->addWidget(m_header);

    // The switch only shows the lock; turning it opens the dialog that sets or clears it.
    m_lockSwitch = new QvSwitch(LockUtils::isOpenLock(), [](bool) {
        if (LockUtils::isOpenLock())
            LockClosePage::start();
        else
            LockOpenPage::start();
    });
    SettingUtils::lockPassword().observable().watch(
        m_lockSwitch, [this] { m_lockSwitch->setValue(LockUtils::isOpenLock()); });

    column->addWidget(buildCard({
        addItem(QStringLiteral("theme"), QStringLiteral("应用外观"), [] { ThemePage::start(); }),
        addItem(QStringLiteral("night"), QStringLiteral("深色模式"), [] { DarkModePage::start(); }),
        addItem(QStringLiteral("landscape"), QStringLiteral("屏幕方向"),
                [] { ScreenOrientationPage::start(); }),
        addItem(QStringLiteral("lock"), QStringLiteral("应用锁"), {}, m_lockSwitch),
    }));
    column->addWidget(buildCard({
        addItem(QStringLiteral("sync"), QStringLiteral("同步备份"), [] { BackupPage::start(); }),
        addItem(QStringLiteral("praise"), QStringLiteral("好评鼓励"),
                [] { OpenUtils::openStoreQuorvel(); }),
        addItem(QStringLiteral("about"), QStringLiteral("关于我们"), [] { AboutPage::start(); }),
    }));
    column->addStretch(1);

    return ScrollUtils::clearVerticalArea(content);
}

QWidget *MinePage::buildCard(const QList<MinePageItem *> &rows)
{
    auto *card = new QvCard(QString(), {rows.cbegin(), rows.cend()});
    card->card()->setRadius(10);
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(15, 0, 15, 0);
    layout->addWidget(card);
    return box;
}

MinePageItem *MinePage::addItem(const QString &word, const QString &label,
                                std::function<void()> onTap, QWidget *trailing)
{
    auto *row = new MinePageItem(word, label, std::move(onTap), trailing);
    m_items.append(row);
    return row;
}

MinePageItem *MinePage::item(const QString &label) const
{
    for (MinePageItem *row : m_items) {
        if (row->label() == label)
            return row;
    }
    return nullptr;
}
