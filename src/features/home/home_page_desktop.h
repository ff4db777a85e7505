#pragma once

#include <QPointer>
#include <QWidget>

class HomePageLogic;
class HomeTipBar;
class ShelfView;

// The shelf page, the main window's first page: the tip bar, then the shelf in the display mode
// of "shelfMode", or the empty view while the shelf holds nothing. A right-click beside the
// items opens the shelf-area menu. The page's background is the main window's.
class HomePageDesktop final : public QWidget
{
    Q_OBJECT
public:
    static inline const QString emptyText = QStringLiteral("您还没有作品哦，开始创作吧～");

    explicit HomePageDesktop(QWidget *parent = nullptr);
    ~HomePageDesktop() override;

    HomePageLogic *logic() const { return m_logic; }
    HomeTipBar *tipBar() const { return m_tipBar; }
    ShelfView *shelfView() const;
    QWidget *emptyView() const { return m_empty; }

    // "grid", "list" or "classics" by the exact stored text; anything else is the grid.
    enum class Mode { Grid, List, Classic };
    static Mode modeOf(const QString &shelfMode);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void rebuildView();
    void reportLastShelfItem(const QString &id);
    void refresh();

    HomePageLogic *m_logic;
    HomeTipBar *m_tipBar;
    QWidget *m_empty;
    QPointer<ShelfView> m_view;
    class QVBoxLayout *m_column;
};
