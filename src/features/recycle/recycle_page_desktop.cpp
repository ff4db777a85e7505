#include "features/recycle/recycle_page_desktop.h"

#include "core/utils/async_utils.h"
#include "core/utils/controller_registry.h"
#include "features/recycle/recycle_list_view.h"
#include "features/recycle/recycle_page_logic.h"
#include "features/start/ui_report.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The 46-high title bar: the select-all box and the bold column titles.
class RecycleTitleBar final : public QWidget
{
public:
    explicit RecycleTitleBar(RecyclePageLogic *logic, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_logic(logic)
    {
        setObjectName(QStringLiteral("RecycleTitleBar"));
        setFixedHeight(46);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QvBaseTheme colours = QvThemeUtils::getColors(this);
        painter.fillRect(QRectF(0, height() - 0.5, width(), 0.5), colours.dividerF4);
        RecycleColumns::paintCheckBox(painter, RecycleColumns::checkBox(height()),
                                      m_logic->isCheckedAll(), this);
        QFont font;
        font.setPixelSize(13);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(colours.text33);
        static const QString titles[RecycleColumns::kCount] = {QStringLiteral("文章名称"),
                                                               QStringLiteral("删除时间"),
                                                               QStringLiteral("剩余"),
                                                               QStringLiteral("类型"),
                                                               QStringLiteral("字数"),
                                                               QStringLiteral("原作品名"),
                                                               QString()};
        const QList<QRectF> columns = RecycleColumns::rects(width(), height());
        // In a narrow window a title is cut at its column, never drawn over the next one.
        const QFontMetricsF metrics(font);
        for (int i = 0; i < RecycleColumns::kCount; ++i) {
            const QRectF cell = columns[i].adjusted(0, 0, -4, 0);
            painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                             metrics.elidedText(titles[i], Qt::ElideRight, cell.width()));
        }
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton &&
            RecycleColumns::checkBox(height()).adjusted(-8, -8, 8, 8).contains(event->position()))
            m_logic->toggleCheckAll();
    }

private:
    RecyclePageLogic *m_logic;
};

QvText *barButton(const QString &name, std::function<void()> onTap)
{
    auto *button = new QvText;
    button->setObjectName(name);
    button->setFontSize(13);
    button->setColor(Qt::white);
    button->setTextAlign(Qt::AlignCenter);
    button->setBoxAlignment(Qt::AlignCenter);
    button->setBoxWidth(100);
    button->setBoxHeight(30);
    button->setBoxRadius(4);
    button->setOnTap(std::move(onTap));
    return button;
}

} // namespace

RecyclePageDesktop::RecyclePageDesktop(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RecyclePageDesktop"));
    m_logic = ControllerRegistry::put(std::make_unique<RecyclePageLogic>());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_titleBar = new RecycleTitleBar(m_logic);
    column->addWidget(m_titleBar);

    m_stack = new QStackedWidget;
    m_empty = new QvText(QStringLiteral("暂无内容"));
    m_empty->setFontSize(14);
    m_empty->setColorRole(&QvBaseTheme::text99);
    m_empty->setTextAlign(Qt::AlignCenter);
    auto *emptyBox = new QWidget;
    auto *emptyLayout = new QVBoxLayout(emptyBox);
    emptyLayout->addWidget(m_empty, 0, Qt::AlignCenter);
    m_stack->addWidget(emptyBox);
    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list = new RecycleListView(m_logic);
    m_scroll->setWidget(m_list);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_stack->addWidget(m_scroll);
    column->addWidget(m_stack, 1);

    auto *bottom = new QWidget;
    bottom->setFixedHeight(60);
    auto *row = new QHBoxLayout(bottom);
    row->setContentsMargins(20, 0, 20, 0);
    row->setSpacing(16);
    m_count = new QvText;
    m_count->setFontSize(14);
    m_count->setFontWeight(QFont::Bold);
    m_count->setColorRole(&QvBaseTheme::text33);
    m_count->setMaxLines(1);
    m_count->setElide(true);
    row->addWidget(m_count, 1, Qt::AlignVCenter);
    m_recover =
        barButton(QStringLiteral("recover"), [this] { unawaited(m_logic->showRecoveryDialog()); });
    m_recover->setBoxBackground(QvThemeUtils::getColors(this).theme);
    m_delete =
        barButton(QStringLiteral("delete"), [this] { unawaited(m_logic->showDeleteDialog()); });
    m_delete->setBoxBackground(QColor::fromRgba(0xFFFF5555));
    row->addWidget(m_recover, 0, Qt::AlignVCenter);
    row->addWidget(m_delete, 0, Qt::AlignVCenter);
    column->addWidget(bottom);

    m_logic->recycleList.watch(this, [this] { refresh(); });
    m_logic->checkedList.watch(this, [this] { refresh(); });
    refresh();
    UiReport::atFirstPaint(m_list, [this] { reportRows(); });
    UiReport::positionAtFirstPaint(QStringLiteral("recycle recover button"), m_recover);
}

void RecyclePageDesktop::reportRows() const
{
    // For the whole-application tests: where each entry's row lies, by the entry's id.
    if (!UiReport::enabled() || !m_list->isVisible())
        return;
    const QList<Recycle> &entries = m_logic->recycleList.get();
    UiReport::line(QStringLiteral("recycle holds %1").arg(entries.size()));
    for (int row = 0; row < entries.size(); ++row)
        UiReport::point(QStringLiteral("recycle row ") + entries[row].id, m_list,
                        m_list->rowRect(row).center());
}

void RecyclePageDesktop::refresh()
{
    const qsizetype total = m_logic->recycleList.get().size();
    const qsizetype checked = m_logic->checkedList.get().size();
    m_stack->setCurrentIndex(total == 0 ? 0 : 1);
    m_list->setMinimumHeight(int(total) * RecycleListView::kRowHeight);
    m_list->update();
    m_titleBar->update();
    m_count->setText(QStringLiteral("已选 ") + QString::number(checked) + QStringLiteral(" / ") +
                     QString::number(total));
    m_recover->setText(QStringLiteral("恢复") + QString::number(checked) + QStringLiteral("项"));
    m_delete->setText(QStringLiteral("彻底删除") + QString::number(checked) + QStringLiteral("项"));
    if (UiReport::enabled() && m_list->isVisible())
        QTimer::singleShot(0, this, [this] { reportRows(); });
}
