#pragma once

#include "core/database/tb_recycle/recycle.h"
#include "core/event/event_bus.h"
#include "core/utils/controller_registry.h"
#include "core/utils/observable.h"

#include <QCoroTask>
#include <QList>
#include <QPointF>

class QWidget;

// The recycle page's controller: the kept entries (newest first) and the ticked ones. It
// reloads itself on the store's delete events and after a successful sync.
class RecyclePageLogic final : public Controller
{
    Q_OBJECT
public:
    RecyclePageLogic();

    Observable<QList<Recycle>> recycleList;
    Observable<QList<Recycle>> checkedList;

    QCoro::Task<> initList();
    // Reloads the registered controller, if there is one.
    static void refreshData();
    // "清空回收站？": empties the whole bin, expired entries included.
    static QCoro::Task<> showClearDialog();

    QCoro::Task<> showDeleteDialog();
    QCoro::Task<> showRecoveryDialog();
    void showItemPopup(QWidget *context, QPointF position, const Recycle &entry);
    QCoro::Task<> showPreviewDialog(Recycle entry);
    QCoro::Task<> deleteCheckedRecycles();

    bool isChecked(const Recycle &entry) const;
    void checkOnlyRecycle(const Recycle &entry);
    void checkRecycle(const Recycle &entry);
    bool isCheckedAll() const;
    void toggleCheckAll();

    static inline const QString kSelectFirst = QStringLiteral("请先选择");

private:
    EventSubscription m_subscription;
};
