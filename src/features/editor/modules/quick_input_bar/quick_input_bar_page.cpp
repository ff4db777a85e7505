#include "features/editor/modules/quick_input_bar/quick_input_bar_page.h"

#include "core/setting/setting_utils.h"
#include "core/utils/async_utils.h"
#include "features/editor/editor_workspace.h"
#include "features/editor/modules/quick_input_bar/quick_words_panel.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/qv_card.h"
#include "widgets/qv_item/qv_item.h"
#include "widgets/qv_page.h"
#include "widgets/qv_switch.h"
#include "widgets/qv_text.h"
#include "widgets/qv_title_bar/qv_title_bar.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {

// A switch that follows its setting and writes it at once.
QvSwitch *settingSwitch(BoolSetting &setting)
{
    auto *control = new QvSwitch(setting.getValue(), [&setting](bool on) { setting.setValue(on); });
    QPointer<QvSwitch> guard = control;
    setting.observable().watch(control, [guard, &setting] {
        if (guard)
            guard->setValue(setting.getValue());
    });
    return control;
}

QvItem *switchRow(const QString &name, QvSwitch *control)
{
    QvItemOptions options;
    options.name = name;
    options.largeName = true;
    options.trailing = control;
    return new QvItem(options);
}

} // namespace

QuickInputBarPage::QuickInputBarPage(EditorWorkspace *logic, QWidget *parent)
    : QWidget(parent)
    , m_show(settingSwitch(SettingUtils::isShowQuickInputBar()))
    , m_twin(settingSwitch(SettingUtils::isTwinSymbol()))
{
    setObjectName(QStringLiteral("QuickInputBarPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(0);
    column->addWidget(new QvCard(QString(), {switchRow(QStringLiteral("显示快捷输入栏"), m_show),
                                             switchRow(QStringLiteral("成对标点"), m_twin)}));
    auto *caption = new QvText(QStringLiteral("自定义快捷短语"));
    caption->setFontSize(14);
    caption->setFontWeight(QFont::Bold);
    caption->setColorRole(&QvBaseTheme::text33);
    caption->setBoxPadding(QMarginsF(4, 18, 4, 4));
    column->addWidget(caption);
    auto *note = new QvText(QStringLiteral("各作品需独立设置，支持点击修改、拖动排序"));
    note->setFontSize(12);
    note->setColorRole(&QvBaseTheme::text99);
    note->setBoxPadding(QMarginsF(4, 0, 4, 10));
    column->addWidget(note);
    if (logic) {
        m_panel = new QuickWordsPanel(logic->quickWords());
        column->addWidget(m_panel, 1);
    } else {
        column->addStretch(1);
    }
}

QWidget *QuickInputBarPage::build(EditorWorkspace *logic)
{
    QvTitleBarOptions bar;
    bar.title = QStringLiteral("快捷输入栏设置");
    bar.showBack = true;
    QvPageOptions options;
    options.topBar = new QvTitleBar(bar);
    return new QvPage(new QuickInputBarPage(logic), options);
}

void QuickInputBarPage::start()
{
    EditorWorkspace *logic = EditorWorkspace::find();
    unawaited(NavigatorUtils::startPage([logic] { return build(logic); }));
}
