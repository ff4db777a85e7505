#pragma once

#include <QPointer>
#include <QWidget>

class EditorWorkspace;
class QvText;
class QvTextField;

// The find-and-replace bar above the tab pages: the find field with the counter, the replace
// toggle, next, previous and close; in replace mode a second row with the replace field and
// "替换", "替换全文", "替换全书". Takes no room while the find bar is hidden. Every action works
// on the book's current tab and does nothing without one; the toggle and close always work.
class FindReplaceBar final : public QWidget
{
    Q_OBJECT
public:
    explicit FindReplaceBar(EditorWorkspace *workspace, QWidget *parent = nullptr);

    QvTextField *findField() const { return m_findField; }
    QvTextField *replaceField() const { return m_replaceField; }
    QvText *counter() const { return m_counter; }
    QWidget *button(const QString &name) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void watchCurrentTab();
    QString counterText() const;

    QPointer<EditorWorkspace> m_workspace;
    QvTextField *m_findField = nullptr;
    QvTextField *m_replaceField = nullptr;
    QvText *m_counter = nullptr;
    QWidget *m_replaceRow = nullptr;
    QWidget *m_toggle = nullptr;
    QList<QMetaObject::Connection> m_tabConnections;
};
