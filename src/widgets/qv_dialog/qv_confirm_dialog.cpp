#include "widgets/qv_dialog/qv_confirm_dialog.h"

#include "widgets/dialog/dialog_utils.h"
#include "widgets/qv_container.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_settings.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QLabel>
#include <QPointer>

QvConfirmDialog::QvConfirmDialog(const QString &title, const QString &message, bool isDanger,
                                 bool selectable, const QString &cancelText,
                                 const QString &confirmText, OnConfirm onConfirm,
                                 bool isDismissible, QWidget *parent)
    : QvDialog(nullptr, parent)
    , m_onConfirm(std::move(onConfirm))
    , m_dismissible(isDismissible)
{
    auto *titleText = new QvText(title);
    titleText->setFontSize(17);
    titleText->setFontWeight(QFont::Bold);
    titleText->setColorRole(&QvBaseTheme::text33);
    titleText->setBoxPadding(QMarginsF(20, 15, 20, 0));
    setHeader(titleText);

    if (selectable) {
        // Selectable and copyable with the keyboard; no popup menu window.
        auto *label = new QLabel;
        label->setTextFormat(Qt::PlainText);
        label->setText(message);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        label->setContextMenuPolicy(Qt::NoContextMenu);
        label->setContentsMargins(20, 15, 20, 20);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QvThemeUtils::getColors(nullptr).text66);
        label->setPalette(palette);
        // A QLabel keeps the font it is given: it follows the text scale like the title.
        const auto applyFont = [label] {
            QFont font = label->font();
            font.setPixelSize(qRound(QvText::kDefaultFontSize * QvThemeSettings::textScale()));
            label->setFont(font);
        };
        applyFont();
        QvThemeSettings::watchTextScale(label, applyFont);
        m_message = label;
    } else {
        auto *text = new QvText(message);
        text->setColorRole(&QvBaseTheme::text66);
        text->setLineHeight(1.5);
        text->setBoxPadding(QMarginsF(20, 15, 20, 20));
        m_message = text;
    }
    setBody(m_message);
    setBodyMaxHeightFactor(0.6);

    m_cancel = new QvDialogFooterButton(cancelText, &QvBaseTheme::text66,
                                        QvFooterCorners::BottomLeft, [this] { closeDialog(); });
    m_confirm = new QvDialogFooterButton(confirmText,
                                         isDanger ? &QvBaseTheme::danger : &QvBaseTheme::text33,
                                         QvFooterCorners::BottomRight, [this] {
                                             if (m_onConfirm)
                                                 m_onConfirm(*this);
                                         });
    setFooter(new QvDialogFooter({m_cancel, m_confirm}, 1));
}

QCoro::Task<RouteResult> QvConfirmDialog::show()
{
    // Every caller shows it dismissible.
    return DialogUtils::showCenterDialog(this, true);
}
