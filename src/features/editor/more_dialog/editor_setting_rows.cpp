#include "features/editor/more_dialog/editor_setting_rows.h"

#include "core/enums/paragraph_indent.h"
#include "core/setting/editor_top_bottom_buttons_settings.h"
#include "core/setting/paragraph_line.h"
#include "core/setting/quick_scroll_settings.h"
#include "core/setting/setting_utils.h"
#include "core/setting/settings.h"
#include "core/utils/async_utils.h"
#include "widgets/qv_dialog/qv_list_dialog.h"
#include "widgets/qv_item/qv_item.h"
#include "widgets/qv_item/qv_item_check_box.h"
#include "widgets/qv_switch.h"
#include "widgets/qv_text.h"

namespace EditorSettingRows {
namespace {
std::function<void()> &paragraphLineDialog()
{
    static std::function<void()> show;
    return show;
}

QWidget *valueRow(const QString &name, std::function<QString()> value,
                  const ObservableSignal *changed, std::function<void()> onTap, bool compact)
{
    QvItem::Options options;
    options.name = name;
    options.largeName = !compact;
    options.value = value();
    options.arrow = true;
    options.onTap = std::move(onTap);
    auto *row = new QvItem(options);
    QObject::connect(changed, &ObservableSignal::changed, row,
                     [row, value] { row->valueText()->setText(value()); });
    return row;
}
} // namespace

QString paragraphIndentLabel(const QString &value)
{
    if (value == QStringLiteral("zero"))
        return QStringLiteral("缩进0字符");
    if (value == QStringLiteral("two"))
        return QStringLiteral("缩进2字符");
    if (value == QStringLiteral("not"))
        return QStringLiteral("不处理缩进");
    return {};
}

void showParagraphIndentDialog()
{
    auto *dialog = new QvListDialog<QString>(
        QStringLiteral("段首缩进"), QString(), ParagraphIndent::getList(),
        [](QvListDialog<QString> &sheet, const QString &value) -> QWidget * {
            auto *check = new QvItemCheckBox(SettingUtils::paragraphIndent().getValue() == value);
            QvItem::Options options;
            options.name = paragraphIndentLabel(value);
            options.largeName = true;
            options.trailing = check;
            options.onTap = [&sheet, value] {
                SettingUtils::paragraphIndent().setValue(value);
                sheet.closeSheet();
            };
            auto *row = new QvItem(options);
            SettingUtils::paragraphIndent().observable().watch(row, [check, value] {
                check->setChecked(SettingUtils::paragraphIndent().getValue() == value);
            });
            return row;
        });
    unawaited(dialog->show());
}

void setParagraphLineDialog(std::function<void()> show)
{
    paragraphLineDialog() = std::move(show);
}

QWidget *paragraphIndentRow(bool compact)
{
    return valueRow(
        QStringLiteral("段首缩进"),
        [] { return paragraphIndentLabel(SettingUtils::paragraphIndent().getValue()); },
        SettingUtils::paragraphIndent().observable().notifier(),
        [] { showParagraphIndentDialog(); }, compact);
}

QWidget *paragraphLineRow(bool compact)
{
    return valueRow(
        QStringLiteral("段间空行"),
        [] {
            const ParagraphLineType type = ParagraphLine::setting().getValue();
            for (const auto &entry : EnumInfo<ParagraphLineType>::entries) {
                if (entry.value == type)
                    return entry.label.toString();
            }
            return QString();
        },
        ParagraphLine::setting().observable().notifier(),
        [] {
            if (paragraphLineDialog())
                paragraphLineDialog()();
        },
        compact);
}

QWidget *switchRow(const QString &name, const Observable<bool> &value,
                   std::function<void(bool)> store, bool compact)
{
    auto *toggle = new QvSwitch(value.get(), std::move(store));
    QvItem::Options options;
    options.name = name;
    options.largeName = !compact;
    options.trailing = toggle;
    auto *row = new QvItem(options);
    value.watch(toggle, [toggle, &value] { toggle->setValue(value.get()); });
    return row;
}

QWidget *clearExtraSpaceRow(bool compact)
{
    return switchRow(
        QStringLiteral("清除多余空格"), SettingUtils::isClearExtraSpace().observable(),
        [](bool on) { SettingUtils::isClearExtraSpace().setValue(on); }, compact);
}

QWidget *twinSymbolRow(bool compact)
{
    return switchRow(
        QStringLiteral("成对标点"), SettingUtils::isTwinSymbol().observable(),
        [](bool on) { SettingUtils::isTwinSymbol().setValue(on); }, compact);
}

QWidget *onlyTextModeRow(bool compact)
{
    return switchRow(
        QStringLiteral("不计标点符号"), SettingUtils::isOnlyTextMode().observable(),
        [](bool on) { SettingUtils::isOnlyTextMode().setValue(on); }, compact);
}

QWidget *quickScrollRow(bool compact)
{
    return switchRow(
        QStringLiteral("快速滚动滑块"), Settings::quickScroll().observable(),
        [](bool on) { Settings::quickScroll().setEnabled(on); }, compact);
}

QWidget *topBottomButtonsRow(bool compact)
{
    return switchRow(
        QStringLiteral("置顶置底按钮"), Settings::editorTopBottomButtons().observable(),
        [](bool on) { Settings::editorTopBottomButtons().setEnabled(on); }, compact);
}

QWidget *openMoveToBottomRow(bool compact)
{
    return switchRow(
        QStringLiteral("打开时定位至文章末尾"), SettingUtils::openMoveToBottom().observable(),
        [](bool on) { SettingUtils::openMoveToBottom().setValue(on); }, compact);
}

} // namespace EditorSettingRows
