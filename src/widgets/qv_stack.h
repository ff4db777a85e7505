#pragma once

#include <QList>
#include <QWidget>

// Children on top of each other. A child with a Position (QvLayoutProps::setPosition) sits at
// those distances from the edges (a side pair sets the size, else its own size is kept); the
// others fill the stack.
class QvStack : public QWidget
{
    Q_OBJECT
public:
    explicit QvStack(const QList<QWidget *> &children = {}, QWidget *parent = nullptr);
    void addChild(QWidget *child);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void place();
    QList<QWidget *> m_children;
};

// The status-bar spacer: a full-width strip 10 px high on the desktop.
class QvStatusBar : public QWidget
{
    Q_OBJECT
public:
    explicit QvStatusBar(QWidget *parent = nullptr);
    QSize sizeHint() const override { return QSize(0, 10); }
};

// Keeps its child alive inside page views and lists. Widgets keep their state while hidden, so
// it only holds the child.
class QvKeepAliveWrapper : public QWidget
{
    Q_OBJECT
public:
    explicit QvKeepAliveWrapper(QWidget *child, QWidget *parent = nullptr);
    QWidget *child() const { return m_child; }
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_child;
};
