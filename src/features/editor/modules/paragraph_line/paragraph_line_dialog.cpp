#include "features/editor/modules/paragraph_line/paragraph_line_dialog.h"

#include "core/setting/paragraph_line.h"
#include "core/utils/async_utils.h"
#include "widgets/qv_dialog/qv_list_dialog.h"
#include "widgets/qv_item/qv_item.h"
#include "widgets/qv_item/qv_item_check_box.h"

#include <QPointer>

QString ParagraphLineDialog::description(int index)
{
    static const QString descriptions[] = {
        QStringLiteral("段落间无空行"),
        QStringLiteral("段落间空一行"),
        QStringLiteral(
            "段落间空一行且空行拥有缩进，可解决粘贴至LOFTER等个别平台后丢失空行的问题。"),
        QStringLiteral("不对空行做任何处理"),
    };
    return index >= 0 && index < 4 ? descriptions[index] : QString();
}

QString ParagraphLineDialog::paragraphLineTip()
{
    QString tip = QStringLiteral("适用于“智能排版”和“回车换行”场景。");
    int index = 0;
    for (const auto &entry : EnumInfo<ParagraphLineType>::entries)
        tip += u"\n【" + entry.label.toString() + u"】" + description(index++);
    return tip;
}

void ParagraphLineDialog::showSelectDialog()
{
    QList<ParagraphLineType> values;
    for (const auto &entry : EnumInfo<ParagraphLineType>::entries)
        values.append(entry.value);
    auto *dialog = new QvListDialog<ParagraphLineType>(
        QStringLiteral("段间空行"), paragraphLineTip(), values,
        [](QvListDialog<ParagraphLineType> &sheet, const ParagraphLineType &value) -> QWidget * {
            auto *box = new QvItemCheckBox(ParagraphLine::setting().getValue() == value);
            QPointer<QvListDialog<ParagraphLineType>> self(&sheet);
            auto *row =
                new QvItem({.name = enumLabel(value), .trailing = box, .onTap = [self, value] {
                                ParagraphLine::setting().setValue(value);
                                if (self)
                                    self->closeSheet();
                            }});
            // The rows follow the setting while the sheet is open.
            ParagraphLine::setting().observable().watch(box, [box, value] {
                box->setChecked(ParagraphLine::setting().getValue() == value);
            });
            return row;
        });
    unawaited(dialog->show());
}
