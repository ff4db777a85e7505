#pragma once

#include "core/database/tb_article/article.h"
#include "core/utils/observable.h"

#include <QObject>
#include <optional>

class TagLogic;
class QvTextEditingController;

// The calls the book workspace makes on a chapter tab. Kept in one place so that the book
// controller, the catalog and the tab-page factory do not each reach into the tab's members.
namespace TagLogicAccess {

// A new tab for the article, owned by parent.
TagLogic *create(const Article &article, QObject *parent);
// Deletes the tab and its controllers.
void dispose(TagLogic *tab);

Article article(const TagLogic *tab);
QString articleId(const TagLogic *tab);

// findBarText: what the book's open find bar shows, none while it is hidden.
void onShow(TagLogic *tab, const std::optional<QString> &findBarText);
void onHide(TagLogic *tab);
void find(TagLogic *tab, const QString &text);

QvTextEditingController *titleController(TagLogic *tab);
QvTextEditingController *bodyController(TagLogic *tab);
// The tab's observable article's change signal, for views that redraw with it.
ObservableSignal *articleNotifier(const TagLogic *tab);

} // namespace TagLogicAccess
