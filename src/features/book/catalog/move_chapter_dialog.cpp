#include "features/book/catalog/move_chapter_dialog.h"

#include "core/utils/async_utils.h"
#include "core/utils/coro_guard.h"
#include "features/book/catalog/chapter_dialog_parts.h"
#include "features/book/catalog/volume_drop_down.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/qv_dialog/hardware_keyboard.h"

MoveChapterDialog::MoveChapterDialog(Article article, QWidget *parent)
    : QvDialog(nullptr, parent)
    , m_logic(std::move(article))
{
    setObjectName(routeName);
    setHeader(ChapterDialogParts::title(QStringLiteral("移动至分卷"), 18, 15, 25));
    m_dropDown = new VolumeDropDown(&m_logic, 15);
    setBody(ChapterDialogParts::labelledRow(QStringLiteral("选择分卷"), 15, m_dropDown,
                                            QMargins(20, 0, 20, 20)));
    setFooter(ChapterDialogParts::footer(this, [this] { unawaited(confirm()); }));
    m_keyHandler = HardwareKeyboard::instance().addHandler(
        this, [this](const QKeyEvent &event) { return onKeyHandler(event); });
}

MoveChapterDialog::~MoveChapterDialog()
{
    HardwareKeyboard::instance().removeHandler(m_keyHandler);
}

QCoro::Task<RouteResult> MoveChapterDialog::show()
{
    return DialogUtils::showCenterDialog(this, true, routeName);
}

QCoro::Task<> MoveChapterDialog::confirm()
{
    const CoroGuard alive(this);
    const bool close = co_await m_logic.moveChapter();
    if (alive && close)
        closeDialog();
}

bool MoveChapterDialog::onKeyHandler(const QKeyEvent &event)
{
    if (!VolumeChoiceLogic::isEnterFor(event, routeName, m_dropDown->hasFocus()))
        return false;
    unawaited(confirm());
    return true;
}
