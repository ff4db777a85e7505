#pragma once

#include <QWidget>

class EditorWorkspace;
class QuickWordsPanel;
class QvSwitch;

// "快捷输入栏设置": the bar's two switches and the book's phrases (add, edit, remove, drag).
class QuickInputBarPage final : public QWidget
{
    Q_OBJECT
public:
    explicit QuickInputBarPage(EditorWorkspace *logic, QWidget *parent = nullptr);

    // Pushes the page for the open book; returns at once.
    static void start();
    // The page with its title bar, as start pushes it.
    static QWidget *build(EditorWorkspace *logic);

    QvSwitch *showSwitch() const { return m_show; }
    QvSwitch *twinSwitch() const { return m_twin; }
    QuickWordsPanel *panel() const { return m_panel; }

private:
    QvSwitch *m_show;
    QvSwitch *m_twin;
    QuickWordsPanel *m_panel = nullptr;
};
