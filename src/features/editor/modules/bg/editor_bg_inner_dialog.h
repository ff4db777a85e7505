#pragma once

#include "features/editor/modules/bg/editor_bg_sheet.h"

#include <QStringList>

class EditorBgTile;

// The built-in pictures: "祥云" and the eighteen numbered ones. A tap makes the picture the
// background of the current palette; the sheet stays open.
class EditorBgInnerDialog final : public EditorBgSheet
{
    Q_OBJECT
public:
    explicit EditorBgInnerDialog(QWidget *parent = nullptr);

    static const QStringList &innerImages();
    QList<EditorBgTile *> tiles() const;
};
