#pragma once

#include "core/utils/observable.h"
#include "widgets/navigator/navigator_observer.h"
#include "widgets/sys_bar_controller.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

struct QvPageOptions
{
    QWidget *topBar = nullptr;
    QWidget *bottomBar = nullptr;
    bool resizeForKeyboard = true;
    std::optional<QColor> background; // the palette's pageF7 when unset
    bool noBottomFiller = false;
    std::shared_ptr<SysBarController> barController; // a new one, full screen off, when unset
    bool backPressExits = false;
};

// The scaffold of every full page: an optional top bar, the body taking all remaining space and
// an optional bottom bar on the page colour. While stopTouch is true a transparent blocker over
// the page takes every press; the first press only clears the flag. With back-press-exits a back
// request shows "再按一次退出" and a second one within 1500 ms exits the application.
class QvPage : public QWidget, public RouteAware
{
    Q_OBJECT
public:
    using Options = QvPageOptions;

    explicit QvPage(QWidget *body, Options options = {}, QWidget *parent = nullptr);
    ~QvPage() override;

    QWidget *body() const { return m_body; }
    SysBarController &barController() { return *m_barController; }
    QColor background() const;
    void setBackground(const std::optional<QColor> &colour);

    // Set by the native host's splash notifications; cleared by a press on the blocker.
    static Observable<bool> &stopTouch();
    // The time of the last back request that showed the exit toast (0 at start), for all pages.
    static qint64 lastBackPress();
    // What "exit" does for back-press-exits pages; the application installs its exit.
    static void setExitHandler(std::function<void()> exit);

    // A back request on this page (the route's back action): false when the page keeps its route.
    bool handleBackRequest();

    // RouteAware
    void didPopNext() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void subscribeToRoute();
    void updateBlocker();

    QPointer<QWidget> m_body;
    Options m_options;
    std::shared_ptr<SysBarController> m_barController;
    QWidget *m_blocker = nullptr;
    QPointer<class Route> m_route;
};
