#pragma once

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

    // Disposes every route and every registered controller, then builds a fresh navigator with
    // the home page. Awaiters of the old routes get nullopt.
    void restart();

    Navigator *navigator() const;
    QvToastOverlay *toastOverlay() const { return m_toast; }

Q_SIGNALS:
    void navigatorChanged(Navigator *navigator);
    // Emitted for every move and resize of the window; open popups close on it.
    void geometryChanging();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildNavigator();

    HomeBuilder m_home;
    QPointer<Navigator> m_navigator;
    QvToastOverlay *m_toast = nullptr;
    std::unique_ptr<QvPopupNavigatorObserver> m_popupObserver;
};
