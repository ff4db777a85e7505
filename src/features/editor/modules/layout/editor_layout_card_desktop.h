#pragma once

#include "features/editor/modules/layout/editor_layout_controls.h"

#include <QWidget>
#include <functional>

class QvItemSlider;

// The side panel "页面布局": title alignment, letter and line spacing, side margins and the
// bottom space, each stored at once. scrollCurrentTabToEnd is called after a bottom-space
// change so the writer sees the new space (empty when no chapter is open).
class EditorLayoutCardDesktop final : public QWidget
{
    Q_OBJECT
public:
    explicit EditorLayoutCardDesktop(std::function<void()> scrollCurrentTabToEnd = {},
                                     QWidget *parent = nullptr);

    static QString getTitle() { return QStringLiteral("页面布局"); }

    QWidget *titleAlign() const { return m_controls.titleAlign; }
    QvItemSlider *fontSpacing() const { return m_controls.fontSpacing; }
    QvItemSlider *rowSpacing() const { return m_controls.rowSpacing; }
    QvItemSlider *horizontalPadding() const { return m_controls.horizontalPadding; }
    QvItemSlider *bottomSpace() const { return m_controls.bottomSpace; }
    QWidget *closeButton() const { return m_close; }

private:
    EditorLayoutControls::Controls m_controls{};
    QWidget *m_close = nullptr;
};
