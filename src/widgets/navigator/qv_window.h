#pragma once

#include "core/utils/toast_utils.h"
#include "widgets/navigator/route.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class Navigator;
class QvPopupNavigatorObserver;
class QvToastOverlay;

// The one frameless top-level window. It holds the navigator (every page, dialog, sheet and
// popup is a child widget inside it) and the toast layer above it, and can build the whole view
// tree again from its home page.
class QvWindow final : public QWidget
{
    Q_OBJECT
public:
    using HomeBuilder = std::function<QWidget *()>;

    explicit QvWindow(QWidget *parent = nullptr);
    ~QvWindow() override;

    // Builds a navigator with the home page as its first route (name "/").
    void start(HomeBuilder home);

    // Posts the restart of the view tree to the event loop. When it runs, every route is
    // completed (awaiters get nullopt), the old tree and every registered controller are
    // released with deleteLater, and a fresh navigator is built with the home page.
    void restart();

    Navigator *navigator() const;
    QvToastOverlay *toastOverlay() const { return m_toast; }
    // Toasts drawn by the toast layer of the application's window (AppNavigation::window()), or
    // nowhere while there is none.
    static ToastUtils::Presenter toastPresenter();

Q_SIGNALS:
    void navigatorChanged(Navigator *navigator);
    // The posted restart has built the new tree.
    void restarted();
    // Emitted for every move and resize of the window; open popups close on it.
    void geometryChanging();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildNavigator();
    void rebuild();

    HomeBuilder m_home;
    QPointer<Navigator> m_navigator;
    QvToastOverlay *m_toast = nullptr;
    std::unique_ptr<QvPopupNavigatorObserver> m_popupObserver;
};
