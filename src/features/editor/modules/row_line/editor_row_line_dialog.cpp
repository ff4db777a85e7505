#include "features/editor/modules/row_line/editor_row_line_dialog.h"

#include "core/setting/setting_utils.h"
#include "features/editor/more_dialog/editor_setting_rows.h"
#include "widgets/qv_item/qv_item.h"
#include "widgets/qv_item/qv_item_slider.h"
#include "widgets/qv_slider/qv_slider.h"

#include <QVBoxLayout>
#include <cmath>

namespace {
constexpr int defaultWidth = 2;
constexpr double defaultOpacity = 0.3;

QWidget *switchRow(const QString &name, BoolSetting &setting)
{
    return EditorSettingRows::switchRow(
        name, setting.observable(), [&setting](bool on) { setting.setValue(on); }, true);
}

QWidget *sliderRow(const QString &name, QvItemSlider *slider)
{
    QvItemOptions options;
    options.name = name;
    options.trailing = slider;
    return new QvItem(options);
}
} // namespace

EditorRowLineDialog::EditorRowLineDialog(QWidget *parent)
    : EditorBaseDialog(parent)
{
    setObjectName(QStringLiteral("EditorRowLineDialog"));
}

QString EditorRowLineDialog::widthLabel(double value)
{
    return QString::number(storedWidth(value));
}

QString EditorRowLineDialog::opacityLabel(double value)
{
    return QString::number(static_cast<qint64>(std::trunc(value * 100))) + u'%';
}

int EditorRowLineDialog::storedWidth(double value)
{
    return static_cast<int>(std::trunc(value));
}

QWidget *EditorRowLineDialog::buildWidgets()
{
    auto *body = new QWidget;
    m_rows = new QVBoxLayout(body);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    m_rows->setAlignment(Qt::AlignTop);
    rebuildRows();
    SettingUtils::editorRowLineShow().observable().watch(body, [this] { rebuildRows(); });
    // A reset or the other form of the panel may change the values under the sliders.
    // A slider between two whole widths already shows the stored one and stays where it is.
    SettingUtils::editorRowLineWidth().observable().watch(body, [this] {
        const qint64 stored = SettingUtils::editorRowLineWidth().getValue();
        if (m_width && storedWidth(m_width->slider()->value()) != stored)
            m_width->setValue(double(stored));
    });
    SettingUtils::editorRowLineOpacity().observable().watch(body, [this] {
        const double stored = SettingUtils::editorRowLineOpacity().getValue();
        if (m_opacity && m_opacity->slider()->value() != stored)
            m_opacity->setValue(stored);
    });
    return body;
}

void EditorRowLineDialog::rebuildRows()
{
    if (!m_rows)
        return;
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        if (QWidget *row = item->widget()) {
            // The switch that asked for the rebuild may be in this row: it goes later, but
            // leaves the panel now.
            row->hide();
            row->setParent(nullptr);
            row->deleteLater();
        }
        delete item;
    }
    m_rows->addWidget(switchRow(QStringLiteral("显示"), SettingUtils::editorRowLineShow()));
    if (!SettingUtils::editorRowLineShow().getValue())
        return;
    m_rows->addWidget(switchRow(QStringLiteral("文字居中"), SettingUtils::editorRowLineCenter()));
    m_rows->addWidget(switchRow(QStringLiteral("虚线"), SettingUtils::editorRowLineDash()));

    IntSetting &width = SettingUtils::editorRowLineWidth();
    // The slider keeps the position it was moved to (1.9 shows and stores 1).
    m_width = new QvItemSlider(double(width.getValue()), defaultWidth, 1, 10, 10, &widthLabel,
                               [this, &width](double v) {
                                   if (m_width)
                                       m_width->setValue(v);
                                   width.setValue(storedWidth(v));
                               });
    m_rows->addWidget(sliderRow(QStringLiteral("线宽\u3000\u3000"), m_width));

    DoubleSetting &opacity = SettingUtils::editorRowLineOpacity();
    m_opacity = new QvItemSlider(opacity.getValue(), defaultOpacity, 0.1, 1.0, 99, &opacityLabel,
                                 [this, &opacity](double v) {
                                     if (m_opacity)
                                         m_opacity->setValue(v);
                                     opacity.setValue(v);
                                 });
    m_rows->addWidget(sliderRow(QStringLiteral("不透明度"), m_opacity));
}
