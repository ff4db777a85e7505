#pragma once

#include "widgets/qv_page.h"

#include <QPointer>

class MainHeader;
#include "features/main/main_page_logic.h"
class MainRailItem;
class MainUserItem;
class QvPageView;

// The main window: the header across the top, the left rail of page items with the user item
// at its foot, and the page area showing one of the five pages.
class MainPageDesktop final : public QvPage
{
    Q_OBJECT
public:
    static constexpr int kRailWide = 180;
    static constexpr int kRailNarrow = 120;
    static constexpr int kWideFrom = 500;

    explicit MainPageDesktop(QWidget *parent = nullptr);
    ~MainPageDesktop() override;

    // Replaces every route of the navigator with a new main window.
    static void start();
    static inline const QString routeName = QStringLiteral("MainPageDesktop");

    MainPageLogic *logic() const { return m_logic; }
    MainHeader *header() const { return m_header; }
    QWidget *rail() const { return m_rail; }
    QList<MainRailItem *> railItems() const { return m_items; }
    MainUserItem *userItem() const { return m_user; }
    QvPageView *pageView() const { return m_pageView; }

    static int railWidthFor(int windowWidth);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    MainPageDesktop(MainPageLogic *logic, QWidget *parent);
    static QvPage::Options pageOptions(MainPageLogic *logic);
    // Puts the controller's page at index into the page view, unless it is there already.
    void buildPage(int index);
    // Builds the first page not built yet, and the next in a later turn of the event loop.
    void buildNextPage();
    void updateSelection();
    void updateRailWidth();

    QPointer<MainPageLogic> m_logic;
    MainHeader *m_header = nullptr;
    QWidget *m_rail = nullptr;
    QList<MainRailItem *> m_items;
    MainUserItem *m_user = nullptr;
    QvPageView *m_pageView = nullptr;
    bool m_painted = false;
};
