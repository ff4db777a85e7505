#include "features/book/catalog/add_chapter_dialog_logic.h"

#include "core/database/base/sync_need.h"
#include "core/database/tb_article/article_helper.h"
#include "core/utils/async_utils.h"
#include "core/utils/coro_guard.h"
#include "core/utils/number_utils.h"
#include "core/utils/toast_utils.h"
#include "features/start/ui_report.h"
#include "widgets/dialog/dialog_collection.h"

AddChapterDialogLogic::AddChapterDialogLogic(QObject *parent)
    : VolumeChoiceLogic(parent)
{}

QCoro::Task<> AddChapterDialogLogic::initData()
{
    if (!bookLogic())
        co_return;
    const CoroGuard alive(this);
    co_await loadVolumes(bookLogic()->book.get().id);
    if (alive)
        co_await setAutoChapterName();
}

void AddChapterDialogLogic::select(const DropDownItem &item)
{
    VolumeChoiceLogic::select(item);
    unawaited(setAutoChapterName());
}

QCoro::Task<> AddChapterDialogLogic::setAutoChapterName()
{
    if (!bookLogic() || nameController.text() != m_lastAutoName)
        co_return;
    const CoroGuard alive(this);
    const QString volumeId = selectItem.get().id;
    const QList<SimpleArticle> chapters = co_await ArticleHelper::querySimpleArticles(
        ArticleHelper::chapterType(), bookLogic()->book.get().id, volumeId);
    if (!alive || selectItem.get().id != volumeId || nameController.text() != m_lastAutoName)
        co_return;
    const QString proposal = NumberUtils::getNextName(
        chapters.isEmpty() ? QString() : chapters.last().name, QStringLiteral("章"));
    m_lastAutoName = proposal;
    nameController.setText(proposal);
    UiReport::line(QStringLiteral("chapter dialog proposes ") + proposal);
}

QCoro::Task<bool> AddChapterDialogLogic::addChapter()
{
    if (!canAct() || !bookLogic())
        co_return false;
    const BusyScope busy(*this);
    const QString name = nameController.text();
    if (name.isEmpty()) {
        ToastUtils::show(QStringLiteral("请输入章节名"));
        co_return false;
    }
    const CoroGuard alive(this);
    const QString volumeId = selectItem.get().id;
    const QPointer<BookLogic> book(bookLogic());
    std::optional<Article> article;
    try {
        article = co_await ArticleHelper::insert(ArticleHelper::chapterType(), name,
                                                 book->book.get().id, volumeId, true);
    } catch (...) {
        // A store that refused the row: the dialog stays with the name for another try.
        DialogCollection::showFailure(QStringLiteral("新建失败"), std::current_exception());
        co_return false;
    }
    if (!article) {
        ToastUtils::show(QStringLiteral("新建章节失败"));
        co_return false;
    }
    SyncNeed::modifySync(true);
    if (book)
        book->curVolumeId.set(volumeId);
    co_return bool(alive);
}
