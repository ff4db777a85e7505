#pragma once

#include <QPointer>
#include <QWidget>

class MainPageLogic;
class QHBoxLayout;
class QvText;

// The main window's header, which is also the window's title bar: the logos and the page
// title, the page's pill buttons, then the icon buttons and the window buttons. Pressing on it
// anywhere but a button moves the window; a double click maximises or restores it.
class MainHeader final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kStatusBarHeight = 10;
    static constexpr int kRowHeight = 44;

    explicit MainHeader(MainPageLogic *logic, QWidget *parent = nullptr);

    QString title() const;
    // The pill buttons shown now, left to right.
    QStringList pillTexts() const;
    QWidget *updateButton() const { return m_update; }
    QWidget *closeButton() const;
    QSize sizeHint() const override { return QSize(800, kStatusBarHeight + kRowHeight); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();

    QPointer<MainPageLogic> m_logic;
    QWidget *m_area;
    QvText *m_title;
    QWidget *m_pills;
    QHBoxLayout *m_pillsLayout;
    QWidget *m_update;
    class QvWindowsControlBar *m_windowButtons;
};
