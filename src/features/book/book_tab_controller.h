#pragma once

#include <QObject>

// Selection among a fixed number of tabs. A selection by tap or by program (animateTo) changes
// the index while `indexIsChanging` is true; a sideways drag of the tab pages reports its
// position as a fractional tab index through setOffsetValue. Every change emits ticked(), which
// the owner follows to tell which tab is selected. Selection changes are not animated.
class BookTabController final : public QObject
{
    Q_OBJECT
public:
    BookTabController(int length, int initialIndex, QObject *parent = nullptr);

    int length() const { return m_length; }
    int index() const { return m_index; }
    // The position of the tab pages, in tabs; equals index() except during a drag.
    double value() const { return m_value; }
    bool indexIsChanging() const { return m_indexIsChanging; }

    void animateTo(int index);
    // A drag of the tab pages: value is a fractional tab index, clamped to the tabs.
    void setOffsetValue(double value);
    // Ends a drag on the nearest tab.
    void settle();

    // The tab a listener takes as selected: the index while it changes, else the whole index
    // nearest to the pages' position.
    int selectedIndex() const;

Q_SIGNALS:
    void ticked();

private:
    int clampIndex(int index) const;

    int m_length = 0;
    int m_index = 0;
    double m_value = 0;
    bool m_indexIsChanging = false;
};
