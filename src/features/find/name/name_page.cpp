#include "features/find/name/name_page.h"

#include "features/find/name/name_tab_bar.h"
#include "features/find/name/sub_pages/equipment_sub_page.h"
#include "features/find/name/sub_pages/faction_sub_page.h"
#include "features/find/name/sub_pages/item_sub_page.h"
#include "features/find/name/sub_pages/monster_sub_page.h"
#include "features/find/name/sub_pages/personal_sub_page.h"
#include "features/find/name/sub_pages/place_sub_page.h"
#include "features/find/name/sub_pages/skill_sub_page.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/qv_dialog/qv_dialog_title_bar_desktop.h"

#include <QVBoxLayout>

namespace {
template <typename Page> SubPageItem item(const char *label)
{
    return {QString::fromUtf8(label), [] {
                return new Page;
            }};
}
} // namespace

NamePageState::NamePageState(QWidget *parent)
    : QvDialog(nullptr, parent)
    , m_items{item<PersonalSubPage>("人物"), item<PlaceSubPage>("地点"),
              item<FactionSubPage>("势力"),  item<EquipmentSubPage>("装备"),
              item<SkillSubPage>("功法"),    item<MonsterSubPage>("怪兽"),
              item<ItemSubPage>("其他")}
{
    setDialogWidth(kWidth);
    setHeader(new QvDialogTitleBarDesktop(QStringLiteral("起名助手")));
    setBody(buildBody());
    showTab(0);
}

QWidget *NamePageState::buildBody()
{
    QStringList labels;
    for (const SubPageItem &entry : std::as_const(m_items))
        labels.append(entry.label);
    m_tabBar = new NameTabBar(labels, [this](int index) { showTab(index); });

    auto *body = new QWidget;
    // 420 high; at a large text scale the options and the names need more, and the box grows
    // rather than lay the fields over the button or cut names off.
    body->setMinimumHeight(kBodyHeight);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *strip = new QHBoxLayout;
    strip->setContentsMargins(0, 0, 0, 0);
    strip->addWidget(m_tabBar);
    strip->addStretch(1);
    column->addLayout(strip);
    m_pageHost = new QVBoxLayout;
    m_pageHost->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_pageHost, 1);
    return body;
}

void NamePageState::showTab(int index)
{
    if (index < 0 || index >= m_items.size() || (m_page && index == m_tabBar->currentIndex()))
        return;
    m_tabBar->setCurrentIndex(index);
    // The page left is dropped with its texts; the new one starts afresh and makes its names.
    delete m_page;
    m_page = m_items.at(index).page();
    m_pageHost->addWidget(m_page);
}

QCoro::Task<> NamePage::start()
{
    co_await DialogUtils::showCenterDialog(new NamePageState);
}
