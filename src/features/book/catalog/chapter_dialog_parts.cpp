#include "features/book/catalog/chapter_dialog_parts.h"

#include "widgets/qv_dialog/qv_dialog.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_text.h"

#include <QHBoxLayout>

namespace ChapterDialogParts {

QWidget *title(const QString &text, qreal fontSize, int above, int below)
{
    auto *title = new QvText(text);
    title->setFontSize(fontSize);
    title->setFontWeight(QFont::Medium);
    title->setColorRole(&QvBaseTheme::text33);
    title->setTextAlign(Qt::AlignHCenter);
    title->setBoxPadding(QMarginsF(0, above, 0, below));
    return title;
}

QWidget *labelledRow(const QString &label, qreal labelSize, QWidget *field, QMargins margins)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(margins);
    layout->setSpacing(20);
    auto *text = new QvText(label);
    text->setFontSize(labelSize);
    text->setColorRole(&QvBaseTheme::text33);
    layout->addWidget(text, 0, Qt::AlignVCenter);
    layout->addWidget(field, 1);
    return row;
}

QWidget *footer(QvDialog *dialog, std::function<void()> onConfirm)
{
    auto *cancel =
        new QvDialogFooterButton(QStringLiteral("取消"), &QvBaseTheme::text66,
                                 QvFooterCorners::BottomLeft, [dialog] { dialog->closeDialog(); });
    auto *confirm = new QvDialogFooterButton(QStringLiteral("确定"), &QvBaseTheme::text33,
                                             QvFooterCorners::BottomRight, std::move(onConfirm));
    return new QvDialogFooter({cancel, confirm}, 0.5);
}

} // namespace ChapterDialogParts
