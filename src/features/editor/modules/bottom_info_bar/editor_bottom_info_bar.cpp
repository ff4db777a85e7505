#include "features/editor/modules/bottom_info_bar/editor_bottom_info_bar.h"

#include "core/font/font_utils.h"
#include "core/screen/keyboard_utils.h"
#include "core/setting/setting_utils.h"
#include "core/utils/string_utils.h"
#include "features/book/book_logic.h"
#include "features/editor/modules/theme/editor_theme_utils.h"
#include "features/editor/tag_page/tag_logic.h"
#include "widgets/qv_text.h"

#include <QHBoxLayout>

namespace {
constexpr qreal kFontSize = 11.5;
}

EditorBottomInfoBar::EditorBottomInfoBar(BookLogic *bookLogic, QWidget *parent)
    : QWidget(parent)
    , m_bookLogic(bookLogic)
    , m_book(buildText({}, Qt::AlignLeft | Qt::AlignVCenter))
    , m_article(buildText({}, Qt::AlignRight | Qt::AlignVCenter))
{
    setObjectName(QStringLiteral("editorBottomInfoBar"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 6, 16, 6);
    row->setSpacing(16);
    row->addWidget(m_book, 1);
    row->addWidget(m_article, 1);

    auto again = [this] {
        refresh();
    };
    auto restyled = [this] {
        restyle();
    };
    SettingUtils::editorLayoutBottomInfoBar().observable().watch(this, again);
    KeyboardUtils::state().watch(this, again);
    SettingUtils::editorFontItalic().observable().watch(this, restyled);
    FontSettingUtils::editorFontFamily().watch(this, restyled);
    // Text colour, palette and orientation.
    EditorThemeUtils::watch(this, restyled);
    if (m_bookLogic) {
        m_bookLogic->book.watch(this, again);
        m_bookLogic->workspace().findBarLogic.visible.watch(this, again);
        m_bookLogic->workspace().curTagLogic.watch(this, [this] { watchCurrentTab(); });
    }
    restyle();
    watchCurrentTab();
}

bool EditorBottomInfoBar::shouldShow(bool settingOn, bool keyboardShown, bool findBarVisible)
{
    return settingOn && !keyboardShown && !findBarVisible;
}

QvText *EditorBottomInfoBar::buildText(const QString &text, Qt::Alignment align)
{
    auto *label = new QvText(text);
    label->setFontSize(kFontSize);
    label->setMaxLines(1);
    label->setElide(true);
    label->setTextAlign(align);
    // The editor's stroke weight setting, as the text above has it.
    label->setApplyWeightSetting(true);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

void EditorBottomInfoBar::watchCurrentTab()
{
    disconnect(m_articleConnection);
    if (TagLogic *tab = m_bookLogic ? m_bookLogic->workspace().curTagLogic.get() : nullptr)
        m_articleConnection = tab->article.watch(this, [this] { refresh(); });
    refresh();
}

void EditorBottomInfoBar::restyle()
{
    const QColor colour = QColor::fromRgba(EditorThemeUtils::getEditorFontColor());
    const QString family = FontSettingUtils::editorFontFamily().get();
    const bool italic = SettingUtils::editorFontItalic().getValue();
    for (QvText *text : {m_book, m_article}) {
        text->setColor(colour);
        text->setFontFamily(family);
        text->setItalic(italic);
    }
}

void EditorBottomInfoBar::refresh()
{
    const bool findVisible = m_bookLogic && m_bookLogic->workspace().findBarLogic.visible.get();
    const bool show = shouldShow(SettingUtils::editorLayoutBottomInfoBar().getValue(),
                                 KeyboardUtils::isShow(), findVisible);
    // Shown by its parent when it has none yet (showing it alone would open a window).
    if (!show)
        hide();
    else if (parentWidget())
        setVisible(true);
    if (!m_bookLogic)
        return;
    m_book->setText(QStringLiteral("《") + StringUtils::isolated(m_bookLogic->book.get().name) +
                    QStringLiteral("》"));
    TagLogic *tab = m_bookLogic->workspace().curTagLogic.get();
    m_article->setText(tab ? StringUtils::isolated(tab->article.get().name) : QString());
}
