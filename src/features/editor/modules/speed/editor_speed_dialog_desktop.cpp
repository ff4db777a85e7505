#include "features/editor/modules/speed/editor_speed_dialog_desktop.h"

#include "core/setting/settings.h"
#include "core/utils/async_utils.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/qv_container.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_item/qv_item_check_box.h"
#include "widgets/qv_text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// A tick box and its label, taking taps as one.
QvContainer *choice(QvItemCheckBox *box, const QString &label, std::function<void()> onTap)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(box, 0, Qt::AlignVCenter);
    auto *text = new QvText(label);
    text->setFontSize(14);
    text->setColorRole(&QvBaseTheme::text33);
    layout->addWidget(text, 0, Qt::AlignVCenter);
    auto *container = new QvContainer(row);
    container->setOnTap(std::move(onTap));
    return container;
}

} // namespace

EditorSpeedDialogDesktop::EditorSpeedDialogDesktop(QWidget *parent)
    : QvDialog(nullptr, parent)
{
    setObjectName(QStringLiteral("EditorSpeedDialogDesktop"));
    auto *title = new QvText(QStringLiteral("时速设置"));
    title->setFontSize(15.5);
    title->setFontWeight(QFont::Bold);
    title->setColorRole(&QvBaseTheme::text33);
    title->setTextAlign(Qt::AlignHCenter);
    title->setBoxPadding(QMarginsF(0, 20, 0, 20));
    setHeader(title);

    BoolSetting &isHour = Settings::editorSpeed().isHourUnit;
    m_hourBox = new QvItemCheckBox(isHour.getValue());
    m_minuteBox = new QvItemCheckBox(!isHour.getValue());
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(20, 0, 20, 10);
    row->setSpacing(0);
    auto *caption = new QvText(QStringLiteral("码字速度单位"));
    caption->setFontSize(14);
    caption->setColorRole(&QvBaseTheme::text33);
    row->addWidget(caption);
    row->addStretch(1);
    // Each sets its own value whatever its tick, so the pair acts as a choice of one.
    m_hour = choice(m_hourBox, QStringLiteral("字/时"),
                    [] { Settings::editorSpeed().isHourUnit.setValue(true); });
    m_minute = choice(m_minuteBox, QStringLiteral("字/分"),
                      [] { Settings::editorSpeed().isHourUnit.setValue(false); });
    row->addWidget(m_hour);
    row->addSpacing(20);
    row->addWidget(m_minute);
    setBody(body);
    isHour.observable().watch(this, [this] {
        const bool hour = Settings::editorSpeed().isHourUnit.getValue();
        m_hourBox->setChecked(hour);
        m_minuteBox->setChecked(!hour);
    });

    auto *close = new QvDialogFooterButton(QStringLiteral("关闭"), &QvBaseTheme::text33,
                                           QvFooterCorners::Both, [this] { closeDialog(); });
    m_close = close;
    setFooter(new QvDialogFooter({close}, 0.5));
}

EditorSpeedDialogDesktop *EditorSpeedDialogDesktop::show()
{
    auto *dialog = new EditorSpeedDialogDesktop;
    unawaited(DialogUtils::showCenterDialog(dialog, true));
    return dialog;
}
