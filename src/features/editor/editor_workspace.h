#pragma once

#include "core/database/tb_article/article.h"
#include "core/utils/observable.h"
#include "features/editor/modules/find_replace/find_bar_logic.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class BookTabController;
class QKeyEvent;
class QuickWordsSetting;
class TagLogic;

// The editor's own state of one open book: its chapter tabs (at most 10 in display order, the
// current one and the selection among them, kept across restarts under the book's keys), its
// find bar, which side panels show, its quick words and the font list. A tab is a view of its
// chapter's document (ChapterDocumentService), which owns the text: closing a tab never drops a
// queued save, and a tab whose document lost its article closes and says so.
//
// Made by the book's controller (BookLogic::workspace()), which closes the tabs of the chapters
// it learns are gone once its catalog has been read again.
class EditorWorkspace final : public QObject
{
    Q_OBJECT
public:
    EditorWorkspace(QString bookId, QObject *parent);
    ~EditorWorkspace() override;

    // The workspace of the open book, or nullptr when no book is open.
    static EditorWorkspace *find();

    // The current tab, or nullptr when none is open.
    Observable<TagLogic *> curTagLogic{nullptr};
    // The open tabs in display order, owned by this object.
    Observable<QList<TagLogic *>> tagLogics;
    BookTabController *tabController() const { return m_tabController; }

    Observable<bool> isShowQuickWords{false};
    Observable<bool> isShowCatalog{true};
    // The fonts the font panel offers; the book's controller loads them when the book opens.
    Observable<QStringList> fontList;
    FindBarLogic findBarLogic;
    // The book's quick words, made on first use.
    QuickWordsSetting &quickWords();
    // Ctrl+F / Ctrl+R show the find bar (replace off / on), Escape hides it when no popup view
    // is open; key-downs only. Never consumes the key.
    bool keyHandler(const QKeyEvent &event);

    void openTabPage(const Article &article, bool clearOthers);
    void closeTabPage(const Article &article);
    void closeAllTabPage();
    void closeOtherTabPage(const Article &article);
    void sortTagViews(int from, int to);
    void setTabController(int index);
    void recordLastOpenStatus();
    // Opens the tabs stored for the book again, the stored current one selected. True when a
    // tab came back.
    QCoro::Task<bool> recoverLastOpenStatus();
    // The tab showing that article, or nullptr.
    TagLogic *tabOf(const QString &articleId) const;

    // The article was deleted: its tab closes.
    void closeTabsOf(const Article &article);
    // Closes the tabs whose articles the store no longer has.
    QCoro::Task<> closeGoneTabs();
    // From now on a tab whose document's article is gone from the store closes and says so.
    void followDocuments();
    // Every tab closes (later) and nothing is followed any more.
    void dispose();

private:
    // What the find bar shows while it is open; a tab that comes on screen finds it.
    std::optional<QString> findBarText() const;
    void closeRemovedTab(const Article &row);
    void followSelection();
    void removeTabs(const QList<TagLogic *> &removed);

    QString m_bookId;
    BookTabController *m_tabController = nullptr;
    QMetaObject::Connection m_documentRemoved;
    std::unique_ptr<QuickWordsSetting> m_quickWords;
};
