#include "widgets/qv_card.h"

#include "widgets/qv_container.h"
#include "widgets/qv_divider.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QVBoxLayout>

QvCard::QvCard(const QString &title, const QList<QWidget *> &children, bool titleInDanger,
               QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    if (!title.isEmpty()) {
        m_title = new QvText(title);
        m_title->setColorRole(titleInDanger ? &QvBaseTheme::danger : &QvBaseTheme::text99);
        m_title->setFontSize(14);
        m_title->setBoxMargin(QMarginsF(16, 8, 16, 8));
        m_title->setTextAlign(Qt::AlignLeft);
        outer->addWidget(m_title);
    }
    auto *column = new QWidget;
    column->setAttribute(Qt::WA_TranslucentBackground);
    auto *rows = new QVBoxLayout(column);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (int i = 0; i < children.size(); ++i) {
        if (i > 0) {
            auto *divider = new QvDivider(std::nullopt, 0.5, std::nullopt, QMarginsF(10, 0, 10, 0));
            divider->setColorRole(&QvBaseTheme::lineE8);
            rows->addWidget(divider);
            ++m_dividers;
        }
        rows->addWidget(children.at(i));
    }
    m_card = new QvContainer(column);
    m_card->setColorRole(&QvBaseTheme::cardFF);
    outer->addWidget(m_card);
}
