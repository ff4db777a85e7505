#include "features/book/tag_logic_access.h"

#include "features/editor/tag_page/tag_logic.h"

// The workspace's one road to its tabs: real chapter tab controllers.
namespace TagLogicAccess {

TagLogic *create(const Article &article, QObject *parent)
{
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

void onShow(TagLogic *tab, const std::optional<QString> &findBarText)
{
    if (tab)
        tab->onShow(findBarText);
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
