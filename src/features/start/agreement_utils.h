#pragma once

#include "widgets/qv_dialog/qv_dialog.h"

#include <functional>

class QvDialogFooterButton;

// The first-use privacy agreement: a dialog that neither a tap outside nor Escape closes.
class AgreementDialog final : public QvDialog
{
    Q_OBJECT
public:
    AgreementDialog(std::function<void()> onAgree, std::function<void()> onRefuse,
                    QWidget *parent = nullptr);

    static inline const QString routeName = QStringLiteral("AgreementDialog");

    QvDialogFooterButton *agreeButton() const { return m_agree; }
    QvDialogFooterButton *refuseButton() const { return m_refuse; }

private:
    std::function<void()> m_onAgree;
    std::function<void()> m_onRefuse;
    QvDialogFooterButton *m_agree = nullptr;
    QvDialogFooterButton *m_refuse = nullptr;
};

class AgreementUtils final
{
public:
    AgreementUtils() = delete;
    // onAgree at once when the agreement was given before; otherwise the agreement dialog.
    static void check(std::function<void()> onAgree, std::function<void()> onRefuse);
};
