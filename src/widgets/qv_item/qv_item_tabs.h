#pragma once

#include "core/extensions/num_unit_extension.h"
#include "core/utils/observable.h"
#include "widgets/qv_geometry.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <functional>

// Segmented options: equal-width options with spacing 4, each 26 high; the selected one filled
// with `theme` and labelled in `textFF`. A tap calls the change action; the look follows the
// caller's state (read by the selected test) at every paint, so it changes once that state has.
// Takes flex 100 in its row.
template <typename T> class QvItemTabs final : public QWidget
{
public:
    static constexpr qreal kSpacing = 4;

    QvItemTabs(QList<T> items, std::function<QString(const T &)> label,
               std::function<bool(const T &)> selected, std::function<void(const T &)> onChange,
               QWidget *parent = nullptr)
        : QWidget(parent)
        , m_items(std::move(items))
        , m_label(std::move(label))
        , m_selected(std::move(selected))
        , m_onChange(std::move(onChange))
    {
        QvLayoutProps::setFlex(this, 100);
        setFixedHeight(qCeil(NumUnitExtension::autoSize(26)));
        setCursor(Qt::PointingHandCursor);
        QObject::connect(QvThemeUtils::changed(), &ObservableSignal::changed, this,
                         [this] { update(); });
    }

    // Redraws whenever value changes (an observable the label or selected functions read).
    template <typename V> void watch(const Observable<V> &value)
    {
        value.watch(this, [this] { update(); });
    }

    QRectF optionRect(int index) const
    {
        const int n = static_cast<int>(m_items.size());
        if (n == 0)
            return {};
        const qreal each = (width() - kSpacing * (n - 1)) / n;
        return QRectF(index * (each + kSpacing), 0, each, height());
    }
    int count() const { return static_cast<int>(m_items.size()); }

    QSize sizeHint() const override { return QSize(60 * qMax(1, count()), height()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QvBaseTheme colours = QvThemeUtils::getColors(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QFont font = this->font();
        font.setPixelSize(11);
        painter.setFont(font);
        for (int i = 0; i < count(); ++i) {
            const QRectF r = optionRect(i).adjusted(0.25, 0.25, -0.25, -0.25);
            const bool on = m_selected && m_selected(m_items[i]);
            QPainterPath path;
            path.addRoundedRect(r, 3, 3);
            if (on)
                painter.fillPath(path, colours.theme);
            painter.setPen(QPen(colours.borderE0, 0.5));
            painter.drawPath(path);
            painter.setPen(on ? colours.textFF : colours.text66);
            painter.drawText(r, Qt::AlignCenter, m_label ? m_label(m_items[i]) : QString());
        }
    }
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        for (int i = 0; i < count(); ++i) {
            if (optionRect(i).contains(event->position()) && m_onChange) {
                const T item = m_items[i];
                m_onChange(item);
                return;
            }
        }
    }

private:
    QList<T> m_items;
    std::function<QString(const T &)> m_label;
    std::function<bool(const T &)> m_selected;
    std::function<void(const T &)> m_onChange;
};
