#include "features/editor/editor_page_desktop.h"

#include "widgets/dialog/navigator_utils.h"
#include "widgets/qv_text.h"
#include "widgets/qv_title_bar/qv_title_bar.h"

namespace {
QvPage::Options pageOptions(const Book &book)
{
    QvPage::Options options;
    QvTitleBar::Options bar;
    bar.title = book.name;
    bar.showBack = true;
    options.topBar = new QvTitleBar(bar);
    return options;
}

QWidget *placeholderBody(const Book &book)
{
    auto *text = new QvText(book.name);
    text->setFontSize(20);
    text->setColorRole(&QvBaseTheme::text33);
    text->setTextAlign(Qt::AlignCenter);
    return text;
}
} // namespace

EditorPageDesktop::EditorPageDesktop(Book book, QWidget *parent)
    : QvPage(placeholderBody(book), pageOptions(book), parent)
    , m_book(std::move(book))
{
    setObjectName(routeName);
}

void EditorPageDesktop::start(const Book &book, const QString &articleId, const QString &searchKey)
{
    Q_UNUSED(articleId)
    Q_UNUSED(searchKey)
    NavigatorUtils::pushPage(new EditorPageDesktop(book), routeName);
}
