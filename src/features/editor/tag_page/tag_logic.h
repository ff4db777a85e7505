#pragma once

#include "core/database/tb_article/article.h"
#include "core/database/tb_article/article_helper.h"
#include "core/document/chapter_document.h"
#include "core/document/qv_text_editing_controller.h"
#include "core/utils/observable.h"
#include "core/utils/undo_utils.h"
#include "core/utils/words_bean.h"
#include "features/editor/tag_page/tag_scroll_controller.h"
#include "widgets/qv_text_field/qv_focus_node.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class ClockTimer;

// The controller of one open chapter tab: a view of the chapter's document (its title and body
// controllers and undo stack, which the document owns and saves), with what is the tab's own:
// the focus nodes, the scroll position, the find state and the selection count.
//
// Every committed change of either controller takes the document's road (saved, one undo step);
// the tab follows it for the typing speed, the match count and the size warning.
class TagLogic final : public QObject
{
    Q_OBJECT
public:
    explicit TagLogic(Article article, QObject *parent = nullptr);
    ~TagLogic() override;

    // The tab's record: replaced by the row re-read after the article's latest save.
    Observable<Article> article;
    // Current match over the title's then the body's matches, -1 for none; their number.
    Observable<int> findIndex{-1};
    Observable<int> findCount{0};
    // Word count of the body's current selection; none without one.
    Observable<std::optional<WordsBean>> selectWordsBean;

    QvTextEditingController *titleController() { return &m_document->title(); }
    QvTextEditingController *textController() { return &m_document->text(); }
    QvFocusNode *titleFocusNode() { return &m_titleFocusNode; }
    QvFocusNode *textFocusNode() { return &m_textFocusNode; }
    UndoUtils &undoUtils() { return m_document->undoUtils(); }
    ChapterDocument &document() { return *m_document; }
    TagScrollController *scrollController() { return &m_scrollController; }
    // The key of the tab's page: the article id.
    QString valueKey() const { return m_articleId; }
    const QString &articleId() const { return m_articleId; }

    void undo();
    void redo();

    // The chapter-size warning, once per controller.
    void checkWordsLimit();
    bool isWordsLimitWarned() const { return m_isWordsLimitWarned; }
    // Shows that warning, whichever chapter is over the limit.
    static void showWordsLimitWarning();
    static constexpr qint64 wordsLimit = 120000;

    // The body field's selection callback: counts a selection stable for 30 ms.
    void onTextSelectionChanged();
    // "35字 / 2018字" with a selection count, else "2018字".
    QString getWordsNumShow() const;

    // Inserts into the focused field (pair rule for a non-typed text); nothing without focus.
    void insertSymbol(const QString &text);

    // Sets a range of the title or the body as one change: one save, one undo step, only that
    // range replaced in the view. The hook for replacing, tidying and restoring.
    void replaceRange(bool isTitle, int start, int length, const QString &text,
                      std::optional<QvTextSelection> selection = std::nullopt);
    // Sets a whole value; only the differing middle is replaced. One change.
    void setValue(bool isTitle, const QString &text, QvTextSelection selection = {});

    // findBarText: what the book's find bar shows while it is open; the shown tab finds it.
    void onShow(const std::optional<QString> &findBarText = std::nullopt);
    void onHide();
    QvFocusNode *lastFocusNode() const { return m_lastFocusNode; }

    void scrollToBottom();

    // Find in title and body: highlights, count, the first match current. A hidden title (the
    // layout's title alignment "hide") takes no part.
    void find(const QString &key);
    static bool isTitleFindable();
    void setFindIndex(int index);
    // Reads the match count again 100 ms later (the text changed under the find).
    void refreshFindCount();

    // Layout tidying of the body as one change (one save, one undo step when it changed); the
    // toast "智能排版完成" shows either way. The three steps are pure.
    void smartCompose();
    static QString clearExtraSpace(const QString &text);
    static QString handleParagraphIndent(const QString &text);
    static QString handleBlankLine(const QString &text);
    // Unicode White_Space plus U+FEFF.
    static bool isWhitespace(QChar c);

    // Called with each committed body change of a chapter: the typing speed's, a hook the
    // composition root installs.
    using ChapterTyped = std::function<void()>;
    static void setChapterTypedHandler(ChapterTyped handler);

Q_SIGNALS:
    // A committed change of the body or the title went on the road.
    void textCommitted(const QString &text);
    void titleCommitted(const QString &text);
    // A save of this article reached the store and `article` took its row.
    void articleSaved();

private:
    void onCommitted(bool isTitle, bool fromElsewhere);
    void onSaved(bool textSaved);
    void countSelection(quint64 generation, int start, int end, quint64 revision);
    void recountMatches();

    QString m_articleId;
    // Owned by the chapter-document service, held while the tab lives.
    ChapterDocument *m_document;
    QvFocusNode m_titleFocusNode{false};
    QvFocusNode m_textFocusNode{true};
    TagScrollController m_scrollController;

    bool m_isWordsLimitWarned = false;
    QPointer<QvFocusNode> m_lastFocusNode;
    bool m_isKeyboardShown = false;

    std::unique_ptr<ClockTimer> m_sizeCheckTimer;
    std::unique_ptr<ClockTimer> m_selectionTimer;
    std::unique_ptr<ClockTimer> m_findTimer;
    quint64 m_selectionGeneration = 0;
};
