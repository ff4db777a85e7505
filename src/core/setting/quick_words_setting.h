#pragma once

#include "core/utils/observable.h"

#include <QString>
#include <QStringList>

// One book's quick-input phrases, kept as a JSON array of strings under "spQuickWords_" and the
// book's id. Every change saves the whole list at once. A stored text that is not such an array
// reads as an empty list and stays in the store until the next change.
class QuickWordsSetting
{
public:
    explicit QuickWordsSetting(const QString &bookId);

    const QStringList &getValue() const { return _value.get(); }
    const Observable<QStringList> &observable() const { return _value; }

    void add(const QString &text);
    void update(qsizetype index, const QString &text);
    // Removes the phrase at index ("delete" in the catalogue of operations).
    void remove(qsizetype index);
    // Removes the phrase at `from` and inserts it at `to`, an index counted after the removal.
    void move(qsizetype from, qsizetype to);

    // Forgets a deleted book's phrases.
    static void clear(const QString &bookId);

private:
    // The store first, then the observable, as every setting does.
    void save(QStringList words);

    QString _key;
    Observable<QStringList> _value;
};
