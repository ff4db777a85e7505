#include "features/editor/widgets/editor_setting_view_desktop.h"

#include "features/editor/widgets/editor_base_dialog.h"
#include "features/editor/widgets/editor_panel_close_button.h"
#include "widgets/qv_text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

EditorSettingViewDesktop::EditorSettingViewDesktop(const QString &title,
                                                   const QList<QWidget *> &children,
                                                   QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTitle(title));
    for (QWidget *child : children)
        column->addWidget(child);
    column->addStretch(1);
}

QWidget *EditorSettingViewDesktop::buildTitle(const QString &title)
{
    auto *header = new QWidget;
    header->setFixedHeight(EditorBaseDialog::kHeaderHeight);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(10, 0, 0, 0);
    row->setSpacing(0);
    auto *text = new QvText(title);
    text->setObjectName(QStringLiteral("editorPanelTitle"));
    text->setFontSize(13);
    text->setFontWeight(QFont::Bold);
    text->setMaxLines(1);
    text->setElide(true);
    text->setColorRole(&QvBaseTheme::text33);
    row->addWidget(text, 1);
    m_close = new EditorPanelCloseButton;
    row->addWidget(m_close);
    return header;
}
