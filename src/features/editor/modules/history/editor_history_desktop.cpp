#include "features/editor/modules/history/editor_history_desktop.h"

// tag_logic.h holds a guarded pointer to a scroll area it only declares.
#include "features/editor/editor_workspace.h"
#include "features/editor/modules/history/history_page.h"
#include "features/editor/tag_page/tag_logic.h"
#include "features/editor/widgets/editor_panel_close_button.h"
#include "widgets/qv_dialog/qv_dialog_assets.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"

#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// The help icon: a tap shows the explanation.
class HelpIcon final : public QvSvg
{
public:
    HelpIcon()
        : QvSvg(QStringLiteral("assets/icons/ic_common_helper.svg"))
    {
        setSvgSize(13, 13);
        setFixedSize(13, 13);
        setColorRole(&QvBaseTheme::text99);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            HistoryPage::showTipDialog();
    }
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
};

} // namespace

EditorHistoryDesktop::EditorHistoryDesktop(EditorWorkspace *tabs, QWidget *parent)
    : QWidget(parent)
    , m_workspace(tabs)
    , m_help(nullptr)
    , m_close(new EditorPanelCloseButton)
    , m_column(new QVBoxLayout(this))
{
    QvDialogAssets::ensureLoaded();
    setObjectName(QStringLiteral("EditorHistoryDesktop"));
    m_help = new HelpIcon;
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    auto *header = new QWidget;
    header->setFixedHeight(40);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(10, 4, 8, 0);
    row->setSpacing(0);
    auto *title = new QvText(QStringLiteral("历史版本 "));
    title->setFontSize(13);
    title->setFontWeight(QFont::Bold);
    title->setColorRole(&QvBaseTheme::text33);
    row->addWidget(title);
    row->addWidget(m_help);
    row->addStretch(1);
    row->addWidget(m_close);
    m_column->addWidget(header);
    if (tabs)
        tabs->curTagLogic.watch(this, [this] { rebuild(); });
    rebuild();
}

void EditorHistoryDesktop::rebuild()
{
    delete m_page.data();
    // Below the header: the list, or a stretch that keeps the header at the top.
    while (m_column->count() > 1)
        delete m_column->takeAt(m_column->count() - 1);
    TagLogic *tab = m_workspace ? m_workspace->curTagLogic.get() : nullptr;
    if (!tab || tab->articleId().isEmpty()) {
        m_column->addStretch(1);
        return;
    }
    m_page = new HistoryPage(tab->articleId());
    m_column->addWidget(m_page, 1);
}
