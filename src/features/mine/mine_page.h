#pragma once

#include "widgets/qv_page.h"

class MinePageHeader;
class MinePageItem;
class MinePageLogic;
class QvSwitch;

// The phone-layout "mine" page: the header block with the user and the library's counts, a
// card of the look and lock rows and a card of the sync, rating and about rows. It makes its
// own controller, listens to the event bus while it exists and reads the counts at once.
class MinePage final : public QvPage
{
    Q_OBJECT
public:
    explicit MinePage(QWidget *parent = nullptr);
    ~MinePage() override;

    MinePageLogic *logic() const { return m_logic; }
    MinePageHeader *header() const { return m_header; }
    // Every row from top to bottom.
    const QList<MinePageItem *> &items() const { return m_items; }
    MinePageItem *item(const QString &label) const;
    QvSwitch *lockSwitch() const { return m_lockSwitch; }

private:
    QWidget *buildColumn();
    QWidget *buildCard(const QList<MinePageItem *> &rows);
    MinePageItem *addItem(const QString &word, const QString &label, std::function<void()> onTap,
                          QWidget *trailing = nullptr);

    MinePageLogic *m_logic;
    MinePageHeader *m_header = nullptr;
    QvSwitch *m_lockSwitch = nullptr;
    QList<MinePageItem *> m_items;
};
