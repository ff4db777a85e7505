#include "features/find/name/sub_pages/name_view_text_field.h"

#include "features/find/name/sub_pages/name_view_radio_group.h"
#include "features/find/name/sub_pages/name_view_title.h"
#include "widgets/qv_container.h"
#include "widgets/qv_text.h"
#include "widgets/qv_text_field/qv_text_field.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QVBoxLayout>

NameViewTextField::NameViewTextField(const QString &title, QvTextEditingController *controller,
                                     int maxLength, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_field(new QvTextField(controller))
{
    m_field->setMaxLines(1);
    m_field->setMaxLength(maxLength);
    QvTextStyle style;
    style.fontSize = 15;
    m_field->setTextStyle(style);
    m_field->setHintText(hintFor(title));
    auto *box = new QvContainer(m_field);
    const auto applyPalette = [this, box] {
        box->setBorder(QvBorder{QvThemeUtils::getColors(this).borderCC, 0.5});
        QvTextStyle hintStyle;
        hintStyle.fontSize = 15;
        hintStyle.color = QvThemeUtils::getColors(this).hintC8;
        m_field->setHintStyle(hintStyle);
    };
    applyPalette();
    connect(QvThemeUtils::changed(), &ObservableSignal::changed, this, applyPalette);
    box->setRadius(4);
    box->setBoxHeight(36);
    box->setPadding(QMarginsF(10, 3, 10, 3));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(NameViewRadioGroup::kGap);
    column->addWidget(makeNameViewTitle(title));
    column->addWidget(box);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QString NameViewTextField::hintFor(const QString &title)
{
    return QStringLiteral("请输入指定") + title + QStringLiteral("（选填）");
}
