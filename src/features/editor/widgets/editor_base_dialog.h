#pragma once

#include "widgets/navigator/route.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class EditorPanelCloseButton;
class QScrollArea;

// The frame of an editor settings panel: a header with the title, a help icon when the panel
// has a help text, and the close control; below it the panel's body in a scrolling area taking
// the remaining height. The frame draws no background: the desktop right panel's bar colour or
// the sheet's surface shows through. The same object is either the content of the desktop
// window's right panel or, through showSheet(), a phone bottom sheet (named apart from
// QWidget::show, which it would otherwise hide).
class EditorBaseDialog : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 40;

    explicit EditorBaseDialog(QWidget *parent = nullptr);

    virtual QString getTitle() const = 0;
    // The help text; none ("") unless a panel gives one.
    virtual QString getTip() const { return {}; }

    // Builds header and body once (the first polish does it too, when the subclass is complete).
    void build();

    // Shows the panel as a modal bottom sheet, completing when it closes. Without animation it
    // appears and vanishes at once on a transparent barrier; with it the kit's defaults apply.
    QCoro::Task<RouteResult> showSheet(bool isWithAnim = false);

    // The sheet route while shown as a sheet, else null.
    Route *sheetRoute() const { return m_sheet; }
    QWidget *helpIcon() const { return m_help; }
    EditorPanelCloseButton *closeButton() const { return m_close; }
    QScrollArea *bodyArea() const { return m_scroll; }

protected:
    virtual QWidget *buildWidgets() = 0;
    bool event(QEvent *event) override;

private:
    void showHelp();

    bool m_built = false;
    QWidget *m_help = nullptr;
    EditorPanelCloseButton *m_close = nullptr;
    QScrollArea *m_scroll = nullptr;
    QPointer<Route> m_sheet;
};
