#pragma once

#include "widgets/qv_popup/qv_popup_item.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class EditorTopBottomButtons;
class QuickScrollSlider;
class QvRowLine;
class QvTextField;
class QTimer;
class TagLogic;

// The page of one open chapter tab. Title and body scroll as one view: the body field is the
// scroll view, its document keeps a top margin, and the title field sits inside the body's
// viewport over that margin, moving with the scroll. Styles come from the font and layout
// settings and the editor theme; a change restyles the page in place (throttled while a
// slider moves). Undo and redo keys and context-menu rows of both fields go to the tab's one
// stack.
class TagPage final : public QWidget
{
    Q_OBJECT
public:
    explicit TagPage(TagLogic *logic, QWidget *parent = nullptr);
    ~TagPage() override;

    TagLogic *logic() const { return m_logic; }
    QvTextField *titleField() const { return m_title; }
    QvTextField *bodyField() const { return m_body; }
    EditorTopBottomButtons *topBottomButtons() const { return m_buttons; }
    QuickScrollSlider *quickScrollSlider() const { return m_slider; }
    // Where the body's first text line starts, in viewport coordinates.
    qreal textOriginY() const;

    static constexpr int titleLimit = 100;
    static constexpr int caretTitleGap = 20;
    static constexpr qreal minBodyHeightFactor = 0.78;

    // Restyles now instead of after the throttle.
    void applyStyle();
    // The rows "撤销  Z" and "重做  Y" that open the fields' context menus, on the tab's
    // history (greyed while it has nothing to undo or redo).
    QList<QvPopupItem> undoMenuItems() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void scheduleStyle();
    void placeTitle();
    void placeOverlays();
    void onScrolled();
    bool handleUndoKeys(QKeyEvent *event);
    void reportShownPlace();

    QPointer<TagLogic> m_logic;
    QvTextField *m_body = nullptr;
    QvTextField *m_title = nullptr;
    QvRowLine *m_rowLine = nullptr;
    EditorTopBottomButtons *m_buttons = nullptr;
    QuickScrollSlider *m_slider = nullptr;
    QTimer *m_styleTimer = nullptr;
    bool m_handScroll = false;
    bool m_shownOnce = false;
    int m_titleTop = 0;
    int m_titleHeight = 0;
    bool m_titleVisible = true;
    // The scroll value of the body's last paint told to the diagnostics.
    int m_reportedScroll = -1;
};
