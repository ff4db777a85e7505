#pragma once

#include "widgets/qv_page.h"

#include <QList>

class QvItem;
class QvItemCheckBox;

// A phone-layout page that picks one of a few stored texts: a title bar with a back button
// and the card "模式选择" of check rows, exactly one of them ticked (the one whose text is
// current). The page keeps no state: it ticks whatever the setting holds.
class SettingChoicePage : public QvPage
{
    Q_OBJECT
public:
    struct Choice
    {
        QString label;
        QString value;
    };

    QStringList labels() const;
    QStringList checkedLabels() const;
    QvItem *row(const QString &label) const;

protected:
    SettingChoicePage(const QString &title, const QList<Choice> &choices,
                      QWidget *parent = nullptr);

    // Ticks the row of value (none when no row has it).
    void showCurrent(const QString &value);
    // A tap on the row of value.
    virtual void choose(const QString &value) = 0;

private:
    QList<Choice> m_choices;
    QList<QvItem *> m_rows;
    QList<QvItemCheckBox *> m_checks;
};
