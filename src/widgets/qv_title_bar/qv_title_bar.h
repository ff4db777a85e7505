#pragma once

#include <QList>
#include <QWidget>

class QvText;
class QvTitleBarIconMenu;

struct QvTitleBarOptions
{
    QString title;
    bool showBack = false;
    bool noBorder = false;
    QList<QWidget *> actions;     // placed at the right, owned by the bar
    bool lightBackground = false; // the card colour with dark text instead of the bar colour
};

// The page title bar: the 10-high status spacer, then a 46-high band with the back button at the
// left (it closes the top route), the title centred (17, at most 2 lines, kept 80 from both
// edges) and the actions at the right; a 0.3 bottom line in `pageF7` unless noBorder.
class QvTitleBar final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int iconSize = 32;
    static constexpr int iconPadding = 7;
    static constexpr int kStatusBarHeight = 10;
    static constexpr int kBandHeight = 46;
    static constexpr int kTitleInset = 80;

    using Options = QvTitleBarOptions;
    explicit QvTitleBar(Options options, QWidget *parent = nullptr);

    QvText *titleText() const { return m_title; }
    QvTitleBarIconMenu *backButton() const { return m_back; }
    QWidget *actionsBox() const { return m_actions; }
    const Options &options() const { return m_options; }
    QColor backgroundColor() const;

    QSize sizeHint() const override { return QSize(400, kStatusBarHeight + kBandHeight); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Options m_options;
    QvText *m_title;
    QvTitleBarIconMenu *m_back = nullptr;
    QWidget *m_actions;
};
