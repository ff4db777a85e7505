#include "features/editor/modules/find_replace/tag_find_replace.h"

#include "core/database/base/db_error.h"
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_book/book_helper.h"
#include "core/document/chapter_document_service.h"
#include "core/utils/clock_wait.h"
#include "core/utils/hook.h"
#include "core/utils/string_utils.h"
#include "core/utils/toast_utils.h"
#include "features/editor/tag_page/tag_logic.h"
#include "widgets/dialog/dialog_collection.h"
#include "widgets/qv_dialog/qv_confirm_dialog.h"
#include "widgets/qv_dialog/qv_loading_dialog.h"
#include "widgets/qv_text_field/qv_text_field.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QScrollBar>
#include <QSet>

namespace {
Hook<TagFindReplace::CloseEditor> g_closeEditor("TagFindReplace::closeEditor");

bool checkKeys(const QString &find, const QString &replacement)
{
    if (find.isEmpty()) {
        ToastUtils::show(QStringLiteral("请输入查找关键字"));
        return false;
    }
    if (find == replacement) {
        ToastUtils::show(QStringLiteral("查找与替换关键字不能相同"));
        return false;
    }
    return true;
}

// Asks with a warning-coloured confirm button; true when the writer confirmed.
QCoro::Task<bool> confirm(QString title, QString message, QString confirmText)
{
    auto *dialog =
        new QvConfirmDialog(title, message, true, false, QStringLiteral("取消"), confirmText,
                            [](QvConfirmDialog &self) { self.closeDialog(QVariant(true)); });
    const RouteResult result = co_await dialog->show();
    co_return result && result->toBool();
}

QCoro::Task<bool> confirmEmptyReplacement(QString confirmText)
{
    return confirm(QStringLiteral("提示"),
                   QStringLiteral("替换词为空，替换后将会删除所有匹配项，是否确认替换？"),
                   confirmText);
}

QvTextField *fieldOf(QAbstractScrollArea *view, const QvTextEditingController *controller)
{
    if (!view)
        return nullptr;
    QWidget *page = view->parentWidget() ? view->parentWidget() : view;
    if (auto *field = qobject_cast<QvTextField *>(view); field && field->controller() == controller)
        return field;
    for (QvTextField *field : page->findChildren<QvTextField *>()) {
        if (field->controller() == controller)
            return field;
    }
    return nullptr;
}
} // namespace

int TagFindReplace::nextIndex(int current, int count)
{
    if (count <= 0)
        return current;
    if (current < 0 || current >= count - 1)
        return 0;
    return current + 1;
}

int TagFindReplace::prevIndex(int current, int count)
{
    if (count <= 0)
        return current;
    if (current < 0)
        return 0;
    if (current == 0)
        return count - 1;
    return qMin(current, count) - 1;
}

int TagFindReplace::indexAfterReplace(int replaced, int newCount)
{
    if (newCount <= 0)
        return -1;
    return replaced < newCount ? replaced : 0;
}

void TagFindReplace::findNext(TagLogic &tab)
{
    if (tab.findCount() <= 0)
        return;
    setFindIndex(tab, nextIndex(tab.findIndex(), tab.findCount()));
}

void TagFindReplace::findPrev(TagLogic &tab)
{
    if (tab.findCount() <= 0)
        return;
    setFindIndex(tab, prevIndex(tab.findIndex(), tab.findCount()));
}

void TagFindReplace::setFindIndex(TagLogic &tab, int index, bool isScroll)
{
    tab.setFindIndex(index);
    if (!isScroll || tab.findIndex() < 0)
        return;
    const auto &titleMatches = tab.titleController()->matches();
    const int titleCount = int(titleMatches.size());
    const int i = tab.findIndex();
    if (i < titleCount)
        scrollToOffset(tab, true, titleMatches[i].start);
    else
        scrollToOffset(tab, false, tab.textController()->matches()[i - titleCount].start);
}

void TagFindReplace::scrollToOffset(TagLogic &tab, bool isTitle, int offset)
{
    TagScrollController *scroll = tab.scrollController();
    QvTextEditingController *controller = isTitle ? tab.titleController() : tab.textController();
    QvTextField *field = fieldOf(scroll->view(), controller);
    if (!field)
        return;
    const std::optional<QRectF> caret = field->caretRectAt(offset);
    if (!caret)
        return;
    QWidget *viewport = scroll->view()->viewport();
    const QPoint centre = field->viewport()->mapTo(field->window(), caret->center().toPoint());
    const int y = centre.y() - viewport->mapTo(field->window(), QPoint(0, 0)).y();
    const int target =
        qBound(scroll->minScrollExtent(), scroll->offset() + y - scroll->viewportExtent() / 2,
               scroll->maxScrollExtent());
    scroll->animateTo(target, scrollMs);
}

