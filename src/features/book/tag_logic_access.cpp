#include "features/book/tag_logic_access.h"

// Until the chapter tab lands no tab can be made: the workspace opens with an empty tab list.
namespace TagLogicAccess {

TagLogic *create(const Article &, QObject *)
{
    return nullptr;
}

void dispose(TagLogic *) {}

Article article(const TagLogic *)
{
    return {};
}

QString articleId(const TagLogic *)
{
    return {};
}

void setArticle(TagLogic *, const Article &) {}
void onShow(TagLogic *) {}
void onHide(TagLogic *) {}
void find(TagLogic *, const QString &) {}

QvTextEditingController *titleController(TagLogic *)
{
    return nullptr;
}

QvTextEditingController *bodyController(TagLogic *)
{
    return nullptr;
}

ObservableSignal *articleNotifier(const TagLogic *)
{
    return nullptr;
}

} // namespace TagLogicAccess
