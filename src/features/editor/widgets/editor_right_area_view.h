#pragma once

#include "core/enums/editor_right_area_type.h"

#include <QPointer>
#include <QWidget>

// The right side panel of the editor window: as wide as the stored right width, on the bar
// colour, holding the panel of the open kind stretched to its size. Hidden (no width) while the
// kind is `hide`; rebuilt afresh whenever the kind changes.
class EditorRightAreaView final : public QWidget
{
    Q_OBJECT
public:
    explicit EditorRightAreaView(QWidget *parent = nullptr);

    EditorRightAreaType shownType() const { return m_type; }
    QWidget *panel() const { return m_panel; }
    // The width the row has room for; the panel is the stored width or this, whichever is less.
    void setWidthLimit(int limit);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();
    void applyWidth();

    int m_widthLimit = QWIDGETSIZE_MAX;
    bool m_built = false;
    EditorRightAreaType m_type = EditorRightAreaType::hide;
    QPointer<QWidget> m_panel;
};