QCoro::Task<> TagFindReplace::replaceSingle(TagLogic *tabPtr, QString find, QString replacement)
{
    QPointer<TagLogic> tab(tabPtr);
    if (!tab || !checkKeys(find, replacement))
        co_return;
    if (tab->findCount() == 0) {
        ToastUtils::show(QStringLiteral("没有可替换的项"));
        co_return;
    }
    const int i = tab->findIndex();
    const auto &titleMatches = tab->titleController()->matches();
    const int titleCount = int(titleMatches.size());
    const int total = titleCount + int(tab->textController()->matches().size());
    if (i < 0 || i >= total)
        co_return;
    const bool isTitle = i < titleCount;
    const FindBean match =
        isTitle ? titleMatches[i] : tab->textController()->matches()[i - titleCount];
    scrollToOffset(*tab, isTitle, match.start);
    const int start = match.start;
    tab->replaceRange(isTitle, start, match.end - match.start, replacement,
                      QvTextSelection{start, start + int(replacement.size())});
    co_await clockWait(redrawWaitMs);
    if (!tab)
        co_return;
    tab->refreshFindCount();
    const int count =
        int(tab->titleController()->matches().size() + tab->textController()->matches().size());
    tab->findCount.set(count);
    setFindIndex(*tab, indexAfterReplace(i, count), false);
}

QCoro::Task<> TagFindReplace::replaceArticle(TagLogic *tabPtr, QString find, QString replacement)
{
    QPointer<TagLogic> tab(tabPtr);
    if (!tab || !checkKeys(find, replacement))
        co_return;
    if (tab->findCount() == 0) {
        ToastUtils::show(QStringLiteral("没有可替换的项"));
        co_return;
    }
    if (replacement.isEmpty() && !co_await confirmEmptyReplacement(QStringLiteral("替换全文")))
        co_return;
    if (!tab)
        co_return;
    const QString oldTitle = tab->titleController()->text();
    const QString oldText = tab->textController()->text();
    QString newTitle = oldTitle;
    if (TagLogic::isTitleFindable())
        newTitle.replace(find, replacement);
    QString newText = oldText;
    newText.replace(find, replacement);
    if (newTitle != oldTitle || newText != oldText) {
        // The step lives with the document, which may outlive this tab.
        const QPointer<ChapterDocument> document(&tab->document());
        // One step for both fields: undo brings title and body back together.
        document->undoUtils().add(
            [document, newTitle, newText] {
                if (!document)
                    return;
                document->title().setText(newTitle);
                document->text().setText(newText);
            },
            [document, oldTitle, oldText] {
                if (!document)
                    return;
                document->title().setText(oldTitle);
                document->text().setText(oldText);
            });
    }
    tab->find(find);
    ToastUtils::show(QStringLiteral("替换完成"));
}

QCoro::Task<> TagFindReplace::replaceWithBook(TagLogic *tab, QString find, QString replacement,
                                              QvFocusNode *findFocus, QvFocusNode *replaceFocus)
{
    if (!tab || !checkKeys(find, replacement))
        co_return;
    for (QvFocusNode *node :
         {findFocus, replaceFocus, tab->titleFocusNode(), tab->textFocusNode()}) {
        if (node)
            node->unfocus();
    }
    co_await showReplaceWithBook(tab, find, replacement);
}

QCoro::Task<> TagFindReplace::showReplaceWithBook(TagLogic *tabPtr, QString find,
                                                  QString replacement)
{
    QPointer<TagLogic> tab(tabPtr);
    if (!tab)
        co_return;
    const QString bookId = tab->article().bookId;
    const std::optional<Book> book = co_await BookHelper::queryById(bookId);
    if (!book) {
        ToastUtils::show(QStringLiteral("作品不存在"));
        co_return;
    }
    const QString message = QStringLiteral("是否要替换作品《") + StringUtils::isolated(book->name) +
                            QStringLiteral("》中所有符合条件的文字？ \n注意： \n"
                                           "1.此操作不会替换书名和分卷名，请手动修改; \n"
                                           "2.此操作不可逆，请谨慎操作!");
    if (!co_await confirm(QStringLiteral("替换全书"), message, QStringLiteral("替换全书")))
        co_return;
    if (replacement.isEmpty() && !co_await confirmEmptyReplacement(QStringLiteral("替换全书")))
        co_return;
    // Nothing may type into the chapters while they are replaced underneath: a modal dialog
    // that cannot be dismissed holds the window until the editor closes.
    QvLoadingDialog loading(QStringLiteral("替换中..."), false);
    loading.show();
    // The open chapters of the book are replaced in their documents, as the writer's own
    // edits: the store replaces the others.
    ChapterDocumentService &documents = ChapterDocumentService::instance();
    QSet<QString> open;
    for (ChapterDocument *document : documents.documents()) {
        if (document->row().bookId != bookId || document->isRemoved())
            continue;
        open.insert(document->articleId());
        QString name = document->title().text();
        QString text = document->text().text();
        document->applyEdit(name.replace(find, replacement), text.replace(find, replacement));
    }
    co_await documents.flush();
    try {
        co_await ArticleHelper::replaceWithBook(bookId, find, replacement, open);
    } catch (...) {
        loading.dismiss();
        DialogCollection::showFailure(QStringLiteral("替换失败"),
                                      DbError::writerReason(std::current_exception()));
        co_return;
    }
    loading.dismiss();
    if (const CloseEditor &close = g_closeEditor.get())
        close(bookId);
    ToastUtils::show(QStringLiteral("全书替换完成"));
}

void TagFindReplace::setCloseEditor(CloseEditor close)
{
    g_closeEditor.install(std::move(close));
}
