#pragma once

#include "features/editor/widgets/editor_base_dialog.h"

// The desktop side panel "更多设置": typesetting, input, word-count, operation and other
// settings, in compact rows under bold group titles.
class EditorMoreDesktop final : public EditorBaseDialog
{
    Q_OBJECT
public:
    using EditorBaseDialog::EditorBaseDialog;

    QString getTitle() const override { return QStringLiteral("更多设置"); }

protected:
    QWidget *buildWidgets() override;
};
