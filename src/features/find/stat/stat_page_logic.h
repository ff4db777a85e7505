#pragma once

#include "core/database/tb_stat/stat.h"
#include "core/utils/observable.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

// The statistics dialog's state: the period shown and its figures. One per opening, so every
// opening starts at seven days; the period is not stored.
class StatPageLogic final : public QObject
{
    Q_OBJECT
public:
    // Starts at seven days and begins loading at once.
    explicit StatPageLogic(QObject *parent = nullptr);

    // The three charts' points; three empty lists until the first load ends.
    Observable<StatBean> statBean;
    Observable<Days> days{Days::day7};

    // Reads the figures of the current period.
    QCoro::Task<> loadData();
    // The writer chose a period: sets it and reloads without waiting.
    void selectDays(Days value);

    // The period's name in the list and on the link: "近7天".
    static QString daysLabel(Days value);
    static const QList<Days> &allDays();
};
