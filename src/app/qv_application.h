#pragma once

#include "core/utils/catch_utils.h"

#include <QApplication>
#include <exception>

// The application object. An exception that escapes an event handler must not cross Qt's event
// loop: notify() catches it, appends it to the error log with its stack ("Qt Error: ") and
// reports the event as unhandled. Nothing is shown and the application goes on.
class QvApplication final : public QApplication
{
    Q_OBJECT

public:
    QvApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // The guard notify() delivers every event under; deliver() is the toolkit's own delivery.
    template <typename F> static bool guardDelivery(F &&deliver)
    {
        try {
            return deliver();
        } catch (...) {
            CatchUtils::reportToolkitError(std::current_exception());
        }
        return false;
    }
};
