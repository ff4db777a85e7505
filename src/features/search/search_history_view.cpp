#include "features/search/search_history_view.h"

#include "core/utils/async_utils.h"
#include "features/search/search_page_logic.h"
#include "widgets/qv_text.h"
#include "widgets/qv_wrap.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

SearchHistoryView::SearchHistoryView(SearchPageLogic *logic, QWidget *parent)
    : QWidget(parent)
    , m_logic(logic)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    auto *title = new QvText(QStringLiteral("历史搜索"));
    title->setFontSize(15);
    title->setFontWeight(QFont::Bold);
    title->setColorRole(&QvBaseTheme::text33);
    titleRow->addWidget(title);
    titleRow->addStretch(1);
    m_clear = new QvText(QStringLiteral("清空"));
    m_clear->setObjectName(QStringLiteral("searchHistoryClear"));
    m_clear->setFontSize(14);
    m_clear->setColorRole(&QvBaseTheme::text99);
    m_clear->setCursor(Qt::PointingHandCursor);
    m_clear->setOnTap([this] {
        if (m_logic)
            m_logic->onTapClearHistory();
    });
    titleRow->addWidget(m_clear);
    column->addLayout(titleRow);
    m_chips = new QvWrap(kChipSpacing, kChipSpacing);
    column->addWidget(m_chips);
    column->addStretch(1);
    logic->history.watch(this, [this] { rebuild(); });
    rebuild();
}

void SearchHistoryView::rebuild()
{
    QList<QWidget *> chips;
    for (const QString &entry : m_logic->history.get()) {
        auto *chip = new QvText(entry);
        chip->setFontSize(14);
        chip->setColorRole(&QvBaseTheme::text66);
        chip->setMaxLines(1);
        chip->setBoxPadding(QMarginsF(14, 6, 14, 6));
        chip->setBoxRadius(15);
        chip->setBoxBackground(QColor::fromRgba(0x1A888888));
        chip->setCursor(Qt::PointingHandCursor);
        chip->setOnTap([this, entry] {
            if (m_logic)
                unawaited(m_logic->onTapHistoryItem(entry));
        });
        chips.append(chip);
    }
    m_chips->setItems(chips);
}
