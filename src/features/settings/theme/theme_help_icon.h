#pragma once

#include "widgets/qv_text.h"

#include <QPointer>
#include <QString>
#include <QWidget>

// A help icon whose message shows at once while the pointer rests on it (no delay), at most
// kMaxTipWidth wide, laid below the icon inside its dialog. A click does nothing.
class ThemeHelpIcon final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxTipWidth = 500;

    explicit ThemeHelpIcon(const QString &message, QWidget *parent = nullptr);
    ~ThemeHelpIcon() override;

    // The message on screen, or null while none is shown.
    QvText *tip() const { return m_tip; }
    QString message() const { return m_message; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void hideTip();

    QString m_message;
    QPointer<QvText> m_tip;
};
