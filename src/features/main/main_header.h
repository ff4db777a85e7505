#pragma once

#include <QPointer>
#include <QWidget>

class MainHeaderLead;
class MainPageLogic;
class QvDivider;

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
    MainHeaderLead *lead() const { return m_lead; }
    QSize sizeHint() const override { return QSize(800, kStatusBarHeight + kRowHeight); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void updateDividerColor();

    QPointer<MainPageLogic> m_logic;
    QWidget *m_area;
    MainHeaderLead *m_lead;
    QvDivider *m_divider;
    QWidget *m_update;
    class QvWindowsControlBar *m_windowButtons;
};
