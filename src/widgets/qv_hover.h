#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

// Builds its child from the hovered flag and builds it again whenever the pointer enters or
// leaves.
class QvHover : public QWidget
{
    Q_OBJECT
public:
    using Builder = std::function<QWidget *(QWidget *context, bool hovered)>;
    explicit QvHover(Builder builder, QWidget *parent = nullptr);

    bool isHovered() const { return m_hovered; }
    QWidget *child() const { return m_child; }

    QSize sizeHint() const override;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    Builder m_builder;
    bool m_hovered = false;
    QPointer<QWidget> m_child;
};
