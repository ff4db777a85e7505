#pragma once

#include <QBoxLayout>
#include <QList>
#include <QMarginsF>
#include <QWidget>

enum class QvMainAxisAlignment { Start, End, Center, SpaceBetween, SpaceAround, SpaceEvenly };
enum class QvCrossAxisAlignment { Start, End, Center, Stretch };
enum class QvMainAxisSize { Min, Max };

// A row or column of children without spacing or clipping; a column runs top to bottom. A
// child's flex factor (QvLayoutProps::setFlex, QvText::setFlex) makes it take that share of the
// free space.
class QvFlex : public QWidget
{
    Q_OBJECT
public:
    QvFlex(Qt::Orientation direction, const QList<QWidget *> &children = {},
           QWidget *parent = nullptr);

    void setChildren(const QList<QWidget *> &children);
    void addChild(QWidget *child);
    QList<QWidget *> children() const { return m_children; }
    void setMainAxisAlignment(QvMainAxisAlignment alignment);
    void setCrossAxisAlignment(QvCrossAxisAlignment alignment);
    void setMainAxisSize(QvMainAxisSize size);
    void setPadding(const QMarginsF &padding);

private:
    void rebuild();
    Qt::Orientation m_direction;
    QList<QWidget *> m_children;
    QvMainAxisAlignment m_main = QvMainAxisAlignment::Start;
    QvCrossAxisAlignment m_cross = QvCrossAxisAlignment::Center;
    QvMainAxisSize m_size = QvMainAxisSize::Max;
    QBoxLayout *m_layout;
};
