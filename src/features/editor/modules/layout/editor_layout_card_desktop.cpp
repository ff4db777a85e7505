#include "features/editor/modules/layout/editor_layout_card_desktop.h"

#include "features/editor/modules/layout/editor_layout_controls.h"
#include "features/editor/widgets/editor_panel_close_button.h"
#include "features/editor/widgets/editor_right_view_item_desktop.h"
#include "features/editor/widgets/editor_setting_view_desktop.h"
#include "widgets/qv_item/qv_item_slider.h"

#include <QVBoxLayout>

EditorLayoutCardDesktop::EditorLayoutCardDesktop(std::function<void()> scrollCurrentTabToEnd,
                                                 QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_titleAlign = EditorLayoutControls::titleAlign(nullptr);
    m_fontSpacing = EditorLayoutControls::fontSpacing(nullptr);
    m_rowSpacing = EditorLayoutControls::rowSpacing(nullptr);
    m_padding = EditorLayoutControls::horizontalPadding(nullptr);
    m_bottom = EditorLayoutControls::bottomSpace(nullptr, std::move(scrollCurrentTabToEnd));
    auto *view = new EditorSettingViewDesktop(
        getTitle(),
        {new EditorRightViewItemDesktop(QStringLiteral("文章标题"), m_titleAlign),
         new EditorRightViewItemDesktop(QStringLiteral("字间距"), m_fontSpacing),
         new EditorRightViewItemDesktop(QStringLiteral("行间距"), m_rowSpacing),
         new EditorRightViewItemDesktop(QStringLiteral("左右边距"), m_padding),
         new EditorRightViewItemDesktop(QStringLiteral("底部安全距离"), m_bottom)});
    m_close = view->closeButton();
    column->addWidget(view);
    EditorLayoutControls::follow(this, m_fontSpacing, m_rowSpacing, m_padding, m_bottom);
}
