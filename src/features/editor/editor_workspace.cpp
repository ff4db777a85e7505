#include "features/editor/editor_workspace.h"

#include "core/database/tb_article/article_helper.h"
#include "core/document/chapter_document_service.h"
#include "core/setting/kv_store.h"
#include "core/setting/quick_words_setting.h"
#include "core/utils/async_utils.h"
#include "core/utils/coro_guard.h"
#include "core/utils/string_utils.h"
#include "features/book/book_logic.h"
#include "features/book/book_tab_controller.h"
#include "features/book/live_record.h"
#include "features/book/tab_list_rules.h"
#include "features/book/tag_logic_access.h"
#include "features/start/ui_report.h"
#include "widgets/qv_dialog/qv_message_dialog.h"
#include "widgets/qv_popup/qv_popup_view.h"

#include <QKeyEvent>

EditorWorkspace::EditorWorkspace(QString bookId, QObject *parent)
    : QObject(parent)
    , m_bookId(std::move(bookId))
{
    m_tabController = new BookTabController(0, 0, this);
}

EditorWorkspace::~EditorWorkspace()
{
    dispose();
}

EditorWorkspace *EditorWorkspace::find()
{
    BookLogic *book = BookLogic::find();
    return book ? &book->workspace() : nullptr;
}

QuickWordsSetting &EditorWorkspace::quickWords()
{
    if (!m_quickWords)
        m_quickWords = std::make_unique<QuickWordsSetting>(m_bookId);
    return *m_quickWords;
}

bool EditorWorkspace::keyHandler(const QKeyEvent &event)
{
    if (event.type() != QEvent::KeyPress || event.isAutoRepeat())
        return false;
    const bool control = event.modifiers().testFlag(Qt::ControlModifier);
    if (control && event.key() == Qt::Key_F) {
        findBarLogic.replaceMode.set(false);
        findBarLogic.show();
    } else if (control && event.key() == Qt::Key_R) {
        findBarLogic.replaceMode.set(true);
        findBarLogic.show();
    } else if (event.key() == Qt::Key_Escape) {
        if (findBarLogic.visible.get() && QvPopupView::shownCount() == 0)
            findBarLogic.hide();
    }
    return false;
}

void EditorWorkspace::dispose()
{
    const QList<TagLogic *> tabs = tagLogics.get();
    if (!tabs.isEmpty() || curTagLogic.get()) {
        curTagLogic.set(nullptr);
        tagLogics.update([](QList<TagLogic *> &list) { list.clear(); });
        for (TagLogic *tab : tabs)
            TagLogicAccess::dispose(tab);
    }
    if (m_tabController) {
        m_tabController->disconnect(this);
        m_tabController->deleteLater();
        m_tabController = nullptr;
    }
    disconnect(m_documentRemoved);
}

TagLogic *EditorWorkspace::tabOf(const QString &articleId) const
{
    for (TagLogic *tab : tagLogics.get()) {
        if (TagLogicAccess::articleId(tab) == articleId)
            return tab;
    }
    return nullptr;
}

void EditorWorkspace::removeTabs(const QList<TagLogic *> &removed)
{
    for (TagLogic *tab : removed)
        TagLogicAccess::dispose(tab);
}

void EditorWorkspace::openTabPage(const Article &article, bool clearOthers)
{
    if (clearOthers && !tagLogics.get().isEmpty()) {
        const QList<TagLogic *> dropped = tagLogics.get();
        tagLogics.update([](QList<TagLogic *> &list) { list.clear(); });
        removeTabs(dropped);
    }
    const QList<TagLogic *> &tabs = tagLogics.get();
    for (int i = 0; i < tabs.size(); ++i) {
        if (TagLogicAccess::articleId(tabs[i]) == article.id) {
            if (m_tabController)
                m_tabController->animateTo(i);
            return;
        }
    }
    TagLogic *tab = TagLogicAccess::create(article, this);
    if (!tab)
        return;
    tagLogics.update([tab](QList<TagLogic *> &list) { list.append(tab); });
    setTabController(int(tagLogics.get().size()) - 1);
}

void EditorWorkspace::setTabController(int index)
{
    if (tagLogics.get().size() > TabListRules::maxTabs) {
        TagLogic *first = tagLogics.get().first();
        tagLogics.update([](QList<TagLogic *> &list) { list.removeFirst(); });
        removeTabs({first});
        --index;
    }
    if (m_tabController) {
        m_tabController->disconnect(this);
        m_tabController->deleteLater();
    }
    const QList<TagLogic *> &tabs = tagLogics.get();
    m_tabController = new BookTabController(int(tabs.size()), std::max(index, 0), this);
    connect(m_tabController, &BookTabController::ticked, this, &EditorWorkspace::followSelection);
    if (!tabs.isEmpty()) {
        TagLogic *current = tabs[m_tabController->index()];
        curTagLogic.set(current);
        TagLogicAccess::onShow(current, findBarText());
    } else {
        curTagLogic.set(nullptr);
    }
    recordLastOpenStatus();
}

std::optional<QString> EditorWorkspace::findBarText() const
{
    if (!findBarLogic.visible.get())
        return std::nullopt;
    return findBarLogic.findController.text();
}

