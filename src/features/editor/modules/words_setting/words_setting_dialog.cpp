#include "features/editor/modules/words_setting/words_setting_dialog.h"

#include "core/setting/setting_utils.h"
#include "widgets/qv_dialog/qv_dialog_cancel.h"
#include "widgets/qv_dialog/qv_dialog_title.h"
#include "widgets/qv_item/qv_item.h"
#include "widgets/qv_switch.h"

#include <QVBoxLayout>

WordsSettingDialog::WordsSettingDialog(Article article, QWidget *parent)
    : QvBottomDialog(parent)
    , m_article(std::move(article))
{
    setObjectName(QStringLiteral("WordsSettingDialog"));
}

QWidget *WordsSettingDialog::buildHeader()
{
    return new QvDialogTitle(QStringLiteral("本章字数"));
}

QWidget *WordsSettingDialog::buildBody()
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto row = [&](const QString &name, qint64 value, const QString &unit) {
        QvItemOptions options;
        options.name = name;
        options.largeName = true;
        options.value = QString::number(value) + unit;
        auto *item = new QvItem(options);
        column->addWidget(item);
        return item;
    };
    m_text = row(QStringLiteral("纯文字"), m_article.wordsNumText, QStringLiteral("字"));
    m_symbol = row(QStringLiteral("标点符号"), m_article.wordsNumAll - m_article.wordsNumText,
                   QStringLiteral("个"));
    m_total = row(QStringLiteral("总计"), m_article.wordsNumAll, QStringLiteral("字"));

    BoolSetting &onlyText = SettingUtils::isOnlyTextMode();
    m_switch = new QvSwitch(onlyText.getValue(),
                            [](bool on) { SettingUtils::isOnlyTextMode().setValue(on); });
    QPointer<QvSwitch> control = m_switch;
    onlyText.observable().watch(m_switch, [control] {
        if (control)
            control->setValue(SettingUtils::isOnlyTextMode().getValue());
    });
    QvItemOptions options;
    options.name = QStringLiteral("不计标点符号");
    options.largeName = true;
    options.trailing = m_switch;
    column->addWidget(new QvItem(options));
    return body;
}

QWidget *WordsSettingDialog::buildFooter()
{
    return new QvDialogCancel([this] { closeSheet(); });
}
