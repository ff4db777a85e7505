#include "features/editor/widgets/editor_base_dialog.h"

#include "core/utils/async_utils.h"
#include "features/editor/widgets/editor_panel_close_button.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/qv_dialog/qv_bottom_dialog.h"
#include "widgets/qv_dialog/qv_dialog_assets.h"
#include "widgets/qv_dialog/qv_message_dialog.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr int kHelpSize = 13;

// A help icon that reports a click; the frame opens the explanation dialog from it.
class HelpIcon final : public QvSvg
{
public:
    explicit HelpIcon(std::function<void()> onTap)
        : QvSvg(QStringLiteral("assets/icons/ic_common_helper.svg"))
        , m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("editorPanelHelp"));
        setSvgSize(kHelpSize, kHelpSize);
        setFixedSize(kHelpSize + 8, kHelpSize + 8);
        setColorRole(&QvBaseTheme::text99);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QvSvg::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};
} // namespace

EditorBaseDialog::EditorBaseDialog(QWidget *parent)
    : QWidget(parent)
{
    QvDialogAssets::ensureLoaded();
}

bool EditorBaseDialog::event(QEvent *event)
{
    if (event->type() == QEvent::Polish)
        build();
    return QWidget::event(event);
}

void EditorBaseDialog::build()
{
    if (m_built)
        return;
    m_built = true;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QWidget;
    header->setFixedHeight(kHeaderHeight);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(10, 0, 0, 0);
    row->setSpacing(2);
    auto *title = new QvText(getTitle());
    title->setObjectName(QStringLiteral("editorPanelTitle"));
    title->setFontSize(13);
    title->setFontWeight(QFont::Bold);
    title->setMaxLines(1);
    title->setColorRole(&QvBaseTheme::text33);
    row->addWidget(title);
    if (!getTip().isEmpty()) {
        m_help = new HelpIcon([this] { showHelp(); });
        row->addWidget(m_help);
    }
    row->addStretch(1);
    m_close = new EditorPanelCloseButton;
    // A sheet would otherwise stay open: the setting alone only closes desktop panels.
    m_close->setAfterClose([this] {
        if (m_sheet)
            m_sheet->close();
    });
    row->addWidget(m_close);
    column->addWidget(header);

    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    QWidget *body = buildWidgets();
    if (!body)
        body = new QWidget;
    m_scroll->setWidget(body);
    // After setWidget, which turns the fill on: the bar or sheet colour shows through.
    body->setAutoFillBackground(false);
    column->addWidget(m_scroll, 1);
}

void EditorBaseDialog::showHelp()
{
    auto *dialog = new QvMessageDialog(getTitle() + QStringLiteral("说明"), getTip(),
                                       QStringLiteral("确定"), true);
    unawaited(dialog->show());
}

QCoro::Task<RouteResult> EditorBaseDialog::showSheet(bool isWithAnim)
{
    build();
    Route *route = isWithAnim ? DialogUtils::pushBottomDialog(this)
                              : DialogUtils::pushBottomDialog(this, Qt::transparent, 0, 0);
    m_sheet = route;
    if (!route)
        co_return std::nullopt;
    co_return co_await route->result();
}
