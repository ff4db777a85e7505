#include "features/editor/window/editor_window_strip.h"

#include "core/setting/setting_editor_bar_color.h"
#include "core/utils/string_utils.h"
#include "features/book/book_logic.h"
#include "features/start/ui_report.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"
#include "widgets/qv_title_bar/qv_drag_to_move_area.h"
#include "widgets/qv_title_bar/qv_windows_control_bar.h"

#include <QHBoxLayout>
#include <QPainter>

EditorWindowStrip::EditorWindowStrip(BookLogic *bookLogic, QWidget *parent)
    : QWidget(parent)
    , m_name(new QvText)
{
    setObjectName(QStringLiteral("editorWindowStrip"));
    setFixedHeight(kHeight);
    auto *inner = new QWidget;
    auto *row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_name->setObjectName(QStringLiteral("editorBookName"));
    m_name->setFontSize(12.5);
    m_name->setMaxLines(1);
    m_name->setElide(true);
    m_name->setTextAlign(Qt::AlignHCenter | Qt::AlignBottom);
    m_name->setBoxHeight(22);
    m_name->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_name, 1, Qt::AlignBottom);
    auto *buttons = new QvWindowsControlBar(&QvBaseTheme::text33);
    row->addWidget(buttons);
    UiReport::positionAtFirstPaint(QStringLiteral("editor close button"), buttons->closeButton());
    auto *column = new QHBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QvDragToMoveArea(inner));

    // The book changes with every saved chapter (its word count); the strip shows only its name,
    // which QvText redraws only when it differs.
    auto refreshName = [this, bookLogic] {
        // The name is the writer's text: QvText draws it as plain text.
        m_name->setText(
            QStringLiteral("《") +
            (bookLogic ? StringUtils::isolated(bookLogic->book.get().name) : QString()) +
            QStringLiteral("》"));
    };
    auto refreshLook = [this] {
        QColor colour = QvThemeUtils::getColors(this).text33;
        colour.setAlphaF(colour.alphaF() * 0.8);
        m_name->setColor(colour);
        update();
    };
    if (bookLogic)
        bookLogic->book.watch(this, refreshName);
    connect(QvThemeUtils::changed(), &ObservableSignal::changed, this, refreshLook);
    SettingEditorBarColor::setting().observable().watch(this, refreshLook);
    SettingEditorBarColor::darkSetting().observable().watch(this, refreshLook);
    refreshName();
    refreshLook();
}

void EditorWindowStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), SettingEditorBarColor::getValue());
}
