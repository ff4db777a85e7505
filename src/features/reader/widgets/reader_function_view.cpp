#include "features/reader/widgets/reader_function_view.h"

#include "core/enums/enum_table.h"
#include "core/screen/bar_utils.h"
#include "core/setting/setting_utils.h"
#include "core/utils/async_utils.h"
#include "features/reader/reader_logic.h"
#include "widgets/qv_item/qv_item.h"
#include "widgets/qv_item/qv_item_slider.h"
#include "widgets/qv_item/qv_item_tabs.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr int kIconSize = 24;
constexpr qreal kLabelSize = 13;
constexpr int kLabelGap = 5;

// A plain widget that fills itself with the card colour of the palette in force.
class CardBox final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), QvThemeUtils::getColors(this).cardFF);
    }
};

// An area that runs an action when tapped.
class TapArea final : public QWidget
{
public:
    TapArea(std::function<void()> onTap, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

QString oneDecimal(double value)
{
    return QString::number(value, 'f', 1);
}

} // namespace

ReaderFunctionView::ReaderFunctionView(ReaderLogic &logic, std::function<void()> closeReader,
                                       QWidget *parent)
    : QWidget(parent)
    , m_logic(logic)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *strip = new CardBox(this);
    strip->setFixedHeight(kTopStrip);
    column->addWidget(strip);

    auto *bar = new CardBox(this);
    bar->setFixedHeight(kBarHeight);
    auto *back = new TapArea(std::move(closeReader), bar);
    back->setGeometry(6, (kBarHeight - 40) / 2, 40, 40);
    auto *backIcon = new QvSvg(QStringLiteral("assets/icons/ic_common_back.png"), back);
    backIcon->setColor(QColor(Qt::white));
    backIcon->setGeometry(9, 9, 22, 22);
    backIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_back = back;
    column->addWidget(bar);

    m_middle = new TapArea([this] { m_logic.closeFunctionView(); }, this);
    m_middle->setCursor(Qt::ArrowCursor);
    column->addWidget(m_middle, 1);

    m_bottom = new CardBox(this);
    auto *panel = new QVBoxLayout(m_bottom);
    panel->setContentsMargins(0, 0, 0, qRound(BarUtils::getNavBarHeightSmall()));
    panel->setSpacing(0);
    m_settingPanel = buildSettingPanel();
    panel->addWidget(m_settingPanel);
    panel->addWidget(buildActions());
    column->addWidget(m_bottom);

    m_logic.settingPanelVisible.watch(this, [this] { refresh(); });
    SettingUtils::isReaderDarkMode().observable().watch(this, [this] { refresh(); });
    refresh();
}

QWidget *ReaderFunctionView::buildSettingPanel()
{
    auto *box = new QWidget(m_bottom);
    auto *rows = new QVBoxLayout(box);
    rows->setContentsMargins(16, 8, 16, 4);
    rows->setSpacing(0);

    m_fontSize = new QvItemSlider(
        SettingUtils::readerFontSize().getValue(), 17, 10, 30, 40, &oneDecimal,
        [this](double value) { m_logic.setReaderFontSize(value); },
        [this](double) { unawaited(m_logic.reOpenArticle()); });
    rows->addWidget(new QvItem({.name = QStringLiteral("字号"), .trailing = m_fontSize}));

    m_rowSpacing = new QvItemSlider(
        double(SettingUtils::readerRowSpacing().getValue()), 18, 5, 30, 25,
        [](double value) { return QString::number(qint64(std::trunc(value))); },
        [this](double value) { m_logic.setReaderRowSpacing(value); },
        [this](double) { unawaited(m_logic.reOpenArticle()); });
    rows->addWidget(new QvItem({.name = QStringLiteral("行距"), .trailing = m_rowSpacing}));

    auto *tabs = new QvItemTabs<ReaderStyle>(
        enumValues<ReaderStyle>(), [](const ReaderStyle &style) { return enumLabel(style); },
        [](const ReaderStyle &style) { return SettingUtils::readerStyle().getValue() == style; },
        [this](const ReaderStyle &style) { m_logic.setReaderStyle(style); });
    tabs->watch(SettingUtils::readerStyle().observable());
    m_styleTabs = tabs;
    rows->addWidget(new QvItem({.name = QStringLiteral("样式"), .trailing = tabs}));
    return box;
}

QWidget *ReaderFunctionView::actionItem(const QString &icon, const QString &label,
                                        std::function<void()> onTap, QvSvg **iconOut,
                                        QvText **labelOut)
{
    auto *item = new TapArea(std::move(onTap));
    item->setFixedHeight(kActionHeight);
    auto *column = new QVBoxLayout(item);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kLabelGap);
    column->addStretch(1);
    auto *svg = new QvSvg(icon, item);
    svg->setColor(QColor(Qt::white));
    svg->setFixedSize(kIconSize, kIconSize);
    svg->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(svg, 0, Qt::AlignHCenter);
    auto *text = new QvText(label, item);
    text->setFontSize(kLabelSize);
    text->setColor(QColor(Qt::white));
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(text, 0, Qt::AlignHCenter);
    column->addStretch(1);
    if (iconOut)
        *iconOut = svg;
    if (labelOut)
        *labelOut = text;
    m_actions.append(item);
    return item;
}

QWidget *ReaderFunctionView::buildActions()
{
    auto *row = new QWidget(m_bottom);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(actionItem(QStringLiteral("assets/icons/ic_common_catalog.png"),
                                 QStringLiteral("目录"),
                                 [this] { m_logic.openReaderCatalogDialog(); }),
                      1);
    layout->addWidget(actionItem(
                          QStringLiteral("assets/icons/ic_common_sun.png"), QStringLiteral("日间"),
                          [this] { m_logic.toggleReaderDarkMode(); }, &m_dayNightIcon,
                          &m_dayNightText),
                      1);
    layout->addWidget(
        actionItem(QStringLiteral("assets/icons/ic_common_font.png"), QStringLiteral("设置"),
                   [this] { m_logic.settingPanelVisible.set(!m_logic.settingPanelVisible.get()); }),
        1);
    return row;
}

QWidget *ReaderFunctionView::action(int index) const
{
    return m_actions.value(index);
}

QString ReaderFunctionView::dayNightLabel() const
{
    return SettingUtils::isReaderDarkMode().getValue() ? QStringLiteral("夜间")
                                                       : QStringLiteral("日间");
}

void ReaderFunctionView::refresh()
{
    m_settingPanel->setVisible(m_logic.settingPanelVisible.get());
    const bool dark = SettingUtils::isReaderDarkMode().getValue();
    m_dayNightIcon->setAssetPath(dark ? QStringLiteral("assets/icons/ic_common_moon.png")
                                      : QStringLiteral("assets/icons/ic_common_sun.png"));
    m_dayNightText->setText(dayNightLabel());
}

void ReaderFunctionView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void ReaderFunctionView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}
