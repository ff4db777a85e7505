#pragma once

#include <QWidget>
#include <functional>

class QvSvg;

// One phrase as a pill, its text drawn as plain text, with the remove mark at its top-right
// corner. A tap on the mark removes, a tap elsewhere edits; a drag is the wrap layout's.
class QuickWordsChip final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 32;
    static constexpr int kMark = 16;

    QuickWordsChip(const QString &text, std::function<void()> onTap, std::function<void()> onRemove,
                   QWidget *parent = nullptr);

    QString text() const { return m_text; }
    QvSvg *removeMark() const { return m_remove; }
    // The pill without the room the mark sticks out into.
    QRect pillRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QFont textFont() const;

    QString m_text;
    std::function<void()> m_onTap;
    std::function<void()> m_onRemove;
    QvSvg *m_remove;
    bool m_pressed = false;
};
