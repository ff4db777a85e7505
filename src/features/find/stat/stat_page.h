#pragma once

#include "widgets/qv_page.h"

class QvBarChart;
class QvLineChart;
class QvPieChart;
class StatChartCard;
class StatPageLogic;

// The word-statistics dialog: the library's total day by day, the words typed each day and
// the words per book, for the last 7, 30 or 100 days.
class StatPage final : public QvPage
{
    Q_OBJECT
public:
    static constexpr qreal kDialogWidth = 900;
    static constexpr int kBodyHeight = 560;

    // Shows a new dialog with a fresh controller at seven days; the page shown.
    static StatPage *start();

    // Takes the controller as its child.
    explicit StatPage(StatPageLogic *logic, QWidget *parent = nullptr);

    StatPageLogic *logic() const { return m_logic; }
    QvLineChart *lineChart() const { return m_line; }
    QvBarChart *barChart() const { return m_bar; }
    QvPieChart *pieChart() const { return m_pie; }
    StatChartCard *totalCard() const { return m_totalCard; }
    StatChartCard *inputCard() const { return m_inputCard; }

    // The period sheet: 近7天, 近30天, 近100天 with the current one ticked.
    void showDaysSelectDialog();

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildBody();
    void showBean();
    void showDays();

    StatPageLogic *m_logic;
    QvLineChart *m_line = nullptr;
    QvBarChart *m_bar = nullptr;
    QvPieChart *m_pie = nullptr;
    StatChartCard *m_totalCard = nullptr;
    StatChartCard *m_inputCard = nullptr;
};
