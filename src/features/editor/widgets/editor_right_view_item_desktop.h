#pragma once

#include <QWidget>

class QvText;

// One captioned row of a desktop side panel: the caption (13) above the row's control.
class EditorRightViewItemDesktop final : public QWidget
{
    Q_OBJECT
public:
    EditorRightViewItemDesktop(const QString &label, QWidget *child, QWidget *parent = nullptr);

    QvText *caption() const { return m_caption; }
    QWidget *child() const { return m_child; }

private:
    QvText *m_caption;
    QWidget *m_child;
};
