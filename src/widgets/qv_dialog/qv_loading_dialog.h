#pragma once

#include "core/utils/observable.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <functional>

class Route;
class QvDialog;

// A spinner with a message, shown at most once at a time. The caller may keep it across one
// operation and show and dismiss it around it; the message may change while it shows.
class QvLoadingDialog final : public QObject
{
    Q_OBJECT
public:
    static inline const QString defaultMessage = QStringLiteral("加载中...");

    explicit QvLoadingDialog(const QString &message = defaultMessage, bool isDismissible = true,
                             QObject *parent = nullptr);
    ~QvLoadingDialog() override;

    Observable<QString> message;
    Observable<bool> showing;
    bool isDismissible() const { return m_dismissible; }

    // When not showing: shows the dialog centred; showing turns false again when its route
    // closes, by whatever means. When showing already: nothing.
    void show();
    // When showing: closes this dialog's own route (never another dialog opened above it).
    // Otherwise nothing.
    void dismiss();

    // Shows the dialog, awaits step and dismisses the dialog, also when step throws (the
    // exception then goes on to the caller).
    QCoro::Task<> during(std::function<QCoro::Task<>()> step);

    Route *route() const { return m_route; }
    QvDialog *dialogWidget() const;

private:
    bool m_dismissible;
    QPointer<Route> m_route;
};
