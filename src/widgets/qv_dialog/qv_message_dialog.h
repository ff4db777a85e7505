#pragma once

#include "widgets/navigator/route.h"
#include "widgets/qv_dialog/qv_dialog.h"

#include <QCoroTask>
#include <functional>

class QvDialogFooterButton;

// A notice with one button. Without onTap the button closes the dialog.
class QvMessageDialog final : public QvDialog
{
    Q_OBJECT
public:
    using OnTap = std::function<void(QvMessageDialog &dialog)>;

    QvMessageDialog(const QString &title, const QString &message, const QString &buttonText,
                    bool isDismissible = true, OnTap onTap = {}, QWidget *parent = nullptr);

    // Shows it centred, dismissible as isDismissible says; the navigator owns it from here.
    QCoro::Task<RouteResult> show();

    QvDialogFooterButton *button() const { return m_button; }

private:
    bool m_dismissible;
    OnTap m_onTap;
    QvDialogFooterButton *m_button;
};
