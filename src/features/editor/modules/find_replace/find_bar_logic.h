#pragma once

#include "core/utils/observable.h"
// The focus node keeps a QPointer to its field: it needs the full widget type.
#include "core/document/qv_text_editing_controller.h"
#include "widgets/qv_text_field/qv_focus_node.h"

#include <QObject>
#include <QWidget>

// The find-and-replace bar state of one open book: the two fields' controllers and focus nodes
// and whether the bar is shown and in replace mode. The bar itself binds to these.
class FindBarLogic final : public QObject
{
    Q_OBJECT
public:
    explicit FindBarLogic(QObject *parent = nullptr);

    QvTextEditingController findController;
    QvFocusNode findFocusNode{false};
    QvTextEditingController replaceController;
    QvFocusNode replaceFocusNode{false};

    Observable<bool> visible{false};
    Observable<bool> replaceMode{false};

    // Shows the bar; after the next frame, when it is still shown, the find field takes the
    // focus (and the soft keyboard is asked for where there is one).
    void show();
    // Clears both fields and hides the bar.
    void hide();
};
