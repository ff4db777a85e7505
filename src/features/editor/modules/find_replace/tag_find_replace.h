#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>

class QvFocusNode;
class TagLogic;

// Stepping through and replacing the matches of one chapter tab, and the replace across its
// book. The match index counts the title's matches first, then the body's.
class TagFindReplace final
{
public:
    static constexpr int scrollMs = 300;
    static constexpr int redrawWaitMs = 100;

    TagFindReplace() = delete;

    // Wrap-around steps: from -1 both go to 0; next after the last is 0, previous before the
    // first is the last; without matches the index stays.
    static int nextIndex(int current, int count);
    static int prevIndex(int current, int count);
    // The match that takes the replaced one's place: none left gives -1, else the same index
    // while it exists, else the first.
    static int indexAfterReplace(int replaced, int newCount);

    static void findNext(TagLogic &tab);
    static void findPrev(TagLogic &tab);
    // Makes match index current; scrolls it into the middle of the page when asked.
    static void setFindIndex(TagLogic &tab, int index, bool isScroll = true);
    // Animates the tab's page so that offset of the title or the body sits in the middle.
    static void scrollToOffset(TagLogic &tab, bool isTitle, int offset);

    // "替换": the current match becomes the replacement, selected; one save and undo step.
    static QCoro::Task<> replaceSingle(TagLogic *tab, QString find, QString replacement);
    // "替换全文": every match of title and body in one undo step (a hidden title stays).
    static QCoro::Task<> replaceArticle(TagLogic *tab, QString find, QString replacement);
    // "替换全书": the checks, the fields lose focus, then showReplaceWithBook.
    static QCoro::Task<> replaceWithBook(TagLogic *tab, QString find, QString replacement,
                                         QvFocusNode *findFocus, QvFocusNode *replaceFocus);
    // Asks, then replaces in every article of the tab's book while a loading dialog holds the
    // window: the open chapters' saves are drained first, the replace is one store transaction,
    // and then the book's editor page is closed by identity, so no tab keeps the old text.
    static QCoro::Task<> showReplaceWithBook(TagLogic *tab, QString find, QString replacement);

    // Closes the editor page of a book: a hook the composition root installs.
    using CloseEditor = std::function<void(const QString &bookId)>;
    static void setCloseEditor(CloseEditor close);
};
