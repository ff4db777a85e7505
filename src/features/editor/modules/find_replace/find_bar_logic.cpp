#include "features/editor/modules/find_replace/find_bar_logic.h"

#include <QPointer>
#include <QTimer>

FindBarLogic::FindBarLogic(QObject *parent)
    : QObject(parent)
{}

void FindBarLogic::show()
{
    visible.set(true);
    QTimer::singleShot(0, this, [this] {
        if (visible.get())
            findFocusNode.requestFocus();
    });
}

void FindBarLogic::hide()
{
    findController.clear();
    replaceController.clear();
    visible.set(false);
}
