#pragma once

#include "widgets/qv_dialog/qv_dialog.h"

#include <QCoroTask>
#include <functional>

class BaseSubPage;
class NameTabBar;
class QVBoxLayout;

// One tab of the name window: its label and how its page is made.
struct SubPageItem
{
    QString label;
    std::function<BaseSubPage *()> page;
};

// The name window "起名助手": a tab per kind of name, 800 wide, its body 420 high (more at a
// large text scale, so nothing is cut or overlaid). A page lives only while its tab is shown:
// leaving the tab drops it, so it comes back with its first options, empty fields and new
// names. Nothing is stored.
class NamePageState final : public QvDialog
{
    Q_OBJECT
public:
    static constexpr qreal kWidth = 800;
    static constexpr int kBodyHeight = 420;

    explicit NamePageState(QWidget *parent = nullptr);

    const QList<SubPageItem> &items() const { return m_items; }
    NameTabBar *tabBar() const { return m_tabBar; }
    BaseSubPage *currentPage() const { return m_page; }
    void showTab(int index);

private:
    QWidget *buildBody();

    QList<SubPageItem> m_items;
    NameTabBar *m_tabBar = nullptr;
    QVBoxLayout *m_pageHost = nullptr;
    BaseSubPage *m_page = nullptr;
};

class NamePage
{
public:
    // Shows the name window centred, dismissible by a click outside; completes when it closes.
    static QCoro::Task<> start();
};
