#include "features/editor/modules/theme/editor_theme_page_desktop.h"

#include "features/editor/modules/theme/editor_theme_diy_desktop.h"
#include "features/editor/modules/theme/editor_theme_list_desktop.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

EditorThemePageDesktop::EditorThemePageDesktop(QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *strip = new QHBoxLayout;
    strip->setContentsMargins(8, 0, 8, 0);
    strip->setSpacing(12);
    const QStringList labels{QStringLiteral(" 预设 "), QStringLiteral("自定义")};
    for (int i = 0; i < labels.size(); ++i) {
        auto *tab = new QvText(labels.at(i), this);
        tab->setFontSize(13);
        tab->setBoxHeight(34);
        tab->setBoxPadding(QMarginsF(6, 0, 6, 0));
        tab->setTextAlign(Qt::AlignCenter);
        tab->setOnTap([this, i] { setTab(i); });
        m_tabs << tab;
        auto *indicator = new QWidget(this);
        indicator->setFixedHeight(2);
        indicator->setAutoFillBackground(true);
        m_indicators << indicator;
        auto *cell = new QVBoxLayout;
        cell->setSpacing(0);
        cell->addWidget(tab);
        cell->addWidget(indicator);
        strip->addLayout(cell);
    }
    strip->addStretch(1);
    column->addLayout(strip);

    m_body = new QStackedWidget(this);
    m_body->addWidget(new EditorThemeListDesktop(m_body));
    m_body->addWidget(new EditorThemeDiyDesktop(m_body));
    column->addWidget(m_body, 1);

    m_index.watch(this, [this] { paintTabs(); });
    connect(QvThemeUtils::changed(), &ObservableSignal::changed, this, [this] { paintTabs(); });
    paintTabs();
}

void EditorThemePageDesktop::setTab(int index)
{
    m_index.set(index);
}

void EditorThemePageDesktop::paintTabs()
{
    const QvBaseTheme colors = QvThemeUtils::getColors(this);
    for (int i = 0; i < m_tabs.size(); ++i)
        m_tabs.at(i)->setColor(i == m_index.get() ? colors.text33 : colors.text66);
    for (int i = 0; i < m_indicators.size(); ++i) {
        QPalette pal = m_indicators.at(i)->palette();
        pal.setColor(QPalette::Window, i == m_index.get() ? colors.theme : QColor(Qt::transparent));
        m_indicators.at(i)->setPalette(pal);
    }
    if (m_index.get() >= 0 && m_index.get() < m_body->count())
        m_body->setCurrentIndex(m_index.get());
}
