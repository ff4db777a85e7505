// UI-thread work of opening the account screens: the push plus the event processing in which
// the window lays out and repaints for real (the sign-in dialog, the desktop user page and the
// phone-layout account pages). Baseline in the same run: a centred dialog with one line of
// text pushed the same way. The deletion check's read of every book row (500 books, deleted
// ones included) is measured on the store thread against one plain COUNT of the book table.
#include "bench/bench_support.h"
#include "core/database/app_db.h"
#include "core/database/tb_book/book_dao.h"
#include "core/setting/device_id_utils.h"
#include "core/setting/kv_store.h"
#include "core/user/user_utils.h"
#include "core/utils/path_utils.h"
#include "features/login/login_page.h"
#include "features/user/bind_phone/bind_phone_page.h"
#include "features/user/delete_account/delete_account_dialog.h"
#include "features/user/delete_account/delete_account_page.h"
#include "features/user/sms_code/sms_code_page.h"
#include "features/user/user_page.h"
#include "features/user/user_page_desktop.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/navigator/navigator.h"
#include "widgets/navigator/qv_window.h"
#include "widgets/qv_dialog/qv_dialog.h"
#include "widgets/qv_text.h"

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {
constexpr int kBooks = 500;

// The store and a library of books, once per process; never torn down (the process ends).
void openStore()
{
    static const bool opened = [] {
        auto *dir = new QTemporaryDir;
        QCoro::waitFor(PathUtils::init());
        QCoro::waitFor(KvStore::init());
        DeviceIdUtils::setDeviceId(QStringLiteral("bench00000000000000000000000000b"));
        QCoro::waitFor(AppDb::initAt(dir->filePath(QStringLiteral("qv_database.db"))));
        QCoro::waitFor(AppDb::run([](DbConnection &db) {
            db.transaction([&] {
                for (int i = 0; i < kBooks; ++i) {
                    DbStatement book = db.prepare(
                        "INSERT INTO tb_book (id, sync, createTime, updateTime, name, author, "
                        "cover, seq) VALUES (?, ?, 1, ?, ?, '', '', ?)");
                    book.bindAll(QStringLiteral("book%1").arg(i, 28, 10, QChar(u'0')),
                                 QString::fromLatin1(i % 10 == 0 ? "del" : ""), qint64(100 + i),
                                 QStringLiteral("书%1").arg(i), qint64(i));
                    book.exec();
                }
            });
        }));
        DialogUtils::setTransitionsEnabled(false);
        return true;
    }();
    Q_UNUSED(opened)
}

void signIn()
{
    User user;
    user.token = QStringLiteral("bench");
    user.id = 4711;
    user.nickName = QStringLiteral("写书人");
    user.phone = QStringLiteral("13812345678");
    user.qqUnionid = QStringLiteral("q");
    user.createTime = 1'700'000'000'000;
    UserUtils::user().set(user);
}

// One window per benchmark, destroyed before the application object.
void measure(benchmark::State &state, const std::function<void()> &open)
{
    openStore();
    signIn();
    QvWindow window;
    window.resize(1050, 720);
    window.start([] { return new QWidget; });
    window.show();
    QApplication::processEvents();
    Navigator *navigator = window.navigator();
    const int depth = navigator->depth();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        open();
        QApplication::processEvents();
        window.repaint();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (navigator->depth() == depth)
            state.SkipWithError("nothing was pushed");
        while (navigator->depth() > depth)
            navigator->pop();
        QApplication::processEvents();
    }
    UserUtils::user().set(std::nullopt);
}

#define QV_PAGE_BENCH(NAME, OPEN)                                                                  \
    void NAME(benchmark::State &state)                                                             \
    {                                                                                              \
        measure(state, OPEN);                                                                      \
    }                                                                                              \
    BENCHMARK(NAME)->UseManualTime()->Unit(benchmark::kMillisecond)

QV_PAGE_BENCH(BM_BaselinePlainDialog, [] {
    DialogUtils::pushCenterDialog(new QvDialog(new QvText(QStringLiteral("确定删除这本书吗？"))),
                                  false);
});
QV_PAGE_BENCH(BM_OpenLoginDialog, [] {
    UserUtils::user().set(std::nullopt);
    LoginPage::start();
});
QV_PAGE_BENCH(BM_ShowUserPageDesktop, [] { NavigatorUtils::pushPage(new UserPageDesktop); });
QV_PAGE_BENCH(BM_ShowUserPage, [] { UserPage::start(); });
QV_PAGE_BENCH(BM_ShowSmsCodePage, [] {
    (void)SmsCodePage::start({}, QStringLiteral("13812345678"), QStringLiteral("变更手机号"));
});
QV_PAGE_BENCH(BM_ShowBindPhonePage, [] { BindPhonePage::start(); });
QV_PAGE_BENCH(BM_ShowDeleteAccountPage, [] { DeleteAccountPage::start(); });
QV_PAGE_BENCH(BM_ShowDeleteAccountDialog, [] {
    DialogUtils::pushCenterDialog(
        new DeleteAccountDialog(QStringLiteral("您还有2本作品未同步，注销后将无法找回")));
});

void BM_DeleteCheckReadsEveryBookRow(benchmark::State &state)
{
    openStore();
    for (auto _ : state) {
        const QList<Sync> rows = QCoro::waitFor(
            AppDb::run([](DbConnection &db) { return AppDb::bookDao().querySyncs(db); }));
        if (rows.size() != kBooks)
            state.SkipWithError("not every book row was read");
    }
}
BENCHMARK(BM_DeleteCheckReadsEveryBookRow)->Unit(benchmark::kMillisecond);

void BM_BaselineCountBooks(benchmark::State &state)
{
    openStore();
    for (auto _ : state) {
        const qint64 count = QCoro::waitFor(AppDb::run([](DbConnection &db) {
            DbStatement statement = db.prepare("SELECT COUNT(*) FROM tb_book");
            statement.step();
            return statement.int64(0);
        }));
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_BaselineCountBooks)->Unit(benchmark::kMillisecond);
} // namespace
