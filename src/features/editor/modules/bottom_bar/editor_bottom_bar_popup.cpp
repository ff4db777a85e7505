#include "features/editor/modules/bottom_bar/editor_bottom_bar_popup.h"

#include "core/setting/editor_bottom_bar_settings.h"
#include "core/utils/async_utils.h"
#include "widgets/dialog/popup_utils.h"
#include "widgets/qv_assets.h"
#include "widgets/qv_dialog/qv_dialog_assets.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// One switch row: a check mark (its room kept when hidden), a gap and the label.
class SwitchRow final : public QWidget
{
public:
    SwitchRow(const QString &label, std::function<bool()> isOn, std::function<void()> onTap)
        : m_isOn(std::move(isOn))
        , m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("editorBottomPopupRow"));
        setFixedHeight(26);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(10, 0, 10, 0);
        row->setSpacing(6);
        m_check = new QvSvg(QStringLiteral("assets/icons/ic_common_check.svg"));
        m_check->setSvgSize(15, 15);
        m_check->setFixedSize(15, 15);
        m_check->setColorRole(&QvBaseTheme::theme);
        QSizePolicy keep = m_check->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        m_check->setSizePolicy(keep);
        row->addWidget(m_check);
        m_label = new QvText(label);
        m_label->setFontSize(13);
        m_label->setColorRole(&QvBaseTheme::text33);
        row->addWidget(m_label, 1);
        for (QWidget *child : {static_cast<QWidget *>(m_check), static_cast<QWidget *>(m_label)})
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        refresh();
    }
    void refresh() { m_check->setVisible(m_isOn()); }
    QString label() const { return m_label->text(); }
    bool isChecked() const { return !m_check->isHidden(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!underMouse())
            return;
        QPainter painter(this);
        painter.fillRect(rect(), QvThemeUtils::getColors(this).hoverF4);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onTap();
    }

private:
    std::function<bool()> m_isOn;
    std::function<void()> m_onTap;
    QvSvg *m_check;
    QvText *m_label;
};
} // namespace

EditorBottomBarPopup::EditorBottomBarPopup(QWidget *parent)
    : QWidget(parent)
{
    QvDialogAssets::ensureLoaded();
    setObjectName(QStringLiteral("editorBottomBarPopup"));
    setFixedWidth(kWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(2, 4, 2, 4);
    column->setSpacing(0);
    QList<SwitchRow *> rows;
    auto add = [&](const QString &label, std::function<bool()> isOn, std::function<void()> tap) {
        auto *row = new SwitchRow(label, std::move(isOn), std::move(tap));
        rows << row;
        column->addWidget(row);
    };
    using S = EditorBottomBarSettings;
    add(
        QStringLiteral("已选字数"), [] { return S().isShowSelectedWordsCount(); },
        [] { S().toggleShowSelectedWordsCount(); });
    add(
        QStringLiteral("本章字数"), [] { return S().isShowArticleWordsCount(); },
        [] { S().toggleShowArticleWordsCount(); });
    add(
        QStringLiteral("全书字数"), [] { return S().isShowBookWordsCount(); },
        [] { S().toggleShowBookWordsCount(); });
    auto *divider = new QWidget;
    divider->setObjectName(QStringLiteral("editorBottomPopupDivider"));
    divider->setFixedHeight(11);
    column->addWidget(divider);
    add(
        QStringLiteral("居中显示"), [] { return S().getAlign() == EditorBottomBarAlign::center; },
        [] {
            S settings;
            settings.setAlign(settings.getAlign() == EditorBottomBarAlign::center
                                  ? EditorBottomBarAlign::right
                                  : EditorBottomBarAlign::center);
        });
    auto refreshAll = [rows] {
        for (SwitchRow *row : rows)
            row->refresh();
    };
    S::alignSetting().observable().watch(this, refreshAll);
    S::showBookWordCountSetting().observable().watch(this, refreshAll);
    S::showArticleWordCountSetting().observable().watch(this, refreshAll);
    S::showSelectedWordCountSetting().observable().watch(this, refreshAll);
}

void EditorBottomBarPopup::show(QWidget *context, QPoint position)
{
    unawaited(PopupUtils::show(context, QPointF(position.x(), position.y() - kAbove),
                               new EditorBottomBarPopup));
}

void EditorBottomBarPopup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QvBaseTheme colours = QvThemeUtils::getColors(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.cardFF);
    painter.drawRoundedRect(QRectF(rect()), 5, 5);
    // The divider between the switches and the alignment row: 6 in from either side.
    if (auto *divider = findChild<QWidget *>(QStringLiteral("editorBottomPopupDivider"))) {
        const QRect line = divider->geometry();
        painter.fillRect(QRect(line.left() + 6, line.top() + 5, line.width() - 12, 1),
                         colours.lineE8);
    }
}
