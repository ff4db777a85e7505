#pragma once

#include <QScrollArea>

class FindCard;

// The tools page of the main window: cards for the word statistics, the name generator and
// the help pages, in a grid whose columns follow the window's width.
class FindPageDesktop final : public QScrollArea
{
    Q_OBJECT
public:
    static constexpr int kMarginX = 40;
    static constexpr int kMarginY = 30;
    static constexpr int kGap = 30;

    explicit FindPageDesktop(QWidget *parent = nullptr);

    // One column below 600, two below 720, else three.
    static int columnsFor(int windowWidth);
    // The help pages on the web site: its host (a setting) and "/#/helper/android".
    static QString helpUrl();

    const QList<FindCard *> &cards() const { return m_cards; }
    int columns() const { return m_columns; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void relayout();

    QWidget *m_grid;
    QList<FindCard *> m_cards;
    int m_columns = 3;
};
