#pragma once

#include "core/utils/observable.h"
#include "features/book/book_logic.h"
#include "features/book/catalog/drop_down_item.h"

#include <QCoroTask>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>

// The volume choice of the chapter dialogs: "未分卷" then the book's volumes, the one the
// workspace's current volume names preselected. Until the volumes are loaded only "未分卷" is
// offered and the dialog's action waits (it would otherwise land in "未分卷" unmeant).
class VolumeChoiceLogic : public QObject
{
    Q_OBJECT
public:
    explicit VolumeChoiceLogic(QObject *parent = nullptr);

    BookLogic *bookLogic() const { return m_bookLogic; }
    const QList<DropDownItem> &items() const { return m_items; }
    Observable<DropDownItem> selectItem{DropDownItem::noVolume()};
    bool isLoaded() const { return m_loaded; }
    bool isBusy() const { return m_busy; }

    // Reads the book's volumes and preselects BookLogic::curVolumeId (else "未分卷").
    QCoro::Task<> loadVolumes(QString bookId);
    virtual void select(const DropDownItem &item);

    // The Enter rule of the dialogs: a key-down of the main Enter key while routeName is the
    // current route and the drop-down has no focus.
    static bool isEnterFor(const QKeyEvent &event, const QString &routeName, bool dropDownHasFocus);

Q_SIGNALS:
    void itemsChanged();

protected:
    // Marks the dialog busy for one action; the flag drops however the action ends, also
    // when the dialog closed meanwhile.
    class BusyScope
    {
    public:
        explicit BusyScope(VolumeChoiceLogic &logic)
            : m_logic(&logic)
        {
            m_logic->m_busy = true;
        }
        ~BusyScope()
        {
            if (m_logic)
                m_logic->m_busy = false;
        }
        BusyScope(const BusyScope &) = delete;
        BusyScope &operator=(const BusyScope &) = delete;

    private:
        QPointer<VolumeChoiceLogic> m_logic;
    };
    // False (and nothing to do) while busy or still loading.
    bool canAct() const { return m_loaded && !m_busy; }

private:
    QPointer<BookLogic> m_bookLogic;
    QList<DropDownItem> m_items{DropDownItem::noVolume()};
    bool m_loaded = false;
    bool m_busy = false;
};
