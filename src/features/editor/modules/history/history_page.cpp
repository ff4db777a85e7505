#include "features/editor/modules/history/history_page.h"

#include "core/setting/kv_store.h"
#include "core/setting/setting_keys.h"
#include "core/utils/async_utils.h"
#include "features/editor/modules/history/history_item.h"
#include "features/editor/modules/history/history_page_logic.h"
#include "features/editor/modules/history/history_recovery_dialog.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/qv_dialog/qv_message_dialog.h"
#include "widgets/qv_page.h"
#include "widgets/qv_title_bar/qv_title_bar.h"
#include "widgets/scroll_utils.h"

#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

HistoryPage::HistoryPage(const QString &articleId, QWidget *parent)
    : QWidget(parent)
    , m_logic(new HistoryPageLogic(articleId, this))
    , m_scroll(new QScrollArea(this))
    , m_list(new QWidget)
    , m_column(new QVBoxLayout(m_list))
{
    setObjectName(QStringLiteral("HistoryPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scroll);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addStretch(1);
    m_scroll->setWidget(m_list);
    // After setWidget, which turns the fill on: the panel colour shows through.
    m_list->setAutoFillBackground(false);
    ScrollUtils::alwaysBouncingScrollPhysics(m_scroll);
    m_logic->histories.watch(this, [this] { rebuild(); });
    rebuild();
}

QList<HistoryItem *> HistoryPage::items() const
{
    return m_list->findChildren<HistoryItem *>(Qt::FindDirectChildrenOnly);
}

void HistoryPage::rebuild()
{
    for (HistoryItem *item : items())
        delete item;
    const QList<History> &list = m_logic->histories.get();
    const int n = int(list.size());
    for (int i = 0; i < n; ++i) {
        auto *item = new HistoryItem(list[i], HistoryPageLogic::versionNumber(i, n),
                                     [this, i] { openVersion(i); });
        m_column->insertWidget(i, item);
    }
}

void HistoryPage::openVersion(int index)
{
    const QList<History> &list = m_logic->histories.get();
    if (index < 0 || index >= list.size())
        return;
    const History history = list[index];
    const QString title =
        HistoryItem::versionTitle(HistoryPageLogic::versionNumber(index, int(list.size())));
    QPointer<HistoryPage> self = this;
    unawaitedCall([self, history, title]() -> QCoro::Task<> {
        if (!self)
            co_return;
        const std::optional<QString> text = co_await self->m_logic->loadText(history);
        if (!self || !text)
            co_return;
        QPointer<HistoryPageLogic> logic = self->m_logic;
        auto *dialog = new HistoryRecoveryDialog(title, *text, [logic](const QString &chosen) {
            if (logic)
                logic->recovery(chosen);
        });
        unawaited(dialog->show());
    });
}

void HistoryPage::start(const QString &articleId)
{
    unawaited(NavigatorUtils::startPage([articleId] {
        QvPageOptions options;
        QvTitleBarOptions bar;
        bar.title = QStringLiteral("历史版本");
        bar.showBack = true;
        options.topBar = new QvTitleBar(bar);
        return new QvPage(new HistoryPage(articleId), options);
    }));
    showTipDialogIfFirstTime();
}

void HistoryPage::showTipDialogIfFirstTime()
{
    const QString &key = SettingKeys::spKeyHistoryTipShown.key;
    if (KvStore::getBool(key, false))
        return;
    (void)KvStore::putBool(key, true);
    QTimer::singleShot(0, [] { showTipDialog(); });
}

void HistoryPage::showTipDialog()
{
    auto *dialog = new QvMessageDialog(QStringLiteral("历史版本说明"), tipMessage(),
                                       QStringLiteral("确定"), true);
    unawaited(dialog->show());
}

QString HistoryPage::tipMessage()
{
    return QStringLiteral(
        "　　历史版本仅用于异常情况快速找回数据，不会永久保存，也不会同步至服务器，卸载、退出登录或"
        "特殊版本升级等情况都会被清空。\n"
        "　　历史版本每3分钟尝试生成一份，单个文章最多限制50份，超出后会自动删除最早的版本。");
}
