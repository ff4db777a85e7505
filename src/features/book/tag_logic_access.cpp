#include "features/book/tag_logic_access.h"

#include "features/book/book_logic.h"
#include "features/editor/tag_page/tag_logic.h"
#include "features/editor/tag_page/tag_page.h"
#include "features/editor/tag_page/tag_page_factory.h"

// The workspace's one road to its tabs: real chapter tab controllers, shown by TagPage.
namespace TagLogicAccess {

TagLogic *create(const Article &article, QObject *parent)
{
    // The tab page is plugged into the workspace's factory once, with the first tab.
    static const bool pagePlugged = [] {
        TagPageFactory::set([](TagLogic *tab, QWidget *pageParent) -> QWidget * {
            return new TagPage(tab, pageParent);
        });
        // A shown tab runs the open find bar's text; the body's Tab reaches the current tab.
        TagLogic::setFindBarText([]() -> std::optional<QString> {
            BookLogic *book = BookLogic::find();
            if (!book || !book->workspace().findBarLogic.visible.get())
                return std::nullopt;
            return book->workspace().findBarLogic.findController.text();
        });
        QvFocusNode::setInsertSymbolHandler([](const QString &text) {
            if (BookLogic *book = BookLogic::find())
                if (TagLogic *tab = book->workspace().curTagLogic.get())
                    tab->insertSymbol(text);
        });
        return true;
    }();
    Q_UNUSED(pagePlugged);
    return new TagLogic(article, parent);
}

void dispose(TagLogic *tab)
{
    // Later, not now: the tab's page or a signal of the tab may still be on the stack.
    if (tab)
        tab->deleteLater();
}

Article article(const TagLogic *tab)
{
    return tab ? tab->article.get() : Article{};
}

QString articleId(const TagLogic *tab)
{
    return tab ? tab->articleId() : QString();
}

void onShow(TagLogic *tab)
{
    if (tab)
        tab->onShow();
}

void onHide(TagLogic *tab)
{
    if (tab)
        tab->onHide();
}

void find(TagLogic *tab, const QString &text)
{
    if (tab)
        tab->find(text);
}

QvTextEditingController *titleController(TagLogic *tab)
{
    return tab ? tab->titleController() : nullptr;
}

QvTextEditingController *bodyController(TagLogic *tab)
{
    return tab ? tab->textController() : nullptr;
}

ObservableSignal *articleNotifier(const TagLogic *tab)
{
    return tab ? tab->article.notifier() : nullptr;
}

} // namespace TagLogicAccess
