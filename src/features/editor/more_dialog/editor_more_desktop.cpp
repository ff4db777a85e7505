#include "features/editor/more_dialog/editor_more_desktop.h"

#include "features/editor/more_dialog/editor_setting_rows.h"
#include "widgets/qv_text.h"

#include <QVBoxLayout>

namespace {
QvText *groupTitle(const QString &title)
{
    auto *text = new QvText(title);
    text->setObjectName(QStringLiteral("editorMoreGroup"));
    text->setFontSize(13);
    text->setFontWeight(QFont::Bold);
    text->setColorRole(&QvBaseTheme::text33);
    text->setBoxPadding(QMarginsF(12, 12, 12, 4));
    return text;
}
} // namespace

QWidget *EditorMoreDesktop::buildWidgets()
{
    using namespace EditorSettingRows;
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(0);
    const bool compact = true;
    const QList<std::pair<QString, QList<QWidget *>>> groups{
        {QStringLiteral("排版设置"),
         {paragraphIndentRow(compact), paragraphLineRow(compact), clearExtraSpaceRow(compact)}},
        {QStringLiteral("输入设置"), {twinSymbolRow(compact)}},
        {QStringLiteral("字数设置"), {onlyTextModeRow(compact)}},
        {QStringLiteral("操作设置"), {quickScrollRow(compact), topBottomButtonsRow(compact)}},
        {QStringLiteral("其他"), {openMoveToBottomRow(compact)}},
    };
    for (const auto &[title, rows] : groups) {
        column->addWidget(groupTitle(title));
        for (QWidget *row : rows) {
            row->setContentsMargins(4, 0, 4, 0);
            column->addWidget(row);
        }
    }
    column->addStretch(1);
    return body;
}
