#pragma once

#include "widgets/qv_page.h"

#include <QCoroTask>

// The first page: an empty page in the card colour while the start-up steps run. Its work
// begins when it is created: the database, the platform's update step, the agreement, device
// and version information, then the main window replaces it.
class StartPage final : public QvPage
{
    Q_OBJECT
public:
    explicit StartPage(QWidget *parent = nullptr);

    static inline const QString dbFailTitle = QStringLiteral("提示");
    static inline const QString dbFailButton = QStringLiteral("退出应用");
    static inline const QString refuseToast = QStringLiteral("拒绝");

private:
    QCoro::Task<> loadData();
};
