#include "features/editor/window/editor_working_row.h"

#include "core/enums/editor_right_area_type.h"
#include "core/setting/setting_editor_bar.h"
#include "core/setting/setting_editor_bar_color.h"
#include "core/setting/setting_utils.h"
#include "features/book/book_logic.h"
#include "features/book/catalog/catalog_view.h"
#include "features/editor/utils/editor_area_width.h"
#include "features/editor/widgets/editor_right_area_view.h"
#include "features/editor/window/editor_border_line.h"
#include "widgets/qv_drag.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {
// A panel filled with the bar colour.
class BarPanel final : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), SettingEditorBarColor::getValue());
    }
};

QWidget *handle(std::function<void(const QvDragDetails &)> onDrag, std::function<void()> onDouble)
{
    auto *box = new QWidget;
    box->setFixedWidth(EditorAreaWidth::kHandleWidth);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *drag = new QvDrag(box, std::move(onDrag), std::move(onDouble));
    drag->setFixedWidth(EditorAreaWidth::kHandleWidth);
    return drag;
}
} // namespace

EditorWorkingRow::EditorWorkingRow(BookLogic *bookLogic, QWidget *centre, QWidget *parent)
    : QWidget(parent)
    , m_bookLogic(bookLogic)
{
    setObjectName(QStringLiteral("editorWorkingRow"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_left = new BarPanel;
    m_left->setObjectName(QStringLiteral("editorLeftArea"));
    auto *leftColumn = new QHBoxLayout(m_left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    m_catalog = new CatalogView(&bookLogic->editorCatalogLogic(), false);
    leftColumn->addWidget(m_catalog);
    row->addWidget(m_left);
    row->addWidget(new EditorBorderLine(Qt::Vertical));
    row->addWidget(centre, 1);
    row->addWidget(new EditorBorderLine(Qt::Vertical));
    m_right = new EditorRightAreaView;
    row->addWidget(m_right);

    m_leftHandle = handle(
        [](const QvDragDetails &d) {
            SettingEditorBar::setLeftAreaWidth(
                EditorAreaWidth::dragged(SettingEditorBar::getLeftAreaWidth(), d.delta.x()));
        },
        [] { SettingEditorBar::setLeftAreaWidth(EditorAreaWidth::kDefault); });
    m_leftHandle->setObjectName(QStringLiteral("editorLeftHandle"));
    m_leftHandle->setParent(this);
    m_rightHandle = handle(
        [](const QvDragDetails &d) {
            SettingEditorBar::setRightAreaWidth(
                EditorAreaWidth::dragged(SettingEditorBar::getRightAreaWidth(), -d.delta.x()));
        },
        [] { SettingEditorBar::setRightAreaWidth(EditorAreaWidth::kDefault); });
    m_rightHandle->setObjectName(QStringLiteral("editorRightHandle"));
    m_rightHandle->setParent(this);

    auto again = [this] {
        applyWidths();
    };
    SettingEditorBar::leftAreaWidth().observable().watch(this, again);
    SettingEditorBar::rightAreaWidth().observable().watch(this, again);
    SettingUtils::editorRightAreaType().observable().watch(this, again);
    bookLogic->workspace().isShowCatalog.watch(this, again);
    applyWidths();
}

EditorAreaWidth::PanelWidths EditorWorkingRow::shownWidths() const
{
    const bool catalog = m_bookLogic && m_bookLogic->workspace().isShowCatalog.get();
    const bool right = SettingUtils::editorRightAreaType().getValue() != EditorRightAreaType::hide;
    return EditorAreaWidth::shownPanels(width(),
                                        catalog ? qRound(SettingEditorBar::getLeftAreaWidth()) : 0,
                                        right ? qRound(SettingEditorBar::getRightAreaWidth()) : 0);
}

void EditorWorkingRow::applyWidths()
{
    const bool catalog = m_bookLogic && m_bookLogic->workspace().isShowCatalog.get();
    const EditorAreaWidth::PanelWidths shown = shownWidths();
    if (catalog)
        m_left->setFixedWidth(shown.left);
    m_left->setVisible(catalog);
    // The right panel sizes and shows itself from the same settings, within the room left.
    m_right->setWidthLimit(shown.right > 0 ? shown.right : QWIDGETSIZE_MAX);
    placeHandles(shown);
}

void EditorWorkingRow::placeHandles(const EditorAreaWidth::PanelWidths &shown)
{
    const bool catalog = m_bookLogic && m_bookLogic->workspace().isShowCatalog.get();
    const bool right = SettingUtils::editorRightAreaType().getValue() != EditorRightAreaType::hide;
    const int left = shown.left - EditorAreaWidth::kHandleOverlap;
    m_leftHandle->setGeometry(left, 0, EditorAreaWidth::kHandleWidth, height());
    m_leftHandle->setVisible(catalog);
    const int rightEdge = width() - (shown.right - EditorAreaWidth::kHandleOverlap);
    m_rightHandle->setGeometry(rightEdge - EditorAreaWidth::kHandleWidth, 0,
                               EditorAreaWidth::kHandleWidth, height());
    m_rightHandle->setVisible(right);
    m_leftHandle->raise();
    m_rightHandle->raise();
}

void EditorWorkingRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyWidths();
}
