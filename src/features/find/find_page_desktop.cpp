#include "features/find/find_page_desktop.h"

#include "core/setting/setting_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/open_utils.h"
#include "features/find/find_assets.h"
#include "features/find/find_card.h"
#include "features/find/name/name_page.h"
#include "features/find/stat/stat_page.h"

#include <QScrollBar>

FindPageDesktop::FindPageDesktop(QWidget *parent)
    : QScrollArea(parent)
    , m_grid(new QWidget)
{
    FindAssets::ensureLoaded();
    setObjectName(QStringLiteral("FindPageDesktop"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);

    m_cards = {
        new FindCard(QStringLiteral("字数统计"), QStringLiteral("统计每日码字字数"),
                     QStringLiteral("assets/icons/ic_find_stat.png"), [] { StatPage::start(); }),
        new FindCard(QStringLiteral("起名助手"), QStringLiteral("帮你快速起名"),
                     QStringLiteral("assets/icons/ic_find_name.png"),
                     [] { unawaited(NamePage::start()); }),
        new FindCard(QStringLiteral("使用帮助"), QStringLiteral("Q&A"),
                     QStringLiteral("assets/icons/ic_find_helper.png"),
                     [] { OpenUtils::openBrowser(helpUrl()); }),
    };
    for (FindCard *card : std::as_const(m_cards))
        card->setParent(m_grid);
    setWidget(m_grid);
    // The scroll area fills its widget by default; the page colour behind it shows instead.
    m_grid->setAutoFillBackground(false);
}

int FindPageDesktop::columnsFor(int windowWidth)
{
    if (windowWidth < 600)
        return 1;
    if (windowWidth < 720)
        return 2;
    return 3;
}

QString FindPageDesktop::helpUrl()
{
    return SettingUtils::webSiteHost().getValue() + QStringLiteral("/#/helper/android");
}

void FindPageDesktop::relayout()
{
    m_columns = columnsFor(window()->width());
    const int available = viewport()->width();
    const int cardWidth =
        std::max(0, (available - 2 * kMarginX - (m_columns - 1) * kGap) / m_columns);
    const int cardHeight = static_cast<int>(FindCard::kHeight);
    for (int i = 0; i < m_cards.size(); ++i) {
        const int row = i / m_columns;
        const int column = i % m_columns;
        m_cards[i]->setGeometry(kMarginX + column * (cardWidth + kGap),
                                kMarginY + row * (cardHeight + kGap), cardWidth, cardHeight);
    }
    const int rows = (static_cast<int>(m_cards.size()) + m_columns - 1) / m_columns;
    m_grid->resize(available, 2 * kMarginY + rows * cardHeight + (rows - 1) * kGap);
}

void FindPageDesktop::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    relayout();
}

void FindPageDesktop::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    relayout();
}
