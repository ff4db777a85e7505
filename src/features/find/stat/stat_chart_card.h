#pragma once

#include <QWidget>
#include <functional>

class QvText;

// A card stacking a chart and, over its top inset, the chart's title and the period link.
// The title lets touches through to the chart beneath; only the link takes taps.
class StatChartCard final : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal kPadding = 10;
    static constexpr qreal kRadius = 6;

    StatChartCard(const QString &title, QWidget *chart, std::function<void()> onLink,
                  QWidget *parent = nullptr);

    void setLinkText(const QString &text);
    QvText *titleText() const { return m_title; }
    QvText *linkText() const { return m_link; }
    QWidget *chart() const { return m_chart; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();

    QWidget *m_chart;
    QvText *m_title;
    QvText *m_link;
};
