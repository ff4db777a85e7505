#include "features/book/catalog/move_chapter_dialog_logic.h"

#include "core/database/tb_article/article_helper.h"
#include "core/utils/async_utils.h"
#include "core/utils/coro_guard.h"
#include "core/utils/toast_utils.h"
#include "widgets/dialog/dialog_collection.h"

MoveChapterDialogLogic::MoveChapterDialogLogic(Article article, QObject *parent)
    : VolumeChoiceLogic(parent)
    , m_article(std::move(article))
{
    unawaited(loadVolumes(m_article.bookId));
}

QCoro::Task<bool> MoveChapterDialogLogic::moveChapter()
{
    if (!canAct())
        co_return false;
    const BusyScope busy(*this);
    const CoroGuard alive(this);
    const QString volumeId = selectItem.get().id;
    const QPointer<BookLogic> book(bookLogic());
    std::optional<Article> moved;
    try {
        moved = co_await ArticleHelper::moveToVolume(m_article, volumeId);
    } catch (...) {
        // The dialog stays for another try.
        DialogCollection::showFailure(QStringLiteral("移动失败"), std::current_exception());
        co_return false;
    }
    if (!moved)
        ToastUtils::show(QStringLiteral("文章不存在"));
    else if (book)
        book->curVolumeId.set(moved->volumeId);
    co_return bool(alive);
}
