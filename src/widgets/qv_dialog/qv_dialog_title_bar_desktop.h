#pragma once

#include <QWidget>

class QvText;
class QvSvg;

// The title bar of desktop dialogs: 44 high on the card colour with a thin bottom line, the title
// centred (15, bold) and a close icon at the right that closes the top route.
class QvDialogTitleBarDesktop final : public QWidget
{
    Q_OBJECT
public:
    explicit QvDialogTitleBarDesktop(const QString &title, QWidget *parent = nullptr);

    QvText *titleText() const { return m_title; }
    QvSvg *closeIcon() const { return m_close; }

    QSize sizeHint() const override { return QSize(200, 44); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The title is placed again when its size changes (a live text-scale change).
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void placeChildren();

    QvText *m_title;
    QvSvg *m_close;
};
