#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QvText;

// A drop-down list: a box showing the chosen entry's short label and a chevron; a tap opens
// the entries (their long labels) in the application's single popup under the box, scrolling
// when long. Choosing an entry closes the list and reports its index. No entry is shown while
// nothing is selected.
class QvDropDown final : public QWidget
{
    Q_OBJECT
public:
    struct Entry
    {
        QString label;      // in the open list
        QString shortLabel; // in the closed box
    };

    explicit QvDropDown(QWidget *parent = nullptr);

    void setEntries(QList<Entry> entries);
    const QList<Entry> &entries() const { return m_entries; }
    void setSelected(std::optional<int> index);
    std::optional<int> selected() const { return m_selected; }
    void setOnChanged(std::function<void(int index)> onChanged);

    // Opens the list (what a tap does); the list's rows, for tests.
    void openList();
    QList<QvText *> listRows() const;
    // Chooses as a tap on row index of the open list does.
    void choose(int index);

    QString shownText() const;
    QSize sizeHint() const override { return QSize(120, 30); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QList<Entry> m_entries;
    std::optional<int> m_selected;
    std::function<void(int)> m_onChanged;
    QList<QPointer<QvText>> m_rows;
};