void EditorWorkspace::followSelection()
{
    const QList<TagLogic *> &tabs = tagLogics.get();
    if (!m_tabController || tabs.isEmpty())
        return;
    const int selected = m_tabController->selectedIndex();
    if (selected < 0 || selected >= tabs.size())
        return;
    TagLogic *next = tabs[selected];
    if (next != curTagLogic.get()) {
        if (TagLogic *old = curTagLogic.get())
            TagLogicAccess::onHide(old);
        curTagLogic.set(next);
        TagLogicAccess::onShow(next, findBarText());
    }
    recordLastOpenStatus();
}

void EditorWorkspace::closeTabPage(const Article &article)
{
    const QList<TagLogic *> &tabs = tagLogics.get();
    int removed = -1;
    for (int i = 0; i < tabs.size(); ++i) {
        if (TagLogicAccess::articleId(tabs[i]) == article.id) {
            removed = i;
            break;
        }
    }
    if (removed < 0)
        return;
    const int current = m_tabController ? m_tabController->index() : 0;
    TagLogic *tab = tabs[removed];
    tagLogics.update([removed](QList<TagLogic *> &list) { list.removeAt(removed); });
    removeTabs({tab});
    setTabController(TabListRules::indexAfterClose(current, removed));
}

void EditorWorkspace::closeAllTabPage()
{
    const QList<TagLogic *> dropped = tagLogics.get();
    tagLogics.update([](QList<TagLogic *> &list) { list.clear(); });
    removeTabs(dropped);
    setTabController(0);
}

void EditorWorkspace::closeOtherTabPage(const Article &article)
{
    QList<TagLogic *> kept;
    QList<TagLogic *> dropped;
    for (TagLogic *tab : tagLogics.get())
        (TagLogicAccess::articleId(tab) == article.id ? kept : dropped).append(tab);
    tagLogics.update([&kept](QList<TagLogic *> &list) { list = kept; });
    removeTabs(dropped);
    setTabController(0);
}

void EditorWorkspace::sortTagViews(int from, int to)
{
    tagLogics.update(
        [from, to](QList<TagLogic *> &list) { TabListRules::moveTab(list, from, to); });
    setTabController(int(tagLogics.get().indexOf(curTagLogic.get())));
}

void EditorWorkspace::recordLastOpenStatus()
{
    QStringList ids;
    for (TagLogic *tab : tagLogics.get())
        ids.append(TagLogicAccess::articleId(tab));
    KvStore::putString(TabListRules::tabIdsKey(m_bookId), TabListRules::joinIds(ids));
    TagLogic *current = curTagLogic.get();
    KvStore::putString(TabListRules::currentTabIdKey(m_bookId),
                       current ? TagLogicAccess::articleId(current) : QString());
    if (UiReport::enabled())
        UiReport::line(
            QStringLiteral("open tabs %1; current %2")
                .arg(ids.join(u','), current ? TagLogicAccess::articleId(current) : QString()));
}

QCoro::Task<bool> EditorWorkspace::recoverLastOpenStatus()
{
    const CoroGuard alive(this);
    const QString bookId = m_bookId;
    const QStringList ids =
        TabListRules::splitIds(KvStore::getString(TabListRules::tabIdsKey(bookId), {}));
    bool restored = false;
    for (const QString &id : ids) {
        const std::optional<Article> article =
            LiveRecord::live(co_await ArticleHelper::queryById(id));
        if (!alive)
            co_return false;
        if (!article || article->bookId != bookId)
            continue;
        if (TagLogic *tab = TagLogicAccess::create(*article, this)) {
            tagLogics.update([tab](QList<TagLogic *> &list) { list.append(tab); });
            restored = true;
        }
    }
    if (!restored)
        co_return false;
    const QString currentId = KvStore::getString(TabListRules::currentTabIdKey(bookId), {});
    const QList<TagLogic *> &tabs = tagLogics.get();
    int index = 0;
    for (int i = 0; i < tabs.size(); ++i) {
        if (TagLogicAccess::articleId(tabs[i]) == currentId) {
            index = i;
            break;
        }
    }
    setTabController(index);
    co_return true;
}

void EditorWorkspace::closeTabsOf(const Article &article)
{
    const QList<TagLogic *> tabs = tagLogics.get();
    for (TagLogic *tab : tabs) {
        if (tagLogics.get().contains(tab) && TagLogicAccess::articleId(tab) == article.id)
            closeTabPage(article);
    }
}

QCoro::Task<> EditorWorkspace::closeGoneTabs()
{
    const CoroGuard alive(this);
    const QList<TagLogic *> tabs = tagLogics.get();
    for (TagLogic *tab : tabs) {
        if (!alive)
            co_return;
        if (!tagLogics.get().contains(tab))
            continue;
        const Article held = TagLogicAccess::article(tab);
        const std::optional<Article> stored =
            LiveRecord::live(co_await ArticleHelper::queryById(held.id));
        if (alive && !stored && tagLogics.get().contains(tab))
            closeTabPage(held);
    }
}

void EditorWorkspace::followDocuments()
{
    disconnect(m_documentRemoved);
    m_documentRemoved =
        connect(&ChapterDocumentService::instance(), &ChapterDocumentService::removed, this,
                [this](const QString &articleId, const Article &row) {
                    if (tabOf(articleId))
                        closeRemovedTab(row);
                });
}

void EditorWorkspace::closeRemovedTab(const Article &row)
{
    closeTabPage(row);
    auto *dialog = new QvMessageDialog(QStringLiteral("未找到文章"),
                                       QStringLiteral("文章\"") + StringUtils::isolated(row.name) +
                                           QStringLiteral("\"未找到"),
                                       QStringLiteral("知道了"));
    unawaited(dialog->show());
}
