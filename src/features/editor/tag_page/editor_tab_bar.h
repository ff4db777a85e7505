#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

class BookLogic;
class QHBoxLayout;
class QScrollArea;
class TagLogic;

// The strip of open tabs, shown only while two or more tabs are open: one tab per open chapter
// with its close cross, a right-click menu and a "volume / chapter" tooltip, and at the right
// end a list button that opens the open-tab popup.
class EditorTabBar final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 36;
    // How long the pointer rests on a tab before its tooltip shows.
    static constexpr int kTooltipDelayMs = 600;

    explicit EditorTabBar(BookLogic *bookLogic, QWidget *parent = nullptr);

    // The tab controls in tab order.
    QList<QWidget *> tabItems() const;
    QWidget *listButton() const { return m_list; }
    // "卷名 / 章名", or the name alone without a volume.
    static QString tooltipText(const BookLogic *logic, const TagLogic *tab);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    // Rebuilds only when a tab would show something else: a save changes its article (and the
    // catalog's counts) at every key, while the tabs show names.
    void rebuildIfShownChanged();
    QStringList shownTexts() const;
    void refreshHighlights();

    QPointer<BookLogic> m_bookLogic;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_tabs = nullptr;
    QHBoxLayout *m_tabRow = nullptr;
    QWidget *m_list = nullptr;
    int m_titleMin = 0;
    QStringList m_shown;
};
