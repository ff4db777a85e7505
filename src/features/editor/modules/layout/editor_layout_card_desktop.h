#pragma once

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

    QWidget *titleAlign() const { return m_titleAlign; }
    QvItemSlider *fontSpacing() const { return m_fontSpacing; }
    QvItemSlider *rowSpacing() const { return m_rowSpacing; }
    QvItemSlider *horizontalPadding() const { return m_padding; }
    QvItemSlider *bottomSpace() const { return m_bottom; }
    QWidget *closeButton() const { return m_close; }

private:
    QWidget *m_titleAlign = nullptr;
    QvItemSlider *m_fontSpacing = nullptr;
    QvItemSlider *m_rowSpacing = nullptr;
    QvItemSlider *m_padding = nullptr;
    QvItemSlider *m_bottom = nullptr;
    QWidget *m_close = nullptr;
};
