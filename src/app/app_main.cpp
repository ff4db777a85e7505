#include "app/app_main.h"

#include "app/app.h"
#include "app/qv_application.h"
#include "app/window_utils.h"
#include "core/database/app_db.h"
#include "core/setting/kv_store.h"
#include "core/utils/async_utils.h"
#include "core/utils/catch_utils.h"
#include "core/utils/path_utils.h"
#include "core/utils/worker_manger_utils.h"
#include "widgets/qv_qt_translations.h"

#include <memory>

namespace {
std::unique_ptr<App> g_root;
} // namespace

QCoro::Task<> run()
{
    CatchUtils::postErrorLog(QStringLiteral("starting app"));
    try {
        co_await WorkerMangerUtils::init();
    } catch (...) {
        // The pool is optional for start-up; work that needs it reports its own failure.
    }
    co_await PathUtils::init();
    co_await KvStore::init();
    g_root = std::make_unique<App>();
    co_await WindowUtils::init();
    g_root->start();
}

int appMain(int argc, char *argv[])
{
    QvApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quorvel"));
    QApplication::setApplicationDisplayName(QStringLiteral("墨屿写作"));
    QvQtTranslations::install();
    int code = 0;
    CatchUtils::setup([&] {
        unawaited(run());
        code = app.exec();
    });
    g_root.reset();
    AppDb::shutdown();
    WorkerMangerUtils::shutdown();
    CatchUtils::flush();
    return code;
}
