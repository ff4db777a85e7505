#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QvText;
class QvSvg;

struct QvItemOptions
{
    QString name;
    QString subtitle;
    QWidget *trailing = nullptr;
    bool largeName = false; // the name is 14 instead of 12
    std::function<void()> onTap;
    QString value;
    bool emphasised = false;  // the value is bold and text33
    bool highlighted = false; // the value is linkBlue
    bool arrow = false;       // a right chevron closes the row
};

// A settings row, 40 high: the name (with its grey subtitle under it), free space, the value
// text, the trailing control and the chevron. With a tap action the whole row takes taps.
class QvItem final : public QWidget
{
    Q_OBJECT
public:
    using Options = QvItemOptions;
    explicit QvItem(Options options, QWidget *parent = nullptr);

    QvText *nameText() const { return m_name; }
    QvText *subtitleText() const { return m_subtitle; }
    QvText *valueText() const { return m_value; }
    QWidget *trailing() const { return m_options.trailing; }
    QvSvg *arrowIcon() const { return m_arrow; }

    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Options m_options;
    QvText *m_name = nullptr;
    QvText *m_subtitle = nullptr;
    QvText *m_value = nullptr;
    QvSvg *m_arrow = nullptr;
    bool m_pressed = false;
};
