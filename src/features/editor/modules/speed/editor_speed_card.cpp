#include "features/editor/modules/speed/editor_speed_card.h"

#include "core/setting/settings.h"
#include "core/utils/async_utils.h"
#include "core/utils/time_utils.h"
#include "features/editor/modules/speed/editor_speed_dialog.h"
#include "features/editor/modules/speed/speed_utils.h"
#include "widgets/qv_dialog/qv_dialog_assets.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// Every size of the card is drawn at 95 %.
constexpr qreal kScale = 0.95;

QvText *cardText(qreal size, bool bold = false)
{
    auto *text = new QvText;
    text->setFontSize(size * kScale);
    text->setMaxLines(1);
    if (bold)
        text->setFontWeight(QFont::Bold);
    text->setColorRole(&QvBaseTheme::titleBarText);
    // One line each: the card grows to its text instead of squeezing it.
    text->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return text;
}

QHBoxLayout *lineLayout(QWidget *owner)
{
    auto *line = new QHBoxLayout(owner);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    return line;
}
} // namespace

EditorSpeedCard::EditorSpeedCard(QWidget *parent)
    : QvContainer(nullptr, parent)
{
    QvDialogAssets::ensureLoaded();
    setObjectName(QStringLiteral("EditorSpeedCard"));
    setColor(QColor::fromRgbF(0, 0, 0, 0.85));
    setRadius(6 * kScale);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_simple = buildSimple();
    m_full = buildFull();
    column->addWidget(m_simple);
    column->addWidget(m_full);
    setChild(body);
    setOnTap([] {
        BoolSetting &simple = Settings::editorSpeed().isSimpleMode;
        simple.setValue(!simple.getValue());
    });
    setOnLongPress(&EditorSpeedCard::openSheet);

    auto redraw = [this] {
        refresh();
    };
    SpeedUtils::watchShown(this, redraw);
    Settings::editorSpeed().isSimpleMode.observable().watch(this, redraw);
    refresh();
}

QWidget *EditorSpeedCard::buildSimple()
{
    auto *line = new QWidget;
    auto *row = lineLayout(line);
    row->setContentsMargins(qRound(8 * kScale), qRound(6 * kScale), qRound(8 * kScale),
                            qRound(6 * kScale));
    m_simpleState = cardText(13);
    m_simpleSpeed = cardText(13.5, true);
    m_simpleUnit = cardText(13);
    row->addWidget(m_simpleState, 0, Qt::AlignBottom);
    row->addWidget(m_simpleSpeed, 0, Qt::AlignBottom);
    row->addWidget(m_simpleUnit, 0, Qt::AlignBottom);
    return line;
}

QWidget *EditorSpeedCard::buildFull()
{
    auto *box = new QWidget;
    // 135 wide; a speed of six digits widens it rather than wrapping its line.
    box->setMinimumWidth(qRound(135 * kScale));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(qRound(10 * kScale), qRound(6 * kScale), qRound(2 * kScale),
                               qRound(6 * kScale));
    column->setSpacing(qRound(3 * kScale));

    auto *stateRow = new QWidget;
    auto *stateLayout = lineLayout(stateRow);
    m_fullState = cardText(13.5);
    stateLayout->addWidget(m_fullState);
    auto *arrow = new QvSvg(QStringLiteral("assets/icons/ic_common_arrow_right.png"));
    arrow->setSvgSize(16 * kScale, 16 * kScale);
    arrow->setColorRole(&QvBaseTheme::titleBarText);
    stateLayout->addWidget(arrow);
    stateLayout->addStretch(1);
    m_stateLine = new QvContainer(stateRow);
    m_stateLine->setOnTap(&EditorSpeedCard::openSheet);
    column->addWidget(m_stateLine);

    for (const QString &label : {QStringLiteral("码字："), QStringLiteral("速度："),
                                 QStringLiteral("时长："), QStringLiteral("空闲：")}) {
        auto *line = new QWidget;
        auto *row = lineLayout(line);
        QvText *caption = cardText(13.5);
        caption->setText(label);
        QvText *value = cardText(14, true);
        QvText *unit = cardText(13);
        row->addWidget(caption, 0, Qt::AlignBottom);
        row->addWidget(value, 0, Qt::AlignBottom);
        row->addWidget(unit, 0, Qt::AlignBottom);
        row->addStretch(1);
        m_values.append(value);
        m_units.append(unit);
        column->addWidget(line);
    }
    return box;
}

bool EditorSpeedCard::isSimple() const
{
    return Settings::editorSpeed().isSimpleMode.getValue();
}

void EditorSpeedCard::openSheet()
{
    unawaited((new EditorSpeedDialog)->showSheet());
}

void EditorSpeedCard::refresh()
{
    const QString state = speedStateLabel(SpeedUtils::state());
    const QString speed = QString::number(SpeedUtils::shownSpeed());
    const QString unit = SpeedUtils::shownSpeedUnit();
    m_simpleState->setText(state);
    m_simpleSpeed->setText(QStringLiteral(" ") + speed + QStringLiteral(" "));
    m_simpleUnit->setText(unit);
    m_fullState->setText(state);
    m_values[0]->setText(QString::number(SpeedUtils::curWordCount().get()));
    m_units[0]->setText(QStringLiteral("字"));
    m_values[1]->setText(speed);
    m_units[1]->setText(unit);
    m_values[2]->setText(TimeUtils::msToDurationDigits(SpeedUtils::curWriteDuration().get()));
    m_values[3]->setText(TimeUtils::msToDurationDigits(SpeedUtils::curIdleDuration().get()));
    const bool simple = isSimple();
    m_simple->setVisible(simple);
    m_full->setVisible(!simple);
    updateGeometry();
    adjustSize();
}
