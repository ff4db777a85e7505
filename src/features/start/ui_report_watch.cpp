#include "features/start/ui_report_watch.h"

#include "features/start/ui_report.h"
#include "widgets/qv_container.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_popup/qv_list_popup.h"
#include "widgets/qv_text_field/qv_text_field.h"
#include "widgets/qv_toast_overlay.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Marks a control as told; false when it was told before.
bool firstTime(QObject *object)
{
    static const char *const told = "qvUiReported";
    if (object->property(told).toBool())
        return false;
    object->setProperty(told, true);
    return true;
}

class ControlWatch final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (auto *button = qobject_cast<QvDialogFooterButton *>(widget)) {
            if (firstTime(button))
                UiReport::position(QStringLiteral("dialog button ") + button->text(), button);
        } else if (auto *list = qobject_cast<QvListPopup *>(widget)) {
            if (firstTime(list)) {
                for (int i = 0; i < list->rowCount(); ++i)
                    UiReport::position(QStringLiteral("menu ") + list->item(i).title, list->row(i));
            }
        } else if (auto *field = qobject_cast<QvTextField *>(widget->parentWidget());
                   field && field->viewport() == widget) {
            // A text field paints on its viewport.
            if (firstTime(field))
                UiReport::position(QStringLiteral("text field ") + field->hintText(), field);
        } else if (auto *toast = qobject_cast<QvToastOverlay *>(widget)) {
            if (firstTime(toast)) {
                UiReport::line(QStringLiteral("toast ") + toast->currentText());
                connect(toast, &QvToastOverlay::toastChanged, toast, [](const QString &text) {
                    if (!text.isEmpty())
                        UiReport::line(QStringLiteral("toast ") + text);
                });
            }
        } else if (auto *dialog = qobject_cast<QFileDialog *>(widget->window())) {
            reportFileDialogPart(dialog, widget);
        }
        return false;
    }

private:
    static void reportFileDialogPart(QFileDialog *dialog, QWidget *widget)
    {
        const QString what = QStringLiteral("file dialog ") + dialog->windowTitle();
        if (qobject_cast<QLineEdit *>(widget) &&
            widget->objectName() == QStringLiteral("fileNameEdit")) {
            if (firstTime(widget))
                UiReport::position(what + QStringLiteral(" name field"), widget);
            return;
        }
        auto *button = qobject_cast<QPushButton *>(widget);
        auto *box = button ? qobject_cast<QDialogButtonBox *>(button->parentWidget()) : nullptr;
        if (box && box->buttonRole(button) == QDialogButtonBox::AcceptRole && firstTime(button))
            UiReport::position(what + QStringLiteral(" accept button"), button);
    }
};
} // namespace

void UiReport::watchControls()
{
    if (!enabled())
        return;
    static ControlWatch *watch = nullptr;
    if (watch)
        return;
    watch = new ControlWatch(qApp);
    qApp->installEventFilter(watch);
}
