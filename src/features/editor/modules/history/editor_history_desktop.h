#pragma once

#include <QPointer>
#include <QWidget>

class EditorWorkspace;
class EditorPanelCloseButton;
class HistoryPage;
class QvSvg;
class QVBoxLayout;

// The desktop side panel "历史版本 ": the help icon (the explanation, every time), the close
// control, and the versions of the current tab's article, built anew whenever the current tab
// changes; nothing without a tab.
class EditorHistoryDesktop final : public QWidget
{
    Q_OBJECT
public:
    explicit EditorHistoryDesktop(EditorWorkspace *tabs, QWidget *parent = nullptr);

    HistoryPage *page() const { return m_page; }
    QvSvg *helpIcon() const { return m_help; }
    EditorPanelCloseButton *closeButton() const { return m_close; }

private:
    void rebuild();

    QPointer<EditorWorkspace> m_workspace;
    QvSvg *m_help;
    EditorPanelCloseButton *m_close;
    QVBoxLayout *m_column;
    QPointer<HistoryPage> m_page;
};
