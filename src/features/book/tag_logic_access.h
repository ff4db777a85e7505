#pragma once

#include "core/database/tb_article/article.h"

#include "core/utils/observable.h"

#include <QObject>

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
void setArticle(TagLogic *tab, const Article &article);

void onShow(TagLogic *tab);
void onHide(TagLogic *tab);
void find(TagLogic *tab, const QString &text);

QvTextEditingController *titleController(TagLogic *tab);
QvTextEditingController *bodyController(TagLogic *tab);
// Puts a stored name or text into the tab's field through its change road (saved again), with
// no selection; nothing when the field holds it already. A field mid-composition takes it when
// the composition ends, with the composed text carried into it.
void replaceText(TagLogic *tab, bool isTitle, const QString &text);

// The tab's observable article's change signal, for views that redraw with it.
ObservableSignal *articleNotifier(const TagLogic *tab);

} // namespace TagLogicAccess
