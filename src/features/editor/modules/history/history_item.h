#pragma once

#include "core/database/tb_history/history.h"

#include <QWidget>
#include <functional>

class QvText;

// One version in the list: "版本N" and "恢复" over the friendly time and the word count, with a
// thin bottom line; tinted while pressed.
class HistoryItem final : public QWidget
{
    Q_OBJECT
public:
    HistoryItem(const History &history, int version, std::function<void()> onTap,
                QWidget *parent = nullptr);

    // "版本" and the number.
    static QString versionTitle(int version);
    // The friendly time, three blanks, the count by the text-only setting and "字".
    static QString detailOf(const History &history);

    QvText *titleText() const { return m_title; }
    QvText *detailText() const { return m_detail; }
    bool isPressed() const { return m_pressed; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
    QvText *m_title;
    QvText *m_detail;
    bool m_pressed = false;
};
