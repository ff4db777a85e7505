#include "features/editor/modules/row_line/qv_row_line.h"

#include "core/setting/setting_utils.h"
#include "features/editor/modules/row_line/qv_row_line_painter.h"
#include "features/editor/modules/theme/editor_theme_utils.h"
#include "widgets/qv_text_field/qv_text_field.h"

#include <QPaintEvent>
#include <QPainter>

QvRowLine::QvRowLine(QvTextField *child, std::function<qreal()> originY)
    : QObject(child)
    , m_child(child)
    , m_originY(std::move(originY))
{
    child->viewport()->installEventFilter(this);
    auto repaint = [this] {
        if (m_child)
            m_child->viewport()->update();
    };
    SettingUtils::editorRowLineShow().observable().watch(this, repaint);
    SettingUtils::editorRowLineCenter().observable().watch(this, repaint);
    SettingUtils::editorRowLineDash().observable().watch(this, repaint);
    SettingUtils::editorRowLineWidth().observable().watch(this, repaint);
    SettingUtils::editorRowLineOpacity().observable().watch(this, repaint);
    EditorThemeUtils::watch(this, repaint);
}

bool QvRowLine::isShown() const
{
    return SettingUtils::editorRowLineShow().getValue();
}

bool QvRowLine::eventFilter(QObject *watched, QEvent *event)
{
    // Painted before the field's own paint event, so the lines sit under the text.
    if (event->type() == QEvent::Paint && m_child && watched == m_child->viewport() && isShown()) {
        const auto *paint = static_cast<QPaintEvent *>(event);
        QPainter painter(m_child->viewport());
        const QvRowLinePainter linePainter(qreal(SettingUtils::editorRowLineWidth().getValue()) /
                                               4.0,
                                           QColor::fromRgba(EditorThemeUtils::getEditorFontColor()),
                                           SettingUtils::editorRowLineDash().getValue(),
                                           SettingUtils::editorRowLineOpacity().getValue(),
                                           SettingUtils::editorRowLineCenter().getValue());
        linePainter.paint(painter, m_child->viewport()->width(), m_originY ? m_originY() : 0.0,
                          paint->rect(), SettingUtils::editorFontSize().getValue(),
                          SettingUtils::editorLayoutRowSpacing().getValue());
    }
    return QObject::eventFilter(watched, event);
}
