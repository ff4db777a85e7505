#pragma once

#include <QPointer>
#include <QWidget>

class QvText;
class QvWrap;
class SearchPageLogic;

// The search history: the title "历史搜索" with "清空" at its right (shown also when the history
// is empty), then the keys as pills in a wrapping row; a click on one searches it again.
class SearchHistoryView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kChipSpacing = 16;

    explicit SearchHistoryView(SearchPageLogic *logic, QWidget *parent = nullptr);

    QvText *clearButton() const { return m_clear; }
    QvWrap *chips() const { return m_chips; }

private:
    void rebuild();

    QPointer<SearchPageLogic> m_logic;
    QvText *m_clear = nullptr;
    QvWrap *m_chips = nullptr;
};
