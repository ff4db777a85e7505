#pragma once

#include "core/enums/editor_title_bar_type.h"
#include "features/editor/title_bar/editor_title_menu_item.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class EditorWorkspace;

// The editor window's title bar: the 21 entries in the chosen style, as many as the width
// allows (the last possibly cut) and a double-arrow button listing the rest. A right-click
// anywhere picks the style.
class EditorTitleBar final : public QWidget
{
    Q_OBJECT
public:
    // What the window does for the entries that leave it or open a page over it.
    struct WindowActions
    {
        std::function<void()> closeEditor; // "书架", after the push of pending changes
        std::function<void()> search;      // "搜索"
    };

    EditorTitleBar(EditorWorkspace *workspace, WindowActions actions, QWidget *parent = nullptr);

    // How long the pointer rests on an entry of the icon-only style before its label shows.
    static constexpr int kTooltipDelayMs = 300;

    // The entries in their order; the actions act on the book logic given.
    static QList<EditorTitleMenuItem> buildTitleMenuItems(EditorWorkspace *workspace,
                                                          const WindowActions &actions);
    static int barHeight(EditorTitleBarType style);
    static qreal titleItemTextScale();

    // The entry controls shown now, in order, and the overflow button (null when none).
    QList<QWidget *> shownItems() const;
    QWidget *overflowButton() const { return m_overflow; }
    QList<int> overflowIndices() const { return m_overflowIndices; }
    void showOverflowPopup();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void rebuild();
    void layoutEntries();
    QWidget *buildEntry(const EditorTitleMenuItem &entry, qreal width);

    QPointer<EditorWorkspace> m_workspace;
    WindowActions m_actions;
    QList<EditorTitleMenuItem> m_entries;
    QList<QWidget *> m_items;
    QList<int> m_overflowIndices;
    QWidget *m_overflow = nullptr;
};
