#pragma once

#include <QList>
#include <QWidget>

class EditorPanelCloseButton;

// A titled column of a desktop side panel that is not a settings sheet (the layout panel): a
// header row with the bold title and the close control, then the rows in order.
class EditorSettingViewDesktop final : public QWidget
{
    Q_OBJECT
public:
    EditorSettingViewDesktop(const QString &title, const QList<QWidget *> &children,
                             QWidget *parent = nullptr);

    EditorPanelCloseButton *closeButton() const { return m_close; }

private:
    QWidget *buildTitle(const QString &title);

    EditorPanelCloseButton *m_close = nullptr;
};
