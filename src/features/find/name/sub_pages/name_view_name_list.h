#pragma once

#include <QStringList>
#include <QWidget>

class QGridLayout;
class QvContainer;
class QvText;

// The names of a run in a grid of three columns, rows 50 high (taller at a large text scale,
// so a wrapped name shows whole), in list order. A click on a name
// copies exactly that name and says so in a toast.
class NameViewNameList final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kColumns = 3;
    static constexpr int kRowHeight = 50;
    static constexpr qreal kFontSize = 15;

    explicit NameViewNameList(QWidget *parent = nullptr);

    void setNames(const QStringList &names);
    const QStringList &names() const { return m_names; }
    // The tile of the name at index (for tests and screen grabs).
    QvContainer *cell(int index) const;
    // The height of a row: 50, or two lines of a name at the text scale with the gap.
    int rowHeight() const;

    static void copyName(const QString &name);

private:
    QGridLayout *m_grid;
    QList<QvContainer *> m_cells;
    QList<QvText *> m_texts;
    QStringList m_names;
};
