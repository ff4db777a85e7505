#include "features/editor/more_dialog/editor_setting_page.h"

#include "features/editor/more_dialog/editor_setting_rows.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/qv_card.h"
#include "widgets/qv_text.h"
#include "widgets/qv_title_bar/qv_title_bar.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace {
QvPage::Options pageOptions()
{
    QvPage::Options options;
    QvTitleBar::Options bar;
    bar.title = QStringLiteral("更多设置");
    bar.showBack = true;
    options.topBar = new QvTitleBar(bar);
    return options;
}
} // namespace

EditorSettingPage::EditorSettingPage(std::optional<EditorSettingType> type, QWidget *parent)
    : QvPage(new QScrollArea, pageOptions(), parent)
    , m_type(type)
{
    using namespace EditorSettingRows;
    setObjectName(QStringLiteral("EditorSettingPage"));
    auto *scroll = static_cast<QScrollArea *>(body());
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(12, 6, 12, 20);
    column->setSpacing(12);
    const bool compact = false;
    const QList<std::tuple<EditorSettingType, QString, QList<QWidget *>>> cards{
        {EditorSettingType::compose,
         QStringLiteral("排版设置"),
         {paragraphIndentRow(compact), paragraphLineRow(compact), clearExtraSpaceRow(compact)}},
        {EditorSettingType::action,
         QStringLiteral("操作"),
         {quickScrollRow(compact), topBottomButtonsRow(compact)}},
        {EditorSettingType::other, QStringLiteral("其他"), {openMoveToBottomRow(compact)}},
    };
    for (const auto &[group, title, rows] : cards) {
        auto *card = new QvCard(title, rows);
        card->setProperty("group", typeText(group));
        if (card->titleText())
            card->titleText()->setColorRole(m_type == group ? &QvBaseTheme::theme
                                                            : &QvBaseTheme::text99);
        column->addWidget(card);
    }
    column->addStretch(1);
    scroll->setWidget(content);
}

void EditorSettingPage::start(std::optional<EditorSettingType> type)
{
    NavigatorUtils::pushPage(new EditorSettingPage(type), QStringLiteral("EditorSettingPage"));
}

QString EditorSettingPage::typeText(EditorSettingType type)
{
    switch (type) {
    case EditorSettingType::compose:
        return QStringLiteral("EditorSettingType.compose");
    case EditorSettingType::action:
        return QStringLiteral("EditorSettingType.action");
    case EditorSettingType::other:
        return QStringLiteral("EditorSettingType.other");
    }
    return {};
}
