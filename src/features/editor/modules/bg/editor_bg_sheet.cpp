#include "features/editor/modules/bg/editor_bg_sheet.h"

#include "widgets/dialog/dialog_utils.h"
#include "widgets/navigator/app_navigation.h"
#include "widgets/navigator/route.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_base_theme.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

EditorBgSheet::EditorBgSheet(const QString &title, const QString &note, QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(sheetHeight);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 0);
    column->setSpacing(8);
    auto *header = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto *titleText = new QvText(title, this);
    titleText->setFontSize(16);
    titleText->setFontWeight(QFont::Bold);
    titleText->setColorRole(&QvBaseTheme::text33);
    titles->addWidget(titleText);
    if (!note.isEmpty()) {
        auto *noteText = new QvText(note, this);
        noteText->setFontSize(12);
        noteText->setColorRole(&QvBaseTheme::text99);
        titles->addWidget(noteText);
    }
    header->addLayout(titles);
    header->addStretch(1);
    auto *close = new QvText(QStringLiteral("✕"), this);
    close->setFontSize(16);
    close->setColorRole(&QvBaseTheme::text66);
    close->setBoxWidth(32);
    close->setBoxHeight(32);
    close->setTextAlign(Qt::AlignCenter);
    close->setToolTip(QStringLiteral("关闭"));
    close->setOnTap([this] { closeSheetOf(this); });
    m_close = close;
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_body, 1);
}

QCoro::Task<> EditorBgSheet::showSheet(QWidget *sheet)
{
    co_await DialogUtils::showBottomDialog(sheet, Qt::transparent, 0, 0);
}

void EditorBgSheet::closeSheetOf(QWidget *widget)
{
    if (Route *route = AppNavigation::routeOf(widget))
        (void)route->close();
}
