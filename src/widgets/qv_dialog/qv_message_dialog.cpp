#include "widgets/qv_dialog/qv_message_dialog.h"

#include "widgets/dialog/dialog_utils.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_text.h"

QvMessageDialog::QvMessageDialog(const QString &title, const QString &message,
                                 const QString &buttonText, bool isDismissible, OnTap onTap,
                                 QWidget *parent)
    : QvDialog(nullptr, parent)
    , m_dismissible(isDismissible)
    , m_onTap(std::move(onTap))
{
    auto *titleText = new QvText(title);
    titleText->setFontSize(17);
    titleText->setFontWeight(QFont::Bold);
    titleText->setColorRole(&QvBaseTheme::text33);
    titleText->setTextAlign(Qt::AlignHCenter);
    titleText->setBoxPadding(QMarginsF(20, 20, 20, 20));
    setHeader(titleText);

    auto *text = new QvText(message);
    text->setColorRole(&QvBaseTheme::text66);
    text->setLineHeight(1.8);
    text->setBoxPadding(QMarginsF(20, 0, 20, 20));
    setBody(text);

    m_button =
        new QvDialogFooterButton(buttonText, &QvBaseTheme::text33, QvFooterCorners::Both, [this] {
            if (m_onTap)
                m_onTap(*this);
            else
                closeDialog();
        });
    setFooter(new QvDialogFooter({m_button}, 0.5));
}

QCoro::Task<RouteResult> QvMessageDialog::show()
{
    return DialogUtils::showCenterDialog(this, m_dismissible);
}
