#pragma once

#include "features/find/name/name_types.h"

#include <QStringList>
#include <QWidget>
#include <functional>

class QvText;

// A titled row of option chips in equal slots, one per value and then the trailing empty slots.
// The chip of the current value is filled with the theme colour; a click on another chip calls
// the change action with its index, a click on the current chip does nothing.
class NameViewRadioGroup final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kGap = 10;

    NameViewRadioGroup(const QString &title, QStringList labels, int current,
                       std::function<void(int)> onChange, int trailingSlots = 0,
                       QWidget *parent = nullptr);

    // A group over an option enumeration, its chips labelled with the values' labels.
    template <typename T>
    static NameViewRadioGroup *of(const QString &title, T current, std::function<void(T)> onChange,
                                  int trailingSlots = 0)
    {
        const QList<T> values = allValues<T>();
        QStringList labels;
        for (const T &value : values)
            labels.append(label(value));
        return new NameViewRadioGroup(
            title, labels, static_cast<int>(values.indexOf(current)),
            [values, onChange = std::move(onChange)](int index) { onChange(values.at(index)); },
            trailingSlots);
    }

    int current() const { return m_current; }
    const QStringList &labels() const { return m_labels; }
    // Where chip index lies, in this widget's coordinates.
    QRect chipRect(int index) const;
    // The chips' label font: 14 by the platform factor, at the application's text scale.
    QFont chipFont() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int chipTop() const;
    int chipAt(QPointF position) const;

    QvText *m_title;
    QStringList m_labels;
    int m_current;
    std::function<void(int)> m_onChange;
    int m_trailingSlots;
    int m_pressed = -1;
};
