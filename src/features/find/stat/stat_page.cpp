#include "features/find/stat/stat_page.h"

#include "core/utils/async_utils.h"
#include "features/find/stat/stat_chart_card.h"
#include "features/find/stat/stat_page_logic.h"
#include "features/find/stat/stat_texts.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/qv_chart/qv_bar_chart.h"
#include "widgets/qv_chart/qv_line_chart.h"
#include "widgets/qv_chart/qv_pie_chart.h"
#include "widgets/qv_container.h"
#include "widgets/qv_dialog/qv_dialog.h"
#include "widgets/qv_dialog/qv_dialog_title_bar_desktop.h"
#include "widgets/qv_dialog/qv_list_dialog.h"
#include "widgets/qv_item/qv_item.h"
#include "widgets/qv_item/qv_item_check_box.h"
#include "widgets/qv_text.h"

#include <QPainterPath>
#include <QPointer>
#include <QRegion>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
QvPageOptions statPageOptions()
{
    QvPageOptions options;
    options.topBar = new QvDialogTitleBarDesktop(QStringLiteral("字数统计"));
    options.noBottomFiller = true;
    return options;
}
} // namespace

StatPage *StatPage::start()
{
    auto *page = new StatPage(new StatPageLogic);
    auto *dialog = new QvDialog(page);
    dialog->setDialogWidth(kDialogWidth);
    DialogUtils::pushCenterDialog(dialog, true, QStringLiteral("StatPage"));
    return page;
}

StatPage::StatPage(StatPageLogic *logic, QWidget *parent)
    : QvPage(new QWidget, statPageOptions(), parent)
    , m_logic(logic)
{
    setObjectName(QStringLiteral("StatPage"));
    m_logic->setParent(this);
    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildBody());
    setFixedHeight(kBodyHeight);
    m_logic->statBean.watch(this, [this] { showBean(); });
    m_logic->days.watch(this, [this] { showDays(); });
    showBean();
    showDays();
}

QSize StatPage::sizeHint() const
{
    return QSize(static_cast<int>(kDialogWidth), kBodyHeight);
}

QWidget *StatPage::buildBody()
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);

    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(15, 15, 15, 0);
    layout->setSpacing(0);

    auto period = [this] {
        showDaysSelectDialog();
    };
    m_line = new QvLineChart;
    m_totalCard = new StatChartCard(QStringLiteral("累计字数"), m_line, period);
    m_bar = new QvBarChart({}, QStringLiteral("字"));
    m_inputCard = new StatChartCard(QStringLiteral("输入字数"), m_bar, period);
    layout->addWidget(m_totalCard);
    layout->addSpacing(15);
    layout->addWidget(m_inputCard);
    layout->addSpacing(15);

    auto *pieColumn = new QWidget;
    auto *pieLayout = new QVBoxLayout(pieColumn);
    pieLayout->setContentsMargins(0, 0, 0, 20);
    pieLayout->setSpacing(0);
    pieLayout->addWidget(StatTexts::chartTitle(QStringLiteral("字数分布")), 0, Qt::AlignLeft);
    m_pie = new QvPieChart;
    pieLayout->addWidget(m_pie);
    auto *pieCard = new QvContainer(pieColumn);
    pieCard->setColorRole(&QvBaseTheme::cardFF);
    pieCard->setRadius(StatChartCard::kRadius);
    layout->addWidget(pieCard);
    layout->addSpacing(40);

    scroll->setWidget(column);
    // The scroll area fills its widget by default; the page colour shows instead.
    column->setAutoFillBackground(false);
    return scroll;
}

void StatPage::showBean()
{
    const StatBean &bean = m_logic->statBean.get();
    m_line->setSpots(bean.totalSpots);
    m_bar->setSpots(bean.inputSpots);
    // The books do not depend on the period: a new period leaves the pie (and the section
    // the writer points at) as it is.
    if (m_pie->spots() != bean.bookSpots)
        m_pie->setSpots(bean.bookSpots);
}

void StatPage::showDays()
{
    const QString link = StatPageLogic::daysLabel(m_logic->days.get()) + QStringLiteral(" >");
    m_totalCard->setLinkText(link);
    m_inputCard->setLinkText(link);
}

void StatPage::showDaysSelectDialog()
{
    QPointer<StatPageLogic> logic(m_logic);
    auto builder = [logic](QvListDialog<Days> &sheet, const Days &value) -> QWidget * {
        auto *check = new QvItemCheckBox(logic && logic->days.get() == value);
        if (logic) {
            logic->days.watch(check, [check, logic, value] {
                if (logic)
                    check->setChecked(logic->days.get() == value);
            });
        }
        QvItem::Options options;
        options.name = StatPageLogic::daysLabel(value);
        options.largeName = true;
        options.trailing = check;
        QPointer<QvListDialog<Days>> guard(&sheet);
        options.onTap = [logic, guard, value] {
            if (logic)
                logic->selectDays(value);
            if (guard)
                guard->closeSheet();
        };
        return new QvItem(options);
    };
    auto *sheet = new QvListDialog<Days>(QStringLiteral("选择时间段"), QString(),
                                         StatPageLogic::allDays(), builder);
    unawaited(sheet->show());
}

void StatPage::resizeEvent(QResizeEvent *event)
{
    QvPage::resizeEvent(event);
    // The page fills the dialog's rounded frame; its corners follow the frame's.
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), QvDialog::kRadius, QvDialog::kRadius);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}
